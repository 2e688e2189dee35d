#pragma once

#include "VosselCore/ContentPack/DLCSkin.h"
#include "VosselCore/Note/NoteColor.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

class UserDefaults;

// Colours and corner radius of the application's own controls within a skin.
struct VosselControlPalette
{
    QColor surface;
    QColor foreground;
    QColor border;
    QColor accent;
    QColor accentForeground;
    QColor progressTrack;
    QColor progressFill;
    QColor danger;
    double cornerRadius = 8;

    friend bool operator==(const VosselControlPalette &, const VosselControlPalette &) = default;
};

// One complete set of colours. Every skin, built-in or from a content pack, is made by the
// one general constructor, which derives what the skin does not state.
struct VosselSkin
{
    QString id;
    QString name;
    std::optional<QString> packID;
    QColor paper;
    QColor canvas;
    QColor sidebar;
    QColor ink;
    QColor muted;
    QColor accent;
    QColor manualTag;
    QColor aiInk;
    QColor line;
    VosselControlPalette controls;
    DLCSkinAppearance appearance = DLCSkinAppearance::light;
    QColor cardShadow;
    QColor selection;
    QColor selectionText;
    QColor raisedSurface;
    QColor selectedSurface;
    QColor highlightSurface;
    QColor highlightInk;
    QColor warning;
    std::map<NoteColor, QColor> noteFills;

    friend bool operator==(const VosselSkin &, const VosselSkin &) = default;

    // The general constructor: base colours stored unchanged, the rest derived from them
    // and the appearance, then replaced by the overrides that parse.
    VosselSkin(QString id, QString name, std::optional<QString> packID, QColor paper, QColor sidebar, QColor ink,
               QColor muted, QColor accent, QColor manualTag, QColor aiInk, QColor line,
               const std::optional<DLCSkinControls> &controlOverrides, DLCSkinAppearance appearance,
               const std::optional<DLCSkinSurfaces> &surfaceOverrides);

    // A content pack's skin record as a skin; none when its colours do not parse or fail
    // validation. The id is builtInID when given, else packID ("builtin" when absent) + "/"
    // + the record's id.
    static std::optional<VosselSkin> fromDefinition(const DLCSkin &definition, const std::optional<QString> &packID,
                                                    const std::optional<QString> &builtInID);

    bool isDark() const { return appearance == DLCSkinAppearance::dark; }
    DLCSkinAppearance colorScheme() const { return appearance; }
    // The palette that windows, menus and dialogs of this skin draw with (the Fusion style's
    // light or dark look, in the skin's colours).
    QPalette palette() const;
    // The note fill of that memo colour, else the paper.
    QColor noteFill(NoteColor color) const;

    static const VosselSkin &builtIn();
    static const VosselSkin &dark();
    static const std::vector<VosselSkin> &builtIns();
    static inline const QString builtInID = QStringLiteral("builtin");
    static inline const QString preferenceKey = QStringLiteral("Wembi.skin");

    // The skin of this run; the light built-in until first set.
    static const VosselSkin &active();
    static void setActive(const VosselSkin &skin);
    // The skins the user can choose, the built-ins first.
    static const std::vector<VosselSkin> &available();
    // Built-ins, then the given skins whose id is not taken yet (the first with an id wins).
    static void setAvailable(const std::vector<VosselSkin> &skins);

    // The available skin whose id is stored under preferenceKey ("builtin" when nothing is);
    // the light built-in when none has it. The stored value is left alone.
    static VosselSkin chosen(const UserDefaults &preferences);
    // Makes the chosen skin active; with an application object, also installs the Fusion
    // style with this skin's palette and the system font, so native menus and dialogs
    // follow light or dark.
    static void activate(const UserDefaults &preferences);
    // Stores the choice; the light built-in removes the key instead.
    static void choose(const VosselSkin &skin, UserDefaults &preferences);
    static bool needsRelaunch(const UserDefaults &preferences);
};

// A colour mixed `fraction` toward `other`, component by component (opacity too).
QColor mixed(const QColor &color, double fraction, const QColor &other);
// The colour with its opacity replaced.
QColor withOpacity(QColor color, double opacity);
// sRGB from components 0…1, opaque.
QColor srgb(double red, double green, double blue, double opacity = 1);

} // namespace vossel
