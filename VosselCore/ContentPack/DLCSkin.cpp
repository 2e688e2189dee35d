#include "VosselCore/ContentPack/DLCSkin.h"

#include "VosselCore/ContentPack/DLCPackageError.h"
#include "VosselCore/Note/NoteColor.h"

#include <unicode/uchar.h>

#include <cmath>

namespace vossel {

namespace {

// Spaces, tabs and the other space separators; line breaks stay.
bool isTrimmedSpace(char32_t c)
{
    return c == U'\t' || u_charType(UChar32(c)) == U_SPACE_SEPARATOR;
}

QStringView trimSpaces(QStringView text)
{
    qsizetype start = 0, end = text.size();
    // Every space separator lies in the Basic Multilingual Plane, so UTF-16 units suffice.
    while (start < end && isTrimmedSpace(text[start].unicode()))
        ++start;
    while (end > start && isTrimmedSpace(text[end - 1].unicode()))
        --end;
    return text.sliced(start, end - start);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

void validateFields(const std::vector<std::pair<QString, const std::optional<QString> *>> &fields,
                    const QString &prefix)
{
    for (const auto &[name, value] : fields)
        if (*value && !DLCSkinColors::rgb(**value))
            throw DLCPackageError::invalidColor(prefix + name + QStringLiteral(": ") + **value);
}

double linearised(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

std::vector<std::pair<QString, QString>> DLCSkinColors::all() const
{
    return {{QStringLiteral("paper"), paper},         {QStringLiteral("sidebar"), sidebar},
            {QStringLiteral("ink"), ink},             {QStringLiteral("muted"), muted},
            {QStringLiteral("accent"), accent},       {QStringLiteral("manualTag"), manualTag},
            {QStringLiteral("aiInk"), aiInk},         {QStringLiteral("line"), line}};
}

std::optional<DLCSkinRGB> DLCSkinColors::rgb(const QString &text)
{
    QStringView rest = trimSpaces(text);
    if (rest.startsWith(u'#'))
        rest = rest.sliced(1);
    if (rest.size() != 6)
        return std::nullopt;
    int value = 0;
    for (QChar c : rest) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return DLCSkinRGB{((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0};
}

void DLCSkinColors::validate() const
{
    for (const auto &[slot, hex] : all())
        if (!rgb(hex))
            throw DLCPackageError::invalidColor(slot + QStringLiteral(": ") + hex);
}

std::vector<std::pair<QString, const std::optional<QString> *>> DLCSkinControls::colorFields() const
{
    return {{QStringLiteral("surface"), &surface},
            {QStringLiteral("foreground"), &foreground},
            {QStringLiteral("border"), &border},
            {QStringLiteral("accent"), &accent},
            {QStringLiteral("accentForeground"), &accentForeground},
            {QStringLiteral("progressTrack"), &progressTrack},
            {QStringLiteral("progressFill"), &progressFill},
            {QStringLiteral("danger"), &danger}};
}

void DLCSkinControls::validate() const
{
    validateFields(colorFields(), QStringLiteral("controls."));
    if (cornerRadius && !(std::isfinite(*cornerRadius) && *cornerRadius >= 0 && *cornerRadius <= 20))
        throw DLCPackageError::invalidManifest(QStringLiteral("controls.cornerRadius must be between 0 and 20"));
}

std::vector<std::pair<QString, const std::optional<QString> *>> DLCSkinSurfaces::colorFields() const
{
    return {{QStringLiteral("canvas"), &canvas},
            {QStringLiteral("cardShadow"), &cardShadow},
            {QStringLiteral("selection"), &selection},
            {QStringLiteral("selectionText"), &selectionText},
            {QStringLiteral("raisedSurface"), &raisedSurface},
            {QStringLiteral("selectedSurface"), &selectedSurface},
            {QStringLiteral("highlightSurface"), &highlightSurface},
            {QStringLiteral("highlightInk"), &highlightInk},
            {QStringLiteral("warning"), &warning}};
}

void DLCSkinSurfaces::validate() const
{
    validateFields(colorFields(), QStringLiteral("surfaces."));
    if (!noteColors)
        return;
    // std::map walks the keys in ascending order, so the first bad key reported is the smallest.
    for (const auto &[key, value] : *noteColors) {
        if (!parseRawValue<NoteColor>(key))
            throw DLCPackageError::invalidManifest(
                QStringLiteral("surfaces.noteColors has unknown memo colour '") + key + QStringLiteral("'"));
        if (!DLCSkinColors::rgb(value))
            throw DLCPackageError::invalidColor(QStringLiteral("surfaces.noteColors.") + key + QStringLiteral(": ")
                                                + value);
    }
}

namespace {

template<typename Fields>
void readOptionalColors(const QJsonObject &o, Fields fields)
{
    for (auto &[name, field] : fields)
        *field = json::optionalString(o, name);
}

Json colorsJSON(const DLCSkinColors &colors)
{
    Json out = Json::object();
    for (const auto &[slot, hex] : colors.all())
        out.set(slot, hex);
    return out;
}

Json optionalColorsJSON(const std::vector<std::pair<QString, const std::optional<QString> *>> &fields)
{
    Json out = Json::object();
    for (const auto &[name, value] : fields)
        out.setOptional(name, *value);
    return out;
}

} // namespace

DLCSkin DLCSkin::fromJSON(const QJsonObject &o)
{
    DLCSkin skin;
    skin.id = json::string(o, QStringLiteral("id"));
    skin.name = json::string(o, QStringLiteral("name"));
    const QJsonObject colors = json::object(o, QStringLiteral("colors"));
    skin.colors = {json::string(colors, QStringLiteral("paper")),   json::string(colors, QStringLiteral("sidebar")),
                   json::string(colors, QStringLiteral("ink")),     json::string(colors, QStringLiteral("muted")),
                   json::string(colors, QStringLiteral("accent")),  json::string(colors, QStringLiteral("manualTag")),
                   json::string(colors, QStringLiteral("aiInk")),   json::string(colors, QStringLiteral("line"))};
    if (const auto c = json::optionalObject(o, QStringLiteral("controls"))) {
        DLCSkinControls controls;
        readOptionalColors(*c, std::vector<std::pair<QString, std::optional<QString> *>>{
                                   {QStringLiteral("surface"), &controls.surface},
                                   {QStringLiteral("foreground"), &controls.foreground},
                                   {QStringLiteral("border"), &controls.border},
                                   {QStringLiteral("accent"), &controls.accent},
                                   {QStringLiteral("accentForeground"), &controls.accentForeground},
                                   {QStringLiteral("progressTrack"), &controls.progressTrack},
                                   {QStringLiteral("progressFill"), &controls.progressFill},
                                   {QStringLiteral("danger"), &controls.danger}});
        controls.cornerRadius = json::optionalNumber(*c, QStringLiteral("cornerRadius"));
        skin.controls = controls;
    }
    if (const auto a = json::optionalString(o, QStringLiteral("appearance"))) {
        skin.appearance = parseRawValue<DLCSkinAppearance>(*a);
        if (!skin.appearance)
            throw JsonError(JsonError::Case::dataCorrupted, QStringLiteral("appearance: ") + *a);
    }
    if (const auto f = json::optionalObject(o, QStringLiteral("surfaces"))) {
        DLCSkinSurfaces surfaces;
        readOptionalColors(*f, std::vector<std::pair<QString, std::optional<QString> *>>{
                                   {QStringLiteral("canvas"), &surfaces.canvas},
                                   {QStringLiteral("cardShadow"), &surfaces.cardShadow},
                                   {QStringLiteral("selection"), &surfaces.selection},
                                   {QStringLiteral("selectionText"), &surfaces.selectionText},
                                   {QStringLiteral("raisedSurface"), &surfaces.raisedSurface},
                                   {QStringLiteral("selectedSurface"), &surfaces.selectedSurface},
                                   {QStringLiteral("highlightSurface"), &surfaces.highlightSurface},
                                   {QStringLiteral("highlightInk"), &surfaces.highlightInk},
                                   {QStringLiteral("warning"), &surfaces.warning}});
        if (const auto n = json::optionalObject(*f, QStringLiteral("noteColors"))) {
            std::map<QString, QString> noteColors;
            for (auto it = n->begin(); it != n->end(); ++it)
                noteColors[it.key()] = json::stringValue(it.value(), QStringLiteral("surfaces.noteColors.") + it.key());
            surfaces.noteColors = std::move(noteColors);
        }
        skin.surfaces = surfaces;
    }
    return skin;
}

Json DLCSkin::toJSON() const
{
    Json out = Json::object();
    out.set(QStringLiteral("id"), id);
    out.set(QStringLiteral("name"), name);
    out.set(QStringLiteral("colors"), colorsJSON(colors));
    if (controls) {
        Json c = optionalColorsJSON(controls->colorFields());
        c.setOptional(QStringLiteral("cornerRadius"), controls->cornerRadius);
        out.set(QStringLiteral("controls"), std::move(c));
    }
    if (appearance)
        out.set(QStringLiteral("appearance"), rawValue(*appearance));
    if (surfaces) {
        Json f = optionalColorsJSON(surfaces->colorFields());
        if (surfaces->noteColors) {
            Json n = Json::object();
            for (const auto &[key, value] : *surfaces->noteColors)
                n.set(key, value);
            f.set(QStringLiteral("noteColors"), std::move(n));
        }
        out.set(QStringLiteral("surfaces"), std::move(f));
    }
    return out;
}

DLCSkinAppearance DLCSkin::resolvedAppearance() const
{
    if (appearance)
        return *appearance;
    const auto paper = DLCSkinColors::rgb(colors.paper);
    if (!paper)
        return DLCSkinAppearance::light;
    const double luminance = 0.2126 * linearised(paper->red) + 0.7152 * linearised(paper->green)
                           + 0.0722 * linearised(paper->blue);
    return luminance < 0.25 ? DLCSkinAppearance::dark : DLCSkinAppearance::light;
}

} // namespace vossel
