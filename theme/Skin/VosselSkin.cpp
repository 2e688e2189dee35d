#include "theme/Skin/VosselSkin.h"

#include "VosselCore/ContentPack/DLCPackageError.h"
#include "platform/Defaults/UserDefaults.h"
#include "theme/Skin/ThemeStrings.h"
#include "theme/Typography/VosselFont.h"

#include <QSet>

#include <QApplication>
#include <QStyleFactory>

namespace vossel {

QColor srgb(double red, double green, double blue, double opacity)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(opacity));
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QColor mixed(const QColor &color, double fraction, const QColor &other)
{
    if (!color.isValid() || !other.isValid())
        return color;
    auto mix = [fraction](float a, float b) { return float((1 - fraction) * a + fraction * b); };
    return QColor::fromRgbF(mix(color.redF(), other.redF()), mix(color.greenF(), other.greenF()),
                            mix(color.blueF(), other.blueF()), mix(color.alphaF(), other.alphaF()));
}

namespace {

QColor white() { return srgb(1, 1, 1); }
QColor black() { return srgb(0, 0, 0); }

QColor fromHex(const DLCSkinRGB &rgb)
{
    return srgb(rgb.red, rgb.green, rgb.blue);
}

// The override's colour when the record, its field and a readable text are all there.
QColor overridden(const QColor &fallback, const std::optional<QString> &text)
{
    if (!text)
        return fallback;
    const auto rgb = DLCSkinColors::rgb(*text);
    return rgb ? fromHex(*rgb) : fallback;
}

// The fixed pastel of each memo colour other than paper.
QColor pastel(NoteColor color)
{
    switch (color) {
    case NoteColor::paper: break;
    case NoteColor::butter: return srgb(0.98, 0.91, 0.67);
    case NoteColor::sage: return srgb(0.82, 0.91, 0.76);
    case NoteColor::sky: return srgb(0.79, 0.90, 0.95);
    case NoteColor::rose: return srgb(0.98, 0.82, 0.79);
    case NoteColor::lavender: return srgb(0.87, 0.82, 0.96);
    case NoteColor::peach: return srgb(0.99, 0.86, 0.71);
    case NoteColor::mint: return srgb(0.77, 0.93, 0.85);
    }
    return {};
}

// A colour laid over `under`, so palette roles (which Fusion paints opaque) keep the look
// of a translucent theme colour.
QColor flattened(const QColor &color, const QColor &under)
{
    const double a = color.alphaF();
    QColor out = mixed(under, a, withOpacity(color, 1));
    out.setAlphaF(1);
    return out;
}

struct SkinState
{
    VosselSkin active = VosselSkin::builtIn();
    std::vector<VosselSkin> available = VosselSkin::builtIns();
};

SkinState &state()
{
    static SkinState s;
    return s;
}

} // namespace

VosselSkin::VosselSkin(QString id_, QString name_, std::optional<QString> packID_, QColor paper_, QColor sidebar_,
                       QColor ink_, QColor muted_, QColor accent_, QColor manualTag_, QColor aiInk_, QColor line_,
                       const std::optional<DLCSkinControls> &controlOverrides, DLCSkinAppearance appearance_,
                       const std::optional<DLCSkinSurfaces> &surfaceOverrides)
    : id(std::move(id_)), name(std::move(name_)), packID(std::move(packID_)), paper(paper_), sidebar(sidebar_),
      ink(ink_), muted(muted_), accent(accent_), manualTag(manualTag_), aiInk(aiInk_), line(line_),
      appearance(appearance_)
{
    const bool darkSkin = appearance == DLCSkinAppearance::dark;
    const DLCSkinSurfaces s = surfaceOverrides.value_or(DLCSkinSurfaces{});
    const DLCSkinControls c = controlOverrides.value_or(DLCSkinControls{});

    canvas = overridden(withOpacity(darkSkin ? mixed(paper, 0.28, black()) : mixed(paper, 0.12, ink), 1), s.canvas);
    cardShadow = overridden(darkSkin ? black() : ink, s.cardShadow);
    selection = overridden(withOpacity(accent, 0.28), s.selection);
    selectionText = overridden(ink, s.selectionText);
    raisedSurface = overridden(darkSkin ? sidebar : withOpacity(white(), 0.62), s.raisedSurface);
    selectedSurface = overridden(darkSkin ? sidebar : withOpacity(white(), 0.9), s.selectedSurface);
    highlightSurface = overridden(darkSkin ? srgb(0.22, 0.20, 0.15) : srgb(0.99, 0.91, 0.54), s.highlightSurface);
    highlightInk = overridden(darkSkin ? srgb(0.88, 0.81, 0.65) : srgb(0.27, 0.20, 0.08), s.highlightInk);
    warning = overridden(darkSkin ? srgb(0.89, 0.71, 0.43) : srgb(0.78, 0.45, 0.16), s.warning);

    controls.surface = overridden(id == builtInID ? withOpacity(white(), 0.5) : sidebar, c.surface);
    controls.foreground = overridden(ink, c.foreground);
    controls.border = overridden(line, c.border);
    controls.accent = overridden(accent, c.accent);
    controls.accentForeground = overridden(paper, c.accentForeground);
    controls.progressTrack = overridden(line, c.progressTrack);
    controls.progressFill = overridden(accent, c.progressFill);
    controls.danger = overridden(srgb(0.70, 0.27, 0.27), c.danger);
    controls.cornerRadius = c.cornerRadius.value_or(8);

    for (NoteColor color : allCases<NoteColor>()) {
        QColor fill = color == NoteColor::paper ? paper : darkSkin ? mixed(paper, 0.15, pastel(color)) : pastel(color);
        if (s.noteColors) {
            const auto entry = s.noteColors->find(rawValue(color));
            if (entry != s.noteColors->end())
                fill = overridden(fill, entry->second);
        }
        noteFills.emplace(color, fill);
    }
}

std::optional<VosselSkin> VosselSkin::fromDefinition(const DLCSkin &definition, const std::optional<QString> &packID,
                                                     const std::optional<QString> &builtInID_)
{
    std::vector<QColor> base;
    for (const auto &[slot, hex] : definition.colors.all()) {
        const auto rgb = DLCSkinColors::rgb(hex);
        if (!rgb)
            return std::nullopt;
        base.push_back(fromHex(*rgb));
    }
    try {
        definition.colors.validate();
        if (definition.controls)
            definition.controls->validate();
        if (definition.surfaces)
            definition.surfaces->validate();
    } catch (const DLCPackageError &) {
        return std::nullopt;
    }
    const QString skinID = builtInID_ ? *builtInID_ : packID.value_or(builtInID) + u'/' + definition.id;
    return VosselSkin(skinID, definition.name, packID, base[0], base[1], base[2], base[3], base[4], base[5], base[6],
                      base[7], definition.controls, definition.resolvedAppearance(), definition.surfaces);
}

QPalette VosselSkin::palette() const
{
    const QColor button = flattened(controls.surface, paper);
    QPalette p(button, paper);
    p.setColor(QPalette::WindowText, ink);
    p.setColor(QPalette::Base, isDark() ? flattened(raisedSurface, paper) : srgb(1, 1, 1));
    p.setColor(QPalette::AlternateBase, sidebar);
    p.setColor(QPalette::Text, ink);
    p.setColor(QPalette::ButtonText, controls.foreground);
    p.setColor(QPalette::BrightText, controls.danger);
    p.setColor(QPalette::Highlight, flattened(selection, paper));
    p.setColor(QPalette::HighlightedText, selectionText);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::ToolTipBase, flattened(raisedSurface, paper));
    p.setColor(QPalette::ToolTipText, ink);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::LinkVisited, accent);
    const QColor dimmed = mixed(muted, 0.35, paper);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    return p;
}

QColor VosselSkin::noteFill(NoteColor color) const
{
    const auto entry = noteFills.find(color);
    return entry == noteFills.end() ? paper : entry->second;
}

const VosselSkin &VosselSkin::builtIn()
{
    static const VosselSkin skin(builtInID, themeLocalized("vossel 기본"), std::nullopt, srgb(0.98, 0.97, 0.94),
                                 srgb(0.94, 0.94, 0.90), srgb(0.17, 0.24, 0.22), srgb(0.43, 0.48, 0.44),
                                 srgb(0.17, 0.42, 0.36), srgb(0.24, 0.36, 0.67), srgb(0.24, 0.47, 0.40),
                                 srgb(0.83, 0.85, 0.79), std::nullopt, DLCSkinAppearance::light, std::nullopt);
    return skin;
}

const VosselSkin &VosselSkin::dark()
{
    static const VosselSkin skin = [] {
        DLCSkin record;
        record.id = QStringLiteral("charcoal");
        record.name = themeLocalized("vossel 다크");
        record.colors = {QStringLiteral("#1B1F1D"), QStringLiteral("#151917"), QStringLiteral("#D4D8D6"),
                         QStringLiteral("#9AA39E"), QStringLiteral("#96BBAE"), QStringLiteral("#A5BCE3"),
                         QStringLiteral("#B0C8BE"), QStringLiteral("#373F3A")};
        record.controls = DLCSkinControls{QStringLiteral("#242B27"), QStringLiteral("#D4D8D6"),
                                          QStringLiteral("#46524B"), QStringLiteral("#96BBAE"),
                                          QStringLiteral("#141A16"), QStringLiteral("#343E37"),
                                          QStringLiteral("#96BBAE"), QStringLiteral("#ED918A"),
                                          8.0};
        record.appearance = DLCSkinAppearance::dark;
        record.surfaces = DLCSkinSurfaces{
            QStringLiteral("#111412"), QStringLiteral("#000000"), QStringLiteral("#3D5549"),
            QStringLiteral("#EFF3F0"), QStringLiteral("#242B27"), QStringLiteral("#2C352F"),
            QStringLiteral("#383329"), QStringLiteral("#E0CFA6"), QStringLiteral("#E3B56E"),
            std::map<QString, QString>{{QStringLiteral("butter"), QStringLiteral("#51421C")},
                                       {QStringLiteral("sage"), QStringLiteral("#34482A")},
                                       {QStringLiteral("sky"), QStringLiteral("#203F5A")},
                                       {QStringLiteral("rose"), QStringLiteral("#542C40")},
                                       {QStringLiteral("lavender"), QStringLiteral("#413258")},
                                       {QStringLiteral("peach"), QStringLiteral("#593725")},
                                       {QStringLiteral("mint"), QStringLiteral("#1D4A43")}}};
        // Fixed values that always validate.
        return *fromDefinition(record, std::nullopt, QStringLiteral("builtin.charcoal"));
    }();
    return skin;
}

const std::vector<VosselSkin> &VosselSkin::builtIns()
{
    static const std::vector<VosselSkin> skins{builtIn(), dark()};
    return skins;
}

const VosselSkin &VosselSkin::active()
{
    return state().active;
}

void VosselSkin::setActive(const VosselSkin &skin)
{
    state().active = skin;
}

const std::vector<VosselSkin> &VosselSkin::available()
{
    return state().available;
}

void VosselSkin::setAvailable(const std::vector<VosselSkin> &skins)
{
    std::vector<VosselSkin> out = builtIns();
    QSet<QString> seen;
    for (const auto &skin : out)
        seen.insert(skin.id);
    for (const auto &skin : skins) {
        if (seen.contains(skin.id))
            continue;
        seen.insert(skin.id);
        out.push_back(skin);
    }
    state().available = std::move(out);
}

VosselSkin VosselSkin::chosen(const UserDefaults &preferences)
{
    const QString id = preferences.stringValue(preferenceKey).value_or(builtInID);
    for (const auto &skin : available())
        if (skin.id == id)
            return skin;
    return builtIn();
}

void VosselSkin::activate(const UserDefaults &preferences)
{
    setActive(chosen(preferences));
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(active().palette());
    QApplication::setFont(VosselFont::system(13));
}

void VosselSkin::choose(const VosselSkin &skin, UserDefaults &preferences)
{
    if (skin.id == builtInID)
        preferences.removeValue(preferenceKey);
    else
        preferences.setString(preferenceKey, skin.id);
}

bool VosselSkin::needsRelaunch(const UserDefaults &preferences)
{
    return chosen(preferences).id != active().id;
}

} // namespace vossel
