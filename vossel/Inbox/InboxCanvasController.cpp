#include "vossel/Inbox/InboxCanvasController.h"

#include "vossel/Inbox/InboxCanvasView.h"
#include "vossel/Inbox/InboxClipboardCollector.h"
#include "vossel/Inbox/InboxEnabledState.h"
#include "vossel/Inbox/InboxHandleView.h"
#include "vossel/Inbox/InboxOnlyMode.h"
#include "vossel/Inbox/InboxPanel.h"
#include "vossel/Platform/X11HotKeys.h"
#include "vossel/Shell/EditorShortcuts.h"
#include "vossel/Shell/GlobalNewNoteShortcut.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QVariantAnimation>
#include <QWindow>
#include <xcb/xcb.h>

namespace vossel {

namespace {

constexpr double countInterval = 2.0;
constexpr double firstNewMemoDelay = 0.2;
constexpr std::uint32_t keyI = 34, keyN = 45;

QEasingCurve inboxCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1, 1));
    return curve;
}

QRect pixels(const QRectF &frame)
{
    return QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height()));
}

// The toggle key in use, as the texts show it; the plain variant until one registered.
std::uint64_t toggleKeyFlags = KeyShortcut::controlBit;

} // namespace

// The registered hot keys live beside the controller (the shell's type, kept out of the header).
struct InboxHotKeys
{
    std::unique_ptr<GlobalNewNoteShortcut> toggle;
    std::unique_ptr<GlobalNewNoteShortcut> newMemo;
};

static std::map<const InboxCanvasController *, InboxHotKeys> &hotKeys()
{
    static std::map<const InboxCanvasController *, InboxHotKeys> keys;
    return keys;
}

InboxCanvasController &InboxCanvasController::shared()
{
    static InboxCanvasController *controller = new InboxCanvasController;
    return *controller;
}

InboxCanvasController::InboxCanvasController() = default;

InboxCanvasController::~InboxCanvasController()
{
    detach();
    delete m_panel;
}

InboxScreens InboxCanvasController::systemScreens()
{
    InboxScreens result;
    const auto screens = QGuiApplication::screens();
    QScreen *main = nullptr;
    if (QWindow *focus = QGuiApplication::focusWindow())
        main = focus->screen();
    if (!main)
        main = QGuiApplication::primaryScreen();
    for (int i = 0; i < screens.size(); ++i) {
        result.frames.append(QRectF(screens[i]->geometry()));
        result.visibleFrames.append(QRectF(screens[i]->availableGeometry()));
        if (screens[i] == main)
            result.mainIndex = i;
    }
    return result;
}

double InboxCanvasController::now() const
{
    if (wallClock)
        return wallClock();
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// --- switch and life cycle ---

void InboxCanvasController::setEnabled(bool enabled, std::shared_ptr<UserDefaults> defaults)
{
    if (!defaults)
        return;
    preferences = defaults;
    defaults->setBool(InboxKeys::enabled, enabled);
    InboxEnabledState::shared().setOn(enabled);
    if (enabled)
        attach(defaults);
    else
        detach();
    emit enabledDidChange();
}

void InboxCanvasController::switchOff()
{
    InboxOnlyMode &mode = InboxOnlyMode::shared();
    if (mode.isActive()) {
        mode.quitsCompletely = true;
        if (requestTermination)
            requestTermination();
        mode.quitsCompletely = false;
        return;
    }
    if (auto defaults = preferences.lock())
        setEnabled(false, defaults);
}

void InboxCanvasController::attach(std::shared_ptr<UserDefaults> defaults)
{
    if (!defaults)
        return;
    preferences = defaults;
    const bool on = inboxEnabledPreference(*defaults);
    InboxEnabledState::shared().setOn(on);
    if (!on) {
        detach();
        return;
    }
    if (m_handle)
        return;
    m_attached = true;
    // The inbox always docks on the right; an old left side is simply forgotten (its
    // canvas is mirrored by the model when one is bound).
    if (defaults->stringValue(InboxKeys::side) == QStringLiteral("left"))
        defaults->setString(InboxKeys::side, QStringLiteral("right"));
    // A stored width is never read: the width lives for one run only.
    defaults->removeValue(InboxKeys::width);

    m_handle = new InboxHandleView(this);
    layout(false);

    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        InboxHotKeys &keys = hotKeys()[this];
        QPointer<InboxCanvasController> self = this;
        auto toggleAction = [self] {
            if (self)
                self->toggle();
        };
        for (std::uint32_t modifiers : {GlobalNewNoteShortcut::controlKey,
                                        GlobalNewNoteShortcut::controlKey | GlobalNewNoteShortcut::optionKey}) {
            auto shortcut = std::make_unique<GlobalNewNoteShortcut>(keyI, modifiers, X11HotKeys::functions(),
                                                                    toggleAction);
            if (shortcut->register_() == GlobalNewNoteShortcut::noErr) {
                toggleKeyFlags = modifiers == GlobalNewNoteShortcut::controlKey
                                     ? KeyShortcut::controlBit
                                     : KeyShortcut::controlBit | KeyShortcut::optionBit;
                keys.toggle = std::move(shortcut);
                break;
            }
        }
        keys.newMemo = std::make_unique<GlobalNewNoteShortcut>(
            keyN, GlobalNewNoteShortcut::controlKey | GlobalNewNoteShortcut::optionKey, X11HotKeys::functions(),
            [self] {
                if (self)
                    self->writeNewMemoFromAnywhere();
            });
        if (keys.newMemo->register_() != GlobalNewNoteShortcut::noErr)
            keys.newMemo.reset();
    }

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, [this] { layout(false); });
        connect(app, &QGuiApplication::screenRemoved, this, [this] { layout(false); });
    }
    if (InboxClipboardCollector *clipboard = collector())
        clipboard->start();
    startTimers();
    schedulePointerTick();
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
    refreshHandle();
}

void InboxCanvasController::schedulePointerTick()
{
    m_pointerTimer = m_clock->schedule(pointerInterval, [this] {
        pointerTick();
        if (m_attached)
            schedulePointerTick();
    });
}

void InboxCanvasController::startTimers()
{
    m_countTimer = m_clock->schedule(countInterval, [this] {
        refreshHandle();
        if (m_attached)
            startTimers();
    });
}

void InboxCanvasController::detach()
{
    close(false);
    m_attached = false;
    stopAnimation();
    delete m_handle;
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    hotKeys().erase(this);
    m_countTimer.cancel();
    m_pointerTimer.cancel();
    m_resignCheck.cancel();
    m_newMemoRequest.cancel();
    m_nudge.cancel();
    if (m_collector)
        m_collector->stop();
    if (auto *app = QCoreApplication::instance()) {
        disconnect(app, nullptr, this, nullptr);
        app->removeEventFilter(this);
    }
}

InboxClipboardCollector *InboxCanvasController::collector()
{
    if (m_collector)
        return m_collector;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    m_collector = new InboxClipboardCollector(QGuiApplication::clipboard(), m_clock, this);
    QPointer<InboxCanvasController> self = this;
    m_collector->canCollect = [self] {
        return self && self->preferences.lock() && self->storeIsOpen && self->storeIsOpen();
    };
    m_collector->sourceApplication = [self]() -> std::optional<QString> {
        if (self && self->frontApplication)
            return self->frontApplication();
        return std::nullopt;
    };
    m_collector->ownApplication = QStringLiteral("vossel");
    m_collector->placeFiles = [self](const QList<QUrl> &urls) {
        return self && self->placeCopiedFiles && self->placeCopiedFiles(urls);
    };
    m_collector->paste = [self](const QMimeData *data) { return self && self->pasteFrom(data); };
    m_collector->nudgeHandle = [self] {
        if (self)
            self->nudgeHandle();
    };
    return m_collector;
}

// --- open and close ---

void InboxCanvasController::open(bool makeKey)
{
    auto prefs = defaults();
    if (!prefs)
        return;
    if (ensureInboxCanvas && !ensureInboxCanvas())
        return;
    if (!m_handle)
        attach(prefs);
    InboxPanel *panel = ensurePanel();
    const bool wasOpen = m_isOpen;
    m_isOpen = true;
    if (!wasOpen) {
        if (!m_isPinned)
            m_draggedWidth.reset();
        m_pointerHasEntered = false;
        m_keyboardTakenOnHover = false;
        m_awayTicks = 0;
        if (arrangeColumn)
            if (auto bottom = arrangeColumn())
                setContentBottom(*bottom);
        revealNewest();
    }
    layout(!wasOpen);
    panel->raise();
    if (makeKey) {
        panel->activateWindow();
        panel->setFocus();
    }
    refreshHandle();
    if (!wasOpen)
        emit openChanged(true);
}

void InboxCanvasController::close(bool animated)
{
    if (!m_isOpen || !m_panel) {
        m_isOpen = false;
        return;
    }
    m_panel->pinState()->setShowsSettings(false);
    if (QWidget *focus = m_panel->focusWidget())
        focus->clearFocus();
    m_isOpen = false;
    m_awayTicks = 0;
    if (auto prefs = defaults())
        prefs->setDouble(InboxKeys::lastSeenAt, now());
    layout(animated);
    refreshHandle();
    emit openChanged(false);
}

void InboxCanvasController::toggle()
{
    if (m_isOpen && panelIsKey())
        close(true);
    else
        open(true);
}

bool InboxCanvasController::panelIsKey() const
{
    return m_panel && m_panel->isVisible() && m_panel->isActiveWindow();
}

InboxPanel *InboxCanvasController::ensurePanel()
{
    if (!m_panel) {
        m_panel = new InboxPanel(this);
        if (makeCanvasWidget)
            if (QWidget *canvas = makeCanvasWidget())
                m_panel->content()->setCanvasWidget(canvas);
    }
    return m_panel;
}

void InboxCanvasController::setPinned(bool pinned)
{
    const bool resetWidth = m_isPinned && !pinned
                            && InboxPlacement::unpinResetsWidth(m_draggedWidth, targetVisibleFrame());
    m_isPinned = pinned;
    if (m_panel)
        m_panel->pinState()->setPinned(pinned);
    if (resetWidth) {
        m_draggedWidth.reset();
        layout(m_isOpen);
    }
}

bool InboxCanvasController::paste(QClipboard *clipboard)
{
    if (!clipboard)
        clipboard = QGuiApplication::clipboard();
    return clipboard && pasteFrom(clipboard->mimeData(QClipboard::Clipboard));
}

bool InboxCanvasController::pasteFrom(const QMimeData *data)
{
    if (!data || !defaults() || !storeIsOpen || !storeIsOpen())
        return false;
    if (ensureInboxCanvas && !ensureInboxCanvas())
        return false;
    return pasteIntake && pasteIntake(data);
}

// --- placement ---

std::optional<int> InboxCanvasController::targetScreenIndex() const
{
    const InboxScreens all = screens ? screens() : InboxScreens{};
    if (auto index = InboxPlacement::edgeScreenIndex(InboxPlacement::Side::right, all.frames, all.mainIndex))
        return index;
    return all.mainIndex;
}

std::optional<QRectF> InboxCanvasController::targetVisibleFrame() const
{
    const InboxScreens all = screens ? screens() : InboxScreens{};
    const auto index = targetScreenIndex();
    if (!index || *index < 0 || *index >= all.visibleFrames.size())
        return std::nullopt;
    return all.visibleFrames[*index];
}

double InboxCanvasController::screenHeight() const
{
    const InboxScreens all = screens ? screens() : InboxScreens{};
    const auto index = targetScreenIndex();
    if (!index || *index < 0 || *index >= all.frames.size())
        return InboxPlacement::noScreenHeight;
    return all.frames[*index].height();
}

double InboxCanvasController::effectiveWidth() const
{
    return InboxPlacement::effectiveWidth(m_draggedWidth, m_isPinned, targetVisibleFrame());
}

double InboxCanvasController::handleY() const
{
    auto prefs = defaults();
    if (!prefs)
        return InboxPlacement::defaultHandleFraction;
    const auto stored = prefs->doubleValue(InboxKeys::handleY);
    return stored ? InboxPlacement::clampedHandleFraction(*stored) : InboxPlacement::defaultHandleFraction;
}

void InboxCanvasController::storeHandleY(double pointerY, const QRectF &visibleFrame)
{
    if (auto prefs = defaults())
        prefs->setDouble(InboxKeys::handleY, InboxPlacement::handleFractionForPointer(pointerY, visibleFrame));
}

QSizeF InboxCanvasController::canvasSize() const
{
    const double tipAllowance = tipsShown ? tipHeight + InboxPlacement::tipSpacing : 0;
    return QSizeF(effectiveWidth(), InboxPlacement::canvasHeight(screenHeight(), m_contentBottom, tipAllowance));
}

void InboxCanvasController::setContentBottom(double bottom)
{
    if (bottom == m_contentBottom)
        return;
    const double oldHeight = InboxPlacement::derivedCanvasHeight(screenHeight(), m_contentBottom);
    m_contentBottom = bottom;
    // Published only when the canvas really grows or shrinks.
    if (InboxPlacement::derivedCanvasHeight(screenHeight(), bottom) != oldHeight && m_panel)
        m_panel->pinState()->setContentBottom(bottom);
}

void InboxCanvasController::layout(bool animated, std::optional<double> width, bool useStoredWidth)
{
    const double w = width && !useStoredWidth ? *width : (width ? *width : effectiveWidth());
    if (m_panel)
        m_panel->pinState()->setSide(InboxPlacement::Side::right);
    const int generation = ++m_animationGeneration;
    const auto visible = targetVisibleFrame();
    QRectF panelFrame, handleFrame;
    if (visible) {
        panelFrame = m_isOpen ? InboxPlacement::openPanelFrame(*visible, w)
                              : InboxPlacement::parkedPanelFrame(*visible, w);
        handleFrame = InboxPlacement::handleFrame(*visible, w, m_isOpen, handleY());
    }
    if (animated && !reduceMotion)
        animate(panelFrame, handleFrame, w, generation);
    else
        placeAtOnce(panelFrame, handleFrame);
}

void InboxCanvasController::stopAnimation()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
}

void InboxCanvasController::placeAtOnce(const QRectF &panelFrame, const QRectF &handleFrame)
{
    stopAnimation();
    if (m_panel) {
        m_panel->setWindowOpacity(1);
        m_panel->setGeometry(pixels(panelFrame));
        if (m_isOpen)
            m_panel->show();
        else
            m_panel->hide();
    }
    if (m_handle) {
        m_handle->setGeometry(pixels(handleFrame));
        m_handle->show();
        m_handle->raise();
    }
}

void InboxCanvasController::animate(const QRectF &panelFrame, const QRectF &handleFrame, double width,
                                    int generation)
{
    stopAnimation();
    const InboxScreens all = screens ? screens() : InboxScreens{};
    const auto index = targetScreenIndex();
    const auto visible = targetVisibleFrame();
    std::optional<QRectF> targetFrame;
    if (index && *index >= 0 && *index < all.frames.size())
        targetFrame = all.frames[*index];
    const QRectF parked = visible ? InboxPlacement::parkedPanelFrame(*visible, width) : QRectF();
    // Sliding into a neighbouring screen would show the panel there: fade instead.
    const bool fade = InboxPlacement::overlapsOtherScreen(parked, all.frames, targetFrame);

    InboxPanel *panel = m_panel;
    if (m_isOpen && panel && !panel->isVisible()) {
        panel->setGeometry(pixels(fade ? panelFrame : parked));
        panel->setWindowOpacity(fade ? 0 : 1);
        panel->show();
        panel->raise();
    }
    if (fade && m_handle)
        m_handle->setGeometry(pixels(handleFrame));

    auto *animation = new QVariantAnimation(this);
    m_animation = animation;
    animation->setDuration(int((fade ? InboxPlacement::fadeDuration : InboxPlacement::slideDuration) * 1000));
    animation->setEasingCurve(inboxCurve());
    if (fade) {
        animation->setStartValue(panel ? panel->windowOpacity() : 1.0);
        animation->setEndValue(m_isOpen ? 1.0 : 0.0);
    } else {
        animation->setStartValue(panel ? QRectF(panel->geometry()) : panelFrame);
        animation->setEndValue(panelFrame);
    }
    connect(animation, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant &value) {
        if (!m_panel)
            return;
        if (fade) {
            m_panel->setWindowOpacity(value.toDouble());
            return;
        }
        m_panel->setGeometry(pixels(value.toRectF()));
        // The handle travels with a sliding panel.
        if (m_handle)
            m_handle->move(m_panel->x() - int(InboxPlacement::handleWidth), m_handle->y());
    });
    connect(animation, &QVariantAnimation::finished, this, [this, generation, panelFrame, handleFrame] {
        if (generation != m_animationGeneration)
            return;
        if (m_panel && !m_isOpen) {
            m_panel->hide();
            m_panel->setGeometry(pixels(panelFrame));
            m_panel->setWindowOpacity(1);
        }
        if (m_handle) {
            m_handle->setGeometry(pixels(handleFrame));
            m_handle->show();
            m_handle->raise();
        }
        if (m_animation)
            m_animation->deleteLater();
        m_animation = nullptr;
    });
    animation->start();
}

void InboxCanvasController::completeAnimation()
{
    if (m_animation)
        m_animation->setCurrentTime(m_animation->duration());
}

void InboxCanvasController::followPanel()
{
    if (!m_isOpen || !m_panel || !m_panel->isVisible() || !m_handle || m_animation)
        return;
    const auto visible = targetVisibleFrame();
    if (!visible)
        return;
    if (auto origin = InboxPlacement::followedHandleOrigin(QRectF(m_panel->geometry()),
                                                           QRectF(m_handle->geometry()), *visible))
        m_handle->move(origin->toPoint());
}

// --- the handle's gestures ---

void InboxCanvasController::handleClicked()
{
    if (m_isOpen && panelIsKey())
        close(true);
    else
        open(true);
}

void InboxCanvasController::handleHovered()
{
    if (m_isOpen)
        return;
    open(false);
    m_pointerHasEntered = true;
}

void InboxCanvasController::handleDrag(InboxHandleRules::DragPhase phase, QPointF point)
{
    using InboxHandleRules::DragAxis;
    const auto visible = targetVisibleFrame();
    if (!visible || !defaults())
        return;
    if (phase.axis == DragAxis::horizontal) {
        const double candidate = visible->right() - point.x();
        if (!m_isOpen) {
            if (candidate <= InboxHandleRules::openingDragSlack)
                return;
            if (ensureInboxCanvas && !ensureInboxCanvas())
                return;
            ensurePanel();
            if (!m_isPinned)
                m_draggedWidth.reset();
            m_isOpen = true;
            m_panel->show();
            m_panel->raise();
        }
        if (!phase.ended) {
            layout(false, InboxHandleRules::liveWidth(candidate, m_isPinned, visible), false);
            return;
        }
        if (InboxHandleRules::releaseCloses(candidate, m_isPinned)) {
            close(true);
            return;
        }
        m_draggedWidth = InboxHandleRules::releasedWidth(candidate, m_isPinned, visible);
        layout(false);
        m_panel->activateWindow();
        return;
    }
    if (phase.axis == DragAxis::move && !phase.ended) {
        if (m_handle)
            m_handle->move(qRound(point.x() - InboxPlacement::handleWidth / 2),
                           qRound(point.y() - InboxPlacement::handleHeight / 2));
        return;
    }
    // A move's release, or a height change: the handle snaps back to the right edge at the
    // height where it was let go (a left wall leaves the inbox on the right).
    storeHandleY(point.y(), *visible);
    layout(false);
}

// --- pointer poll and automatic closing ---

std::optional<InboxPointer> InboxCanvasController::systemPointer()
{
    // The X server knows the pointer and its buttons over every application.
    auto *x11 = qGuiApp && QGuiApplication::platformName() == QStringLiteral("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen) {
            xcb_query_pointer_reply_t *reply =
                xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
            if (reply) {
                const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
                InboxPointer pointer{QPointF(reply->root_x, reply->root_y) / ratio,
                                     (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0};
                free(reply);
                return pointer;
            }
        }
    }
    return std::nullopt;
}

bool InboxCanvasController::onRightWall(QPointF point) const
{
    const InboxScreens all = screens ? screens() : InboxScreens{};
    const auto index = targetScreenIndex();
    if (!index || *index < 0 || *index >= all.frames.size() || *index >= all.visibleFrames.size())
        return false;
    const QRectF frame = all.frames[*index], visible = all.visibleFrames[*index];
    return point.y() >= visible.top() && point.y() <= visible.bottom() && point.x() >= frame.right() - 2
           && point.x() <= frame.right() + 1;
}

void InboxCanvasController::pointerTick()
{
    const auto pointer = pointerReader ? pointerReader() : std::nullopt;
    if (!pointer)
        return;
    if (pointer->pressed) {
        if (!m_isOpen) {
            m_wallHits = 0;
            return;
        }
        trackHover(true, pointer->position);
        return;
    }
    if (m_isOpen) {
        trackHover(false, pointer->position);
        return;
    }
    if (m_handle && m_handle->isVisible()
        && QRectF(m_handle->geometry()).adjusted(-6, -6, 6, 6).contains(pointer->position)) {
        m_wallHits = 0;
        open(false);
        m_pointerHasEntered = true;
        return;
    }
    if (!onRightWall(pointer->position)) {
        m_wallHits = 0;
        return;
    }
    if (++m_wallHits >= 2) {
        m_wallHits = 0;
        open(false);
        m_pointerHasEntered = true;
    }
}

void InboxCanvasController::trackHover(bool pressed, QPointF point)
{
    if (!m_isOpen || m_isPinned) {
        m_awayTicks = 0;
        return;
    }
    if (pointerIsInside(point)) {
        m_pointerHasEntered = true;
        m_awayTicks = 0;
        if (!pressed && m_panel && QRectF(m_panel->geometry()).contains(point))
            takeKeyboardOnHover();
        return;
    }
    if (!m_pointerHasEntered || pressed || (isBusy && isBusy()) || QApplication::activeModalWidget()) {
        m_awayTicks = 0;
        return;
    }
    if (++m_awayTicks >= 4)
        close(true);
}

bool InboxCanvasController::pointerIsInside(QPointF point) const
{
    if (!m_panel)
        return false;
    if (QRectF(m_panel->geometry()).adjusted(-8, -8, 8, 8).contains(point))
        return true;
    if (m_handle && m_handle->isVisible() && QRectF(m_handle->geometry()).adjusted(-6, -6, 6, 6).contains(point))
        return true;
    return onRightWall(point);
}

void InboxCanvasController::takeKeyboardOnHover()
{
    if (panelIsKey() || m_keyboardTakenOnHover)
        return;
    m_keyboardTakenOnHover = true;
    m_panel->activateWindow();
}

bool InboxCanvasController::handleKey(int key, Qt::KeyboardModifiers modifiers, bool inText)
{
    if (!m_isOpen)
        return false;
    const bool escape = key == Qt::Key_Escape && !inText;
    const bool commandReturn = (key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & Qt::ControlModifier);
    if (!escape && !commandReturn)
        return false;
    close(true);
    return true;
}

void InboxCanvasController::handleOutsideClick()
{
    if (m_isOpen && !m_isPinned)
        close(true);
}

void InboxCanvasController::panelLostKeyboard()
{
    if (!m_isOpen || m_isPinned || !m_panel)
        return;
    // Checked once the new key window has settled.
    QPointer<InboxCanvasController> self = this;
    m_resignCheck = m_clock->schedule(0, [self] {
        if (!self || !self->m_isOpen || self->m_isPinned || !self->m_panel)
            return;
        QWidget *active = QApplication::activeWindow();
        if (active == self->m_panel)
            return;
        // Another of our own visible windows took the keyboard: the user is still here.
        if (active && active->isVisible())
            return;
        self->close(true);
    });
}

bool InboxCanvasController::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_panel)
        return QObject::eventFilter(watched, event);
    if (watched == m_panel && event->type() == QEvent::WindowDeactivate) {
        panelLostKeyboard();
    } else if (event->type() == QEvent::KeyPress) {
        // The key monitor: only keys meant for the panel's own widgets.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == m_panel) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool inText = qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
                                || qobject_cast<QLineEdit *>(widget);
            if (handleKey(key->key(), key->modifiers(), inText))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- badge, glow and last seen ---

void InboxCanvasController::refreshHandle()
{
    const std::vector<InboxMemoStamp> memos = inboxNotes ? inboxNotes() : std::vector<InboxMemoStamp>{};
    if (m_panel)
        m_panel->content()->setCount(int(memos.size()));
    if (!m_handle)
        return;
    m_handle->setCount(int(memos.size()));
    double lastSeen = 0;
    if (auto prefs = defaults())
        lastSeen = prefs->doubleValue(InboxKeys::lastSeenAt).value_or(0);
    m_handle->setGlows(!m_isOpen && InboxHandleRules::newestUnseenNote(memos, lastSeen).has_value());
}

void InboxCanvasController::nudgeHandle()
{
    refreshHandle();
    if (m_isOpen || !m_handle)
        return;
    // Five points inward and back.
    const QPoint home = m_handle->pos();
    m_handle->move(home - QPoint(5, 0));
    QPointer<InboxHandleView> handle = m_handle;
    m_nudge = m_clock->schedule(0.12, [handle, home] {
        if (handle)
            handle->move(home);
    });
}

void InboxCanvasController::revealNewest()
{
    const std::vector<InboxMemoStamp> memos = inboxNotes ? inboxNotes() : std::vector<InboxMemoStamp>{};
    auto prefs = defaults();
    const double lastSeen = prefs ? prefs->doubleValue(InboxKeys::lastSeenAt).value_or(0) : 0;
    const auto picked = InboxHandleRules::noteToReveal(memos, lastSeen);
    if (selectInInbox)
        selectInInbox(picked);
    if (picked && revealInInbox)
        revealInInbox(*picked);
    if (prefs)
        prefs->setDouble(InboxKeys::lastSeenAt, now());
    if (m_handle && m_handle->glows())
        m_handle->setGlows(false);
}

void InboxCanvasController::writeNewMemoFromAnywhere()
{
    const bool hadPanel = m_panel;
    open(true);
    QPointer<InboxCanvasController> self = this;
    m_newMemoRequest = m_clock->schedule(hadPanel ? 0 : firstNewMemoDelay, [self] {
        if (self && self->panelIsKey() && self->defaults() && self->requestNewMemo)
            self->requestNewMemo();
    });
}

QString InboxCanvasController::toggleKeyText() const
{
    return KeyShortcut::displayText(toggleKeyFlags, QStringLiteral("I"));
}

QString InboxCanvasController::newMemoKeyText() const
{
    return KeyShortcut::displayText(KeyShortcut::controlBit | KeyShortcut::optionBit, QStringLiteral("N"));
}

} // namespace vossel
