#pragma once

#include "vossel/App/Published.h"
#include "vossel/CanvasTabs/CanvasTabStripState.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>

class QScrollArea;
class QToolButton;
class QVariantAnimation;
class QLineEdit;
class QPushButton;

namespace vossel {

// What other screens publish for the strip: the tab a dragged card hovers over, and the
// canvases on which media plays. Their owners write; the strip only reads.
class CanvasTabLiveState
{
public:
    ObjectWillChange objectWillChange;
    Published<std::optional<QUuid>> targetID{&objectWillChange};
    Published<std::set<QUuid>> playingCanvasIDs{&objectWillChange};

    static CanvasTabLiveState &shared();
};

class CanvasTabRow;

// A popover: a frameless pop-up panel under a rectangle of the screen, closing on a click
// outside.
class CanvasTabPopover : public QFrame
{
    Q_OBJECT
public:
    explicit CanvasTabPopover(QWidget *parent, int width);
    // Shows the panel under `anchor` (global coordinates), centred on it.
    void showBelow(const QRect &anchor);

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

// The row of canvas tabs above the canvas, with the add button, the archive popover, the
// tab menus and the rename and delete popovers. It paints itself; the decisions are
// CanvasTabStripState's.
class MemoCanvasTabsView : public QWidget
{
    Q_OBJECT
public:
    explicit MemoCanvasTabsView(QWidget *parent = nullptr);
    ~MemoCanvasTabsView() override;

    // A new snapshot from the main window; the view state carries over.
    void setInputs(CanvasTabStripInputs inputs);
    const CanvasTabStripState &state() const { return m_state; }
    CanvasTabStripState &state() { return m_state; }

    // Asks before something is deleted; true when the user confirmed. The default is a
    // warning alert whose destructive button comes first and whose Return is "취소".
    std::function<bool(const DestructiveConfirmation &)> confirmDestructive;
    // Plays the archive puff from a tab's rectangle on the screen.
    std::function<void(const QRect &screenRect)> playArchivePuff;
    // The desktop's reduce-motion choice: tabs jump aside instead of sliding.
    bool reduceMotion = false;
    // Steps "a moment later" run through this; tests replace it to run them at once.
    std::function<void(int milliseconds, std::function<void()>)> runLater;

    // The popovers while they are shown (for tests and screenshots).
    CanvasTabPopover *archivePopover() const { return m_archivePopover; }
    CanvasTabPopover *renamePopover() const { return m_renamePopover; }
    CanvasTabPopover *deletePopover() const { return m_deletePopover; }
    QToolButton *addButton() const { return m_add; }
    QWidget *row() const;
    // A tab's rectangle in the view's coordinates.
    QRect tabRect(const QUuid &id) const;

    // Opens the menu of a tab at a point of the view (also what a right click does).
    void openTabMenu(const QUuid &id, const QPoint &at);
    void startRename(const QUuid &id);
    void requestDelete(const QUuid &id);
    void showArchive();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CanvasTabRow;

    void refresh();
    // The tabs take their natural width while it fits beside the add button, else the
    // strip scrolls them.
    void fitStripWidth();
    void rebuildAddMenu();
    void syncPopovers();
    void showRenamePopover(const QUuid &id);
    void showDeletePopover(const QUuid &id);
    void performMenuAction(const TabMenuEntry &entry, const QUuid &id);
    void archive(const QUuid &id);
    void keepSelectionInView();
    QRect globalTabRect(const QUuid &id) const;

    CanvasTabStripState m_state;
    QScrollArea *m_scroll = nullptr;
    CanvasTabRow *m_row = nullptr;
    QToolButton *m_add = nullptr;
    QPointer<CanvasTabPopover> m_archivePopover;
    QPointer<CanvasTabPopover> m_renamePopover;
    QPointer<CanvasTabPopover> m_deletePopover;
    QLineEdit *m_renameField = nullptr;
    QPushButton *m_renameSave = nullptr;
    Cancellable m_liveSubscription;
};

} // namespace vossel
