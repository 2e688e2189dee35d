#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <QJsonObject>

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

// Whether a pack's skin is light or dark.
enum class DLCSkinAppearance { light, dark };

template<>
inline constexpr auto rawValueTable<DLCSkinAppearance> = std::to_array<RawCase<DLCSkinAppearance>>({
    {DLCSkinAppearance::light, u"light"},
    {DLCSkinAppearance::dark, u"dark"},
});

// sRGB components of a colour text, each 0…1.
struct DLCSkinRGB
{
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const DLCSkinRGB &, const DLCSkinRGB &) = default;
};

// The eight base colours of a skin record, as written in the manifest.
struct DLCSkinColors
{
    QString paper;
    QString sidebar;
    QString ink;
    QString muted;
    QString accent;
    QString manualTag;
    QString aiInk;
    QString line;

    friend bool operator==(const DLCSkinColors &, const DLCSkinColors &) = default;

    // (slot, hex) in field order, which is also the order of checking.
    std::vector<std::pair<QString, QString>> all() const;

    // Reads "#RRGGBB" (one optional "#", surrounding spaces and tabs but not line breaks);
    // none for anything else.
    static std::optional<DLCSkinRGB> rgb(const QString &text);

    // Throws DLCPackageError::invalidColor for the first colour that does not read.
    void validate() const;
};

// Optional control colours and corner radius of a skin record.
struct DLCSkinControls
{
    std::optional<QString> surface = std::nullopt;
    std::optional<QString> foreground = std::nullopt;
    std::optional<QString> border = std::nullopt;
    std::optional<QString> accent = std::nullopt;
    std::optional<QString> accentForeground = std::nullopt;
    std::optional<QString> progressTrack = std::nullopt;
    std::optional<QString> progressFill = std::nullopt;
    std::optional<QString> danger = std::nullopt;
    std::optional<double> cornerRadius = std::nullopt;

    friend bool operator==(const DLCSkinControls &, const DLCSkinControls &) = default;

    // Present colours in field order, named by field.
    std::vector<std::pair<QString, const std::optional<QString> *>> colorFields() const;

    // Throws invalidColor for a bad present colour, then invalidManifest for a radius
    // outside 0…20 or not finite.
    void validate() const;
};

// Optional surface colours and per-memo-colour fills of a skin record.
struct DLCSkinSurfaces
{
    std::optional<QString> canvas = std::nullopt;
    std::optional<QString> cardShadow = std::nullopt;
    std::optional<QString> selection = std::nullopt;
    std::optional<QString> selectionText = std::nullopt;
    std::optional<QString> raisedSurface = std::nullopt;
    std::optional<QString> selectedSurface = std::nullopt;
    std::optional<QString> highlightSurface = std::nullopt;
    std::optional<QString> highlightInk = std::nullopt;
    std::optional<QString> warning = std::nullopt;
    // Keyed by memo-colour raw value; a std::map walks keys in ascending order, as the
    // checks require.
    std::optional<std::map<QString, QString>> noteColors = std::nullopt;

    friend bool operator==(const DLCSkinSurfaces &, const DLCSkinSurfaces &) = default;

    std::vector<std::pair<QString, const std::optional<QString> *>> colorFields() const;

    // Throws invalidColor for a bad present colour, then, over noteColors in key order,
    // invalidManifest for an unknown memo colour or invalidColor for a bad text.
    void validate() const;
};

// One skin record of a content pack.
struct DLCSkin
{
    QString id;
    QString name;
    DLCSkinColors colors;
    std::optional<DLCSkinControls> controls = std::nullopt;
    std::optional<DLCSkinAppearance> appearance = std::nullopt;
    std::optional<DLCSkinSurfaces> surfaces = std::nullopt;

    friend bool operator==(const DLCSkin &, const DLCSkin &) = default;

    // The manifest's JSON form: keys are the field names, optional members are omitted, a
    // null counts as absent. Throws JsonError for a missing key, a wrong type or an
    // appearance other than "light" and "dark".
    static DLCSkin fromJSON(const QJsonObject &object);
    Json toJSON() const;

    // The stated appearance, else dark when the paper's relative luminance is below 0.25,
    // else (also for an unreadable paper) light.
    DLCSkinAppearance resolvedAppearance() const;
};

} // namespace vossel
