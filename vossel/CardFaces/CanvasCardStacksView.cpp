#include "vossel/CardFaces/CanvasCardStacksView.h"

#include "VosselCore/Base/UUID.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace vossel {

namespace {

constexpr double sheetStep = 5;
constexpr double sheetRadius = 10;
constexpr double shadowMargin = 4;
constexpr double iconWidth = 13;

QColor towardBlack(const QColor &color, double amount)
{
    const QColor rgb = color.toRgb();
    return QColor::fromRgbF(float(rgb.redF() * (1 - amount)), float(rgb.greenF() * (1 - amount)),
                            float(rgb.blueF() * (1 - amount)), rgb.alphaF());
}

QFont badgeFont()
{
    return VosselFont::system(10.5, QFont::DemiBold);
}

// One image holding a stack's sheets, farthest first, with their soft shadows.
QImage sheetImage(const std::vector<CanvasCardStacksView::Sheet> &sheets, const QRectF &bounds, double scale)
{
    QImage image(int(std::ceil(bounds.width() * scale)), int(std::ceil(bounds.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-bounds.topLeft());
    for (const auto &sheet : sheets) {
        const double radius = std::min({sheetRadius, sheet.frame.width() / 2, sheet.frame.height() / 2});
        QColor shadow = VosselTheme::shadow();
        for (int i = 2; i >= 1; --i) {
            shadow.setAlphaF(float(0.5 * 0.35 / i));
            QPainterPath spread;
            spread.addRoundedRect(sheet.frame.adjusted(-i, -i, i, i).translated(0, 1), radius + i, radius + i);
            p.fillPath(spread, shadow);
        }
        QPainterPath path;
        path.addRoundedRect(sheet.frame, sheetRadius, sheetRadius);
        p.fillPath(path, sheet.fill);
        p.setPen(QPen(VosselTheme::line(), 0.8));
        p.drawPath(path);
    }
    return image;
}

} // namespace

CanvasCardStacksView::CanvasCardStacksView(Part part, QWidget *parent) : QWidget(parent), m_part(part)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(part == Part::sheets ? QStringLiteral("canvas-card-stack-sheets") : QStringLiteral("canvas-card-stack-badges"));
}

double CanvasCardStacksView::scale() const
{
    if (const QWidget *top = window(); top && top->windowHandle())
        return top->windowHandle()->devicePixelRatio();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->devicePixelRatio();
    return 2;
}

std::vector<CanvasCardStacksView::Sheet> CanvasCardStacksView::sheets(const CanvasCardStack &stack, const QRectF &frame)
{
    std::vector<Sheet> out;
    const std::vector<int> offsets = stack.count >= 3 ? std::vector<int>{2, 1} : std::vector<int>{1};
    for (int d : offsets)
        out.push_back({frame.translated(sheetStep * d, sheetStep * d), towardBlack(fill(stack.color), d == 2 ? 0.16 : 0.08)});
    return out;
}

QString CanvasCardStacksView::badgeText(int count)
{
    return QStringLiteral("%1장").arg(count);
}

double CanvasCardStacksView::badgeWidth(int count)
{
    return std::ceil(QFontMetricsF(badgeFont()).horizontalAdvance(badgeText(count))) + iconWidth + 14;
}

QString CanvasCardStacksView::badgeAccessibilityLabel(int count)
{
    return QStringLiteral("연결 메모 %1장 더미, 제목을 두 번 클릭하면 펼쳐요").arg(count);
}

QImage CanvasCardStacksView::badgeImage(int count, double scale)
{
    const double w = badgeWidth(count);
    QImage image(int(std::ceil(w * scale)), int(std::ceil(badgeHeight * scale)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(0, 0, w, badgeHeight), 9.5, 9.5);
    p.fillPath(capsule, VosselTheme::accent());
    const QColor foreground = VosselTheme::controlAccentForeground();
    VosselSymbol::paint(p, u"square.stack.fill", QRectF(7, (badgeHeight - 9) / 2, 9, 9), foreground, 9, QFont::DemiBold);
    p.setFont(badgeFont());
    p.setPen(foreground);
    p.drawText(QRectF(iconWidth + 7, 0, w - iconWidth - 7, badgeHeight), Qt::AlignLeft | Qt::AlignVCenter, badgeText(count));
    return image;
}

void CanvasCardStacksView::update(const std::map<QUuid, CanvasCardStack> &stacks, const std::map<QUuid, QRectF> &frames)
{
    std::map<QUuid, std::pair<CanvasCardStack, QRectF>> visible;
    for (const auto &[id, stack] : stacks)
        if (const auto frame = frames.find(id); frame != frames.end())
            visible[id] = {stack, frame->second};
    const std::pair<QString, double> appearance{VosselTheme::skin().id, scale()};
    const bool sameAppearance = m_builtAppearance == appearance;
    m_builtAppearance = appearance;

    for (auto it = m_built.begin(); it != m_built.end();) {
        const auto now = visible.find(it->first);
        const bool keep = sameAppearance && now != visible.end() && now->second.first == it->second.stack
                          && now->second.second == it->second.frame;
        if (keep) {
            ++it;
            continue;
        }
        m_badgeFrames.erase(it->first);
        ++m_badgeRevision;
        it = m_built.erase(it);
    }
    for (const auto &[id, entry] : visible) {
        if (m_built.count(id))
            continue;
        const auto &[stack, frame] = entry;
        Built built{stack, frame, {}, {}};
        if (m_part == Part::sheets) {
            const auto drawn = sheets(stack, frame);
            QRectF bounds;
            for (const auto &sheet : drawn)
                bounds = bounds.united(sheet.frame);
            bounds.adjust(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin);
            built.image = sheetImage(drawn, bounds, appearance.second);
            built.imageFrame = bounds;
        } else {
            built.image = badgeImage(stack.count, appearance.second);
            if (built.image.isNull())
                continue; // tried again at the next update
            const double w = badgeWidth(stack.count);
            built.imageFrame = QRectF(frame.right() - w + badgeOverhang, frame.top() + badgeTop, w, badgeHeight);
            m_badgeFrames[id] = built.imageFrame;
            ++m_badgeRevision;
        }
        ++m_buildCount;
        m_built.emplace(id, std::move(built));
    }
    QWidget::update();
}

double CanvasCardStacksView::opacity(const QUuid &id) const
{
    if (m_heldID == id || coveredIDs.count(id) || m_movingCoveredIDs.count(id))
        return 0;
    if (!m_litIDs || m_litIDs->count(id))
        return 1;
    return dimmedOpacity;
}

void CanvasCardStacksView::setHeldID(const std::optional<QUuid> &id)
{
    if (id == m_heldID)
        return;
    m_heldID = id;
    refreshVisibility();
}

void CanvasCardStacksView::setLitIDs(const std::optional<std::set<QUuid>> &ids)
{
    if (ids == m_litIDs)
        return;
    m_litIDs = ids;
    refreshVisibility();
}

void CanvasCardStacksView::setMovingCover(const std::optional<QRectF> &rect, const std::optional<QUuid> &excluding)
{
    std::set<QUuid> covered;
    if (rect)
        for (const auto &[id, frame] : m_badgeFrames)
            if (id != excluding && frame.intersects(*rect))
                covered.insert(id);
    if (covered == m_movingCoveredIDs)
        return;
    m_movingCoveredIDs = std::move(covered);
    refreshVisibility();
}

void CanvasCardStacksView::refreshVisibility()
{
    QWidget::update();
}

void CanvasCardStacksView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const auto &[id, built] : m_built) {
        const double alpha = opacity(id);
        if (alpha <= 0 || built.image.isNull())
            continue;
        p.setOpacity(alpha);
        p.drawImage(built.imageFrame, built.image);
    }
}

} // namespace vossel
