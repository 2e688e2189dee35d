#include "vossel/Shell/CompanionDrawers.h"

#include "VosselCore/Base/UUID.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

namespace vossel {

RelatedDrawerPanel::RelatedDrawerPanel(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void RelatedDrawerPanel::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (willClose)
        willClose(this);
}

CompanionDrawers::CompanionDrawers(QObject *parent) : QObject(parent)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    now = [clock] { return double(clock->nsecsElapsed()) / 1e9; };
    visibleFrames = [] {
        std::vector<QRectF> frames;
        for (QScreen *screen : QGuiApplication::screens())
            frames.push_back(QRectF(screen->availableGeometry()));
        return frames;
    };
    // Until the related-memos feature brings its rules: right of the window when it fits on
    // a screen, else left, the window's height.
    placement = [](const QRectF &window, double width, const std::vector<QRectF> &screens) {
        QRectF screen = screens.empty() ? QRectF() : screens.front();
        for (const QRectF &s : screens)
            if (s.intersects(window))
                screen = s;
        const double right = screen.isNull() ? width : screen.right() - window.right();
        const double left = screen.isNull() ? width : window.left() - screen.left();
        if (right >= width || right >= left)
            return RelatedDrawerPlacement{QRectF(window.right(), window.top(), std::min(width, std::max(right, 0.0)),
                                                 window.height()),
                                          RelatedDrawerSide::right};
        const double w = std::min(width, std::max(left, 0.0));
        return RelatedDrawerPlacement{QRectF(window.left() - w, window.top(), w, window.height()),
                                      RelatedDrawerSide::left};
    };
    narrowedFrame = [](const QRectF &, const std::vector<QRectF> &) { return std::optional<QRectF>(); };
    m_timer.setInterval(stepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const auto ids = m_slides;
        for (const auto &[id, slide] : ids)
            stepSlide(id);
        if (m_slides.empty())
            m_timer.stop();
    });
}

CompanionDrawers::~CompanionDrawers()
{
    for (auto &[id, panel] : m_drawers)
        delete panel.data();
}

RelatedDrawerPanel *CompanionDrawers::drawer(const QUuid &id) const
{
    const auto found = m_drawers.find(id);
    return found == m_drawers.end() ? nullptr : found->second.data();
}

RelatedCompanionMode CompanionDrawers::modeOf(const QUuid &id) const
{
    const auto found = m_modes.find(id);
    return found == m_modes.end() ? RelatedCompanionMode::related : found->second;
}

bool CompanionDrawers::companionMode(const QUuid &id) const
{
    return m_visible.count(id) && modeOf(id) == RelatedCompanionMode::chat;
}

void CompanionDrawers::applyInsets(RelatedDrawerPanel *panel, const std::optional<RelatedDrawerPlacement> &placement)
{
    if (!placement) {
        panel->leadingInset = 36;
        panel->trailingInset = 0;
        panel->drawerSide = RelatedDrawerSide::right;
    } else if (placement->side == RelatedDrawerSide::right) {
        panel->leadingInset = placement->frame.width() * 0.1;
        panel->trailingInset = 0;
        panel->drawerSide = RelatedDrawerSide::right;
    } else {
        panel->leadingInset = 0;
        panel->trailingInset = placement->frame.width() * 0.1;
        panel->drawerSide = RelatedDrawerSide::left;
    }
    panel->mode = modeOf(panel->property("noteID").toUuid());
}

void CompanionDrawers::toggleCompanion(const QUuid &id, std::optional<RelatedCompanionMode> mode)
{
    if (mode)
        m_modes[id] = *mode;
    const auto memo = note ? note(id) : std::nullopt;
    if (!memo)
        return;
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    if (!window)
        return;
    if (drawer(id)) {
        refreshDrawer(id);
        if (!m_visible.count(id))
            showDrawer(id);
        return;
    }
    auto *panel = new RelatedDrawerPanel;
    panel->setProperty("noteID", id);
    panel->resize(360, 580);
    panel->setWindowTitle(QStringLiteral("이어지는 생각 — ") + memo->displayTitle());
    panel->setObjectName(QStringLiteral("related-") + uuidText(id));
    panel->setWindowFlag(Qt::WindowStaysOnTopHint, window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    panel->allowsKeyboard = modeOf(id) == RelatedCompanionMode::chat;
    applyInsets(panel, std::nullopt);
    panel->willClose = [this](RelatedDrawerPanel *p) { drawerWillClose(p); };
    m_drawers[id] = panel;
    showDrawer(id);
}

void CompanionDrawers::toggleChat(const QUuid &id)
{
    if (!m_visible.count(id)) {
        toggleCompanion(id, RelatedCompanionMode::chat);
    } else if (modeOf(id) == RelatedCompanionMode::chat) {
        hide(id);
    } else {
        m_modes[id] = RelatedCompanionMode::chat;
        refreshDrawer(id);
    }
}

void CompanionDrawers::toggleRelated(const QUuid &id)
{
    if (!m_visible.count(id)) {
        toggleCompanion(id, RelatedCompanionMode::related);
    } else if (modeOf(id) == RelatedCompanionMode::chat) {
        m_modes[id] = RelatedCompanionMode::related;
        refreshDrawer(id);
    } else {
        hide(id);
    }
}

void CompanionDrawers::hide(const QUuid &id)
{
    if (m_visible.erase(id))
        animateDrawer(id);
}

void CompanionDrawers::refreshDrawer(const QUuid &id)
{
    RelatedDrawerPanel *panel = drawer(id);
    if (!panel)
        return;
    panel->allowsKeyboard = modeOf(id) == RelatedCompanionMode::chat;
    const auto layout = m_layouts.find(id);
    applyInsets(panel, layout == m_layouts.end() ? std::nullopt : std::optional(layout->second));
}

QRectF CompanionDrawers::tuckedFrame(const RelatedDrawerPlacement &p, const QRectF &window) const
{
    const double x = p.side == RelatedDrawerSide::left ? window.left() : window.right() - p.frame.width();
    return QRectF(x, p.frame.top(), p.frame.width(), p.frame.height());
}

RelatedDrawerPlacement CompanionDrawers::computePlacement(const QUuid &id, QWidget *window)
{
    const RelatedDrawerPlacement p = placement(frameOf(window), preferredWidth, visibleFrames());
    const auto old = m_layouts.find(id);
    const bool same = old != m_layouts.end() && old->second.side == p.side && old->second.frame.width() == p.frame.width();
    m_layouts[id] = p;
    if (!same)
        if (RelatedDrawerPanel *panel = drawer(id))
            applyInsets(panel, p);
    return p;
}

void CompanionDrawers::setWindowFrame(QWidget *window, const QRectF &frame)
{
    const QRect r = frame.toRect();
    window->move(r.topLeft());
    const QSize extra = window->frameGeometry().size() - window->size();
    window->resize(r.size() - extra);
}

void CompanionDrawers::showDrawer(const QUuid &id)
{
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    RelatedDrawerPanel *panel = drawer(id);
    if (!window || !panel)
        return;
    narrowParentIfNeeded(id);
    m_visible.insert(id);
    if (!panel->isVisible()) {
        const RelatedDrawerPlacement p = computePlacement(id, window);
        setWindowFrame(panel, tuckedFrame(p, frameOf(window)));
        panel->opacity = 0;
        panel->setWindowOpacity(0);
        if (interactive) {
            panel->show();
            window->raise();
        }
    }
    animateDrawer(id);
}

void CompanionDrawers::animateDrawer(const QUuid &id)
{
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    RelatedDrawerPanel *panel = drawer(id);
    if (!window || !panel)
        return;
    m_slides.erase(id);
    const bool visible = m_visible.count(id) > 0;
    const RelatedDrawerPlacement p = computePlacement(id, window);
    Slide slide{QUuid::createUuid(),
                visible,
                frameOf(panel),
                visible ? p.frame : tuckedFrame(p, frameOf(window)),
                panel->opacity,
                visible ? 1.0 : 0.0,
                now()};
    panel->ignoresMouse = true;
    panel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_slides[id] = slide;
    if (!m_timer.isActive())
        m_timer.start();
}

void CompanionDrawers::stepSlide(const QUuid &id)
{
    const auto found = m_slides.find(id);
    if (found == m_slides.end())
        return;
    const Slide slide = found->second;
    RelatedDrawerPanel *panel = drawer(id);
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    if (!panel || !window || (m_visible.count(id) > 0) != slide.visible) {
        m_slides.erase(found);
        return;
    }
    const double t = std::min((now() - slide.startTime) * 4, 1.0);
    const double e = 1 - std::pow(1 - t, 3);
    const auto lerp = [e](double a, double b) { return a + (b - a) * e; };
    setWindowFrame(panel, QRectF(lerp(slide.start.x(), slide.target.x()), lerp(slide.start.y(), slide.target.y()),
                                 lerp(slide.start.width(), slide.target.width()),
                                 lerp(slide.start.height(), slide.target.height())));
    panel->opacity = lerp(slide.startOpacity, slide.targetOpacity);
    if (interactive)
        panel->setWindowOpacity(panel->opacity);
    if (t < 1)
        return;
    m_slides.erase(id);
    if (slide.visible) {
        panel->ignoresMouse = !interactive;
        panel->setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    } else {
        panel->hide();
        panel->opacity = 0;
        restoreParent(id);
    }
}

void CompanionDrawers::layoutDrawer(const QUuid &id)
{
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    RelatedDrawerPanel *panel = drawer(id);
    if (!window || !panel)
        return;
    if (m_slides.count(id)) {
        animateDrawer(id);
        return;
    }
    const RelatedDrawerPlacement p = computePlacement(id, window);
    const QRectF target = m_visible.count(id) ? p.frame : tuckedFrame(p, frameOf(window));
    if (frameOf(panel) != target)
        setWindowFrame(panel, target);
}

void CompanionDrawers::windowDidMoveOrResize(const QUuid &id)
{
    if (m_adjustingParents.count(id))
        return;
    if (const auto record = m_narrowedParents.find(id); record != m_narrowedParents.end()) {
        QWidget *window = windowFor ? windowFor(id) : nullptr;
        if (!window || frameOf(window) != record->second.second)
            m_narrowedParents.erase(record);
    }
    layoutDrawer(id);
}

void CompanionDrawers::narrowParentIfNeeded(const QUuid &id)
{
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    if (!window)
        return;
    const RelatedDrawerPlacement p = placement(frameOf(window), preferredWidth, visibleFrames());
    if (p.frame.width() >= narrowingThreshold)
        return;
    const auto narrowed = narrowedFrame(frameOf(window), visibleFrames());
    if (!narrowed)
        return;
    const auto record = m_narrowedParents.find(id);
    const QRectF before = record != m_narrowedParents.end() ? record->second.first : frameOf(window);
    m_adjustingParents.insert(id);
    setWindowFrame(window, *narrowed);
    m_adjustingParents.erase(id);
    m_narrowedParents[id] = {before, frameOf(window)};
}

void CompanionDrawers::restoreParent(const QUuid &id)
{
    const auto record = m_narrowedParents.find(id);
    if (record == m_narrowedParents.end())
        return;
    const auto [before, narrowed] = record->second;
    m_narrowedParents.erase(record);
    QWidget *window = windowFor ? windowFor(id) : nullptr;
    if (!window || frameOf(window) != narrowed)
        return;
    m_adjustingParents.insert(id);
    setWindowFrame(window, before);
    m_adjustingParents.erase(id);
}

void CompanionDrawers::drawerWillClose(RelatedDrawerPanel *panel)
{
    const QUuid id = panel->property("noteID").toUuid();
    m_slides.erase(id);
    m_visible.erase(id);
    m_drawers.erase(id);
    m_layouts.erase(id);
    restoreParent(id);
    panel->deleteLater();
}

void CompanionDrawers::memoWindowWillClose(const QUuid &id)
{
    m_slides.erase(id);
    m_visible.erase(id);
    m_layouts.erase(id);
    m_narrowedParents.erase(id);
    if (RelatedDrawerPanel *panel = drawer(id)) {
        m_drawers.erase(id);
        panel->willClose = nullptr;
        panel->close();
        panel->deleteLater();
    }
}

} // namespace vossel
