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
