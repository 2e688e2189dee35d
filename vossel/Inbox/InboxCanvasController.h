#pragma once

#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/Published.h"
#include "vossel/CanvasGeometry/CanvasClock.h"
#include "vossel/Inbox/InboxHandleRules.h"
#include "vossel/Inbox/InboxHandleView.h"
#include "vossel/Inbox/InboxPanel.h"
#include "vossel/Inbox/InboxPlacement.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QUuid>
#include <QVariantAnimation>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QClipboard;
class QMimeData;

namespace vossel {

class InboxClipboardCollector;

// The inbox's stored keys besides the switch (InboxKeys::enabled).
namespace InboxKeys {
inline const QString side = QStringLiteral("vossel.inboxSide");
inline const QString width = QStringLiteral("vossel.inboxWidth");
inline const QString handleY = QStringLiteral("vossel.inboxHandleY");
inline const QString lastSeenAt = QStringLiteral("vossel.inboxLastSeenAt");
} // namespace InboxKeys

// Where the pointer is (global coordinates) and whether any mouse button is held.
struct InboxPointer
{
    QPointF position;
    bool pressed = false;
};

// The screens as the inbox sees them: full and available frames in the same order, and
// the screen that holds the key window.
struct InboxScreens
{
    QList<QRectF> frames;
    QList<QRectF> visibleFrames;
    std::optional<int> mainIndex;
};

// The edge-docked inbox: owns the panel, the handle, the clipboard collector and the
// timers, and decides when the panel opens and closes. One per process, main thread only.
class InboxCanvasController : public QObject
{
    Q_OBJECT
public:
    static InboxCanvasController &shared();
    InboxCanvasController();
    ~InboxCanvasController() override;

    // The preferences of the model the inbox works for (weakly: the model owns them).
    std::weak_ptr<UserDefaults> preferences;
    // Asks the application to terminate (through its quit guard).
    std::function<void()> requestTermination;

    // What the inbox uses of the application model; unset hooks act as "nothing there".
    std::function<bool()> storeIsOpen;
    std::function<std::optional<QUuid>()> ensureInboxCanvas;
    std::function<std::vector<InboxMemoStamp>()> inboxNotes;
    std::function<void(std::optional<QUuid>)> selectInInbox;
    std::function<void(QUuid)> revealInInbox;
    std::function<void()> requestNewMemo;
    std::function<void()> showLibraryWindow;
    // Restacks the inbox column and answers where its content ends.
    std::function<std::optional<double>()> arrangeColumn;
    // Builds the inbox canvas widget shown below the panel's header (once per panel).
    std::function<QWidget *()> makeCanvasWidget;
    // The paste intake proper (a memo from a pasteboard); true when it made a card.
    std::function<bool(const QMimeData *)> pasteIntake;
    // Places copied files on the inbox canvas; false without an inbox canvas.
    std::function<bool(const QList<QUrl> &)> placeCopiedFiles;
    // The window class of the application in front (the collector's source test).
    std::function<std::optional<QString>()> frontApplication;
    // The screens; the real ones unless a test replaces them.
    std::function<InboxScreens()> screens = &InboxCanvasController::systemScreens;
    // The pointer, read on every poll; under X11 the server's answer, so it sees the pointer
    // and buttons over other applications too.
    std::function<std::optional<InboxPointer>()> pointerReader = &InboxCanvasController::systemPointer;
    // Whether the panel must not close by itself (a modal dialog, an input method composing).
    std::function<bool()> isBusy;
    // Seconds since 1970 for the last-seen stamp.
    std::function<double()> wallClock;
    // Place at once instead of animating (the desktop asks for reduced motion).
    bool reduceMotion = false;

    std::shared_ptr<CanvasClock> clock() const { return m_clock; }
    void setClock(std::shared_ptr<CanvasClock> clock) { m_clock = std::move(clock); }

    // Stores the switch, updates InboxEnabledState, attaches or detaches, and emits
    // enabledDidChange.
    void setEnabled(bool enabled, std::shared_ptr<UserDefaults> defaults);
    // In inbox-only mode: quits completely. Otherwise switches the inbox off.
    void switchOff();
    void attach(std::shared_ptr<UserDefaults> defaults);
    void detach();
    bool isAttached() const { return m_attached; }

    void open(bool makeKey);
    void close(bool animated);
    // Closes a key panel, otherwise opens it and makes it key.
    void toggle();
    bool isOpen() const { return m_isOpen; }
    bool isPinned() const { return m_isPinned; }
    void setPinned(bool pinned);
    // Whether the inbox panel is the key window.
    bool panelIsKey() const;
    // The paste intake for the clipboard (Ctrl+V in the panel).
    bool paste(QClipboard *clipboard);
    bool pasteFrom(const QMimeData *data);

    // Placement (frames in global coordinates).
    std::optional<int> targetScreenIndex() const;
    double effectiveWidth() const;
    std::optional<double> draggedWidth() const { return m_draggedWidth; }
    void layout(bool animated, std::optional<double> width = std::nullopt, bool useStoredWidth = true);
    int animationGeneration() const { return m_animationGeneration; }
    bool isAnimating() const { return m_animation; }
    // Runs a running animation to its end at once (tests, and a quit in the middle of one).
    void completeAnimation();
    double handleY() const;
    void storeHandleY(double pointerY, const QRectF &visibleFrame);
    QSizeF canvasSize() const;
    double contentBottom() const { return m_contentBottom; }
    void setContentBottom(double bottom);
    bool tipsShown = false;
    double tipHeight = 0;
    void followPanel();

    // The handle's gestures.
    void handleClicked();
    void handleHovered();
    void handleDrag(InboxHandleRules::DragPhase phase, QPointF point);

    // Badge, glow and last seen.
    void refreshHandle();
    void nudgeHandle();
    void revealNewest();
    void writeNewMemoFromAnywhere();

    // The key texts shown in the tooltip, the header and the tips.
    QString toggleKeyText() const;
    QString newMemoKeyText() const;

    InboxHandleView *handle() const { return m_handle; }
    InboxPanel *panel() const { return m_panel; }
    InboxClipboardCollector *collector();

    static InboxScreens systemScreens();
    static std::optional<InboxPointer> systemPointer();

    // The pointer poll and its rules.
    static constexpr double pointerInterval = 0.06;
    void pointerTick();
    bool pointerIsInside(QPointF point) const;
    bool pointerHasEntered() const { return m_pointerHasEntered; }
    // The key monitor's answer: true when the key closed the panel (and is swallowed).
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, bool inText);
    void handleOutsideClick();
    void panelLostKeyboard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void enabledDidChange();
    void openChanged(bool open);

private:
    std::optional<QRectF> targetVisibleFrame() const;
    double screenHeight() const;
    InboxPanel *ensurePanel();
    void placeAtOnce(const QRectF &panelFrame, const QRectF &handleFrame);
    void animate(const QRectF &panelFrame, const QRectF &handleFrame, double width, int generation);
    void stopAnimation();
    void startTimers();
    double now() const;
    std::shared_ptr<UserDefaults> defaults() const { return preferences.lock(); }

    std::shared_ptr<CanvasClock> m_clock = CanvasClock::system();
    bool m_attached = false;
    bool m_isOpen = false;
    bool m_isPinned = false;
    std::optional<double> m_draggedWidth;
    double m_contentBottom = 0;
    int m_animationGeneration = 0;
    QPointer<InboxHandleView> m_handle;
    QPointer<InboxPanel> m_panel;
    QPointer<QVariantAnimation> m_animation;
    InboxClipboardCollector *m_collector = nullptr;
    Cancellable m_countTimer;
    Cancellable m_newMemoRequest;
    Cancellable m_nudge;
    bool m_pointerHasEntered = false;
    bool m_keyboardTakenOnHover = false;
    int m_awayTicks = 0;
    int m_wallHits = 0;
    Cancellable m_pointerTimer;
    Cancellable m_resignCheck;
    void schedulePointerTick();
    void trackHover(bool pressed, QPointF point);
    bool onRightWall(QPointF point) const;
    void takeKeyboardOnHover();
};

} // namespace vossel
