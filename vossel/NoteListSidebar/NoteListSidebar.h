#pragma once

#include "vossel/App/ModelClock.h"
#include "vossel/App/NoteMatchingWorker.h"
#include "vossel/App/Published.h"
#include "vossel/NoteListSidebar/NoteSidebarSnapshot.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class QLabel;
class QVBoxLayout;

namespace vossel {

class AppModel;
class SidebarAIInbox;
class SidebarArchiveBody;
struct SidebarAIInboxSuggestion;
class SidebarBrandView;
class SidebarDestinationRow;
class SidebarMemoList;
class SidebarTagListView;
class VosselCapsulePicker;
struct Note;

// The sidebar's search field: its query includes the syllable an input method is still
// composing, so a half-typed Hangul word searches already.
class SidebarSearchLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // The text with the composing syllable at the cursor.
    QString query() const;

signals:
    void queryChanged(const QString &query);
    void escapePressed();

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_preedit;
};

// The destination a press asks for, applied 30 ms later unless a newer press comes.
struct SidebarPress
{
    enum class Kind { tag, archive } kind = Kind::tag;
    QString label;
    friend bool operator==(const SidebarPress &, const SidebarPress &) = default;
};

// The library window's left column: header, AI inbox, the memo body (search, memo list,
// tags) or the archive body, and the footer. It draws one snapshot of the model, rebuilt
// once per event-loop turn after the model published a change; children repaint only when
// the parts they show changed.
class NoteListSidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr double navigationDelay = 0.03;
    static constexpr double searchDelay = 0.15;

    NoteListSidebar(AppModel &model, std::shared_ptr<ModelClock> clock, const NoteSidebarNeighbours &neighbours = {},
                    QWidget *parent = nullptr);
    ~NoteListSidebar() override;

    // The library window's hooks: select the memo and open its window; show its card.
    std::function<void(const QUuid &)> onEdit;
    std::function<void(const QUuid &)> onReveal;
    // Gives keyboard focus back to the canvas (after clearing the search).
    std::function<void()> focusCanvas;
    std::function<void()> openSettings;
    std::function<void()> openArchiveIndex;
    // The AI inbox's suggestions and what opening one does (the inbox controller's).
    std::function<std::vector<SidebarAIInboxSuggestion>()> inboxSuggestions;
    std::function<void(const SidebarAIInboxSuggestion &)> openInboxSuggestion;

    const NoteSidebarSnapshot &snapshot() const { return m_snapshot; }
    // Builds a new snapshot now and applies it when it differs (normally once per turn).
    void refreshSnapshot();
    int snapshotApplyCount() const { return m_snapshotApplies; }

    const std::optional<std::set<QUuid>> &matches() const { return m_matches; }
    const QString &settledQuery() const { return m_settledQuery; }
    std::optional<SidebarPress> pressedDestination() const { return m_pressed; }
    bool tagsExpanded() const { return m_tagsExpanded; }
    void setTagsExpanded(bool expanded);
    // The query typed; searching starts 150 ms after the last change.
    void setQuery(const QString &query);
    void clearSearch();
    void press(const SidebarPress &press);
    // Matching passes started (one per settled query).
    int matchingPasses() const { return m_matchingPasses; }
    // Waits for running matching passes and delivers them (tests).
    void waitForMatching();

    SidebarMemoList *memoList() const { return m_memoList; }
    SidebarTagListView *tagList() const { return m_tagList; }
    SidebarSearchLineEdit *searchField() const { return m_search; }

    // The narrowed tag list for a search text: entries whose label or a member matches.
    static SidebarTagList narrowedTags(const SidebarTagList &list, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleSnapshot();
    void applySnapshot();
    void refreshSearch();
    void applyChildren();
    std::optional<QString> displayedSelectedTag() const;
    std::shared_ptr<const std::vector<Note>> sharedNotes();

    AppModel &m_model;
    std::shared_ptr<ModelClock> m_clock;
    NoteSidebarNeighbours m_neighbours;
    Cancellable m_subscription;
    bool m_snapshotPending = false;
    NoteSidebarSnapshot m_snapshot;
    int m_snapshotApplies = 0;

    QString m_query;
    std::optional<std::set<QUuid>> m_matches;
    QString m_settledQuery;
    std::optional<std::vector<SidebarMemoRow>> m_settledRows;
    std::optional<SidebarTagList> m_settledTags;
    std::unique_ptr<ModelTask> m_searchTask;
    quint64 m_searchGeneration = 0;
    int m_matchingPasses = 0;
    NoteMatchingWorker m_worker;
    std::shared_ptr<const std::vector<Note>> m_notes;
    // The folded search index, touched only by the worker's jobs (one at a time).
    struct IndexCache
    {
        quint64 revision = ~quint64(0);
        std::shared_ptr<const class SidebarSearchIndex> index;
    };
    std::shared_ptr<IndexCache> m_indexCache = std::make_shared<IndexCache>();
    quint64 m_notesRevision = ~quint64(0);

    bool m_tagsExpanded = true;
    std::optional<SidebarPress> m_pressed;
    std::unique_ptr<ModelTask> m_navigationTask;

    SidebarBrandView *m_brand;
    SidebarAIInbox *m_inbox;
    QWidget *m_memoBody;
    QLabel *m_memoTitle;
    QLabel *m_memoCount;
    SidebarSearchLineEdit *m_search;
    QWidget *m_searchClear;
    SidebarMemoList *m_memoList;
    QWidget *m_tagToggle;
    QLabel *m_tagCount;
    QWidget *m_chevron;
    VosselCapsulePicker *m_scopePicker;
    SidebarTagListView *m_tagList;
    SidebarArchiveBody *m_archiveBody;
    SidebarDestinationRow *m_archiveRow;
    QVBoxLayout *m_archiveRowSlotTop;
    QVBoxLayout *m_archiveRowSlotFooter;
};

} // namespace vossel
