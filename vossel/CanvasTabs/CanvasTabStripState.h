#pragma once

#include "VosselCore/Note/MemoCanvas.h"

#include <QRectF>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The words of a tab strip and the prefix of its identifiers.
struct TabRowVocabulary
{
    QString identifierPrefix;
    QString add;
    QString deleteTitle;
    QString deleteHelp;
    QString renameTitle;
    QString renameField;

    // The canvas strip's words.
    static const TabRowVocabulary &canvas();
};

// What the main window hands the strip: the canvases, the selection, lookup tables and the
// actions. The strip changes the library only through these.
struct CanvasTabStripInputs
{
    std::vector<MemoCanvas> canvases;
    QUuid selectedCanvasID;
    bool canWrite = true;
    std::function<void(const QUuid &)> select;
    std::function<std::optional<QUuid>()> create;
    std::function<bool(const QUuid &, const QString &)> rename;
    std::function<bool(const QUuid &)> deleteCanvas;
    std::function<std::optional<QString>(const QUuid &)> deletionReason;
    std::function<int(const QUuid &)> deletionMemoCount;
    std::function<bool(const QUuid &, int)> move;
    std::optional<std::map<QUuid, int>> noteCounts;
    std::map<QUuid, QString> displayNames;
    std::function<bool(const QUuid &)> canRename;
    std::optional<QUuid> pinnedFirstID;
    std::vector<MemoCanvas> archivedCanvases;
    std::function<bool(const QUuid &)> archiveCanvas;
    std::function<void(const QUuid &)> shareCanvas;
    std::function<bool(const QUuid &)> restoreCanvas;
    std::function<void()> createGoal;
    std::function<void(const QUuid &)> editGoal;
    std::function<void(const QUuid &)> convertToGoal;
    std::function<bool(const QUuid &)> deleteGoal;
    std::function<std::optional<QUuid>()> createSchedule;
    std::set<QUuid> scheduleCanvasIDs;
    std::set<QUuid> diaryCanvasIDs;
    std::set<QUuid> shelfCanvasIDs;
};

// A tab drag in progress: the dragged tab, how far it moved, where it would land, and the
// tab frames it measures against (taken when it started).
struct TabDragState
{
    std::optional<QUuid> draggingID;
    double translation = 0;
    std::optional<int> dropTarget;
    std::map<QUuid, QRectF> frames;
};

// One entry of a tab's context menu.
struct TabMenuEntry
{
    enum class Kind { action, divider, label, note };
    enum class Action { none, editGoal, rename, convertToGoal, share, archive, deleteGoal, deleteCanvas };
    Kind kind = Kind::action;
    Action action = Action::none;
    QString title;
    QString symbol;
    QString identifier;
    QString tooltip;
    bool enabled = true;
    bool destructive = false;
};

// One section of the canvas archive popover.
struct CanvasArchiveSection
{
    QString title;
    QString symbol;
    QString scope;
    std::vector<MemoCanvas> canvases;
};

// A confirmation to ask in an alert before something is deleted.
struct DestructiveConfirmation
{
    QString message;
    QString information;
    QString confirmTitle;
};

// Everything the tab strip decides, without a widget: which tab looks active, how a click,
// a drag, a rename, a deletion, an archive or a restore goes, the menus and the texts. The
// widget paints from it and forwards input to it.
class CanvasTabStripState
{
public:
    // Runs a step later on the main queue (a delay in seconds); tests run it at once or hold it.
    using Later = std::function<void(double seconds, std::function<void()> step)>;

    explicit CanvasTabStripState(Later later, const TabRowVocabulary &vocabulary = TabRowVocabulary::canvas());

    const TabRowVocabulary &vocabulary;
    CanvasTabStripInputs inputs;

    // View state.
    std::optional<QUuid> pressedID;
    std::optional<QUuid> renameCanvasID;
    QString renameDraft;
    std::optional<QUuid> deleteCanvasID;
    bool archivePresented = false;
    TabDragState drag;
    std::map<QUuid, QRectF> tabFrames;

    // --- tabs ---
    const MemoCanvas *canvas(const QUuid &id) const;
    bool isActive(const QUuid &id) const;
    QString name(const MemoCanvas &canvas) const;
    int count(const QUuid &id) const;
    // The kind mark: "calendar" for day and diary canvases, "scope" for goals,
    // "clock.arrow.circlepath" for the past; empty for none.
    QString kindSymbol(const MemoCanvas &canvas) const;
    QString toolTip(const MemoCanvas &canvas) const;
    QString accessibilityLabel(const MemoCanvas &canvas) const;
    QString accessibilityValue(const MemoCanvas &canvas) const;
    QString identifier(const QString &part, const QUuid &id) const;

    // A click on a tab: the selected tab is selected again at once; another one looks
    // active at once and is selected a moment later.
    void click(const QUuid &id);
    // New frames measured in the row; kept only while no drag runs.
    void framesMeasured(const std::map<QUuid, QRectF> &frames);

    // --- dragging ---
    void dragChanged(const QUuid &id, double translation);
    void dragEnded(const QUuid &id, double translation);
    // How far a tab stands aside while another is dragged (the dragged tab follows the
    // pointer).
    double dragOffset(const QUuid &id) const;
    bool canDrag(const QUuid &id) const;

    // --- add menu ---
    struct AddMenu
    {
        bool enabled = false;
        bool goalEnabled = false;
        bool scheduleEnabled = false;
    };
    AddMenu addMenu() const;
    void createCanvas();
    void createGoalCanvas();
    void createScheduleCanvas();
    void openArchive();
    bool hasArchive() const { return static_cast<bool>(inputs.archiveCanvas); }

    // --- archive popover ---
    std::vector<CanvasArchiveSection> archiveSections() const;
    bool canRestore() const { return inputs.canWrite && inputs.restoreCanvas; }
    void restore(const QUuid &id);

    // --- tab menu and popovers ---
    std::vector<TabMenuEntry> menuEntries(const QUuid &id) const;
    void startRename(const QUuid &id);
    bool canSaveRename() const;
    void commitRename();
    // Closing a popover of a tab clears its field only while it still names that tab.
    void renameDismissed(const QUuid &id);
    void deleteDismissed(const QUuid &id);
    // An empty canvas is deleted at once; one with memos opens the delete popover.
    void requestDelete(const QUuid &id);
    int deleteCount(const QUuid &id) const;
    QString deleteQuestion(const QUuid &id) const;
    QString deleteDetail(const QUuid &id) const;
    // "삭제" in the popover: closes it and answers the alert to ask next.
    std::optional<DestructiveConfirmation> confirmDeleteInPopover();
    DestructiveConfirmation goalDeletion(const QUuid &id) const;
    // Archives a tab; true when the archive took it (the widget then plays the puff).
    bool archive(const QUuid &id);

private:
    std::optional<int> dropTarget(const QUuid &id, double translation) const;
    bool isPlain(const MemoCanvas &canvas) const { return !canvas.goalID && !canvas.historyID; }

    Later m_later;
};

} // namespace vossel
