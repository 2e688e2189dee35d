#pragma once

#include "vossel/NoteEditor/NoteDestinationCandidates.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QStackedLayout;

namespace vossel {

// The two sheets that choose another memo: merging this memo into it, or moving one
// checklist line to its end. They differ only in texts, identifiers and the operation.
struct NoteDestinationPickerKind
{
    QString title, emptyTitle, explanation, confirm, success, fallbackFailure;
    QString sheetID, searchID, rowPrefix, loadMoreID, confirmID, successID, emptyID;

    static NoteDestinationPickerKind merge();
    static NoteDestinationPickerKind transfer();
};

// The sheet's state: query, selection, the listed window of matches, failure and success.
class NoteDestinationPickerState
{
public:
    static constexpr int pageSize = 40;

    explicit NoteDestinationPickerState(std::vector<NoteDestinationCandidate> candidates);

    void setQuery(const QString &query);
    void select(const QUuid &id);
    void showMore();
    std::vector<NoteDestinationCandidate> filtered() const;
    std::vector<NoteDestinationCandidate> listed() const;
    bool hasMore() const;
    // Runs the operation for the selection; on false the model's sentence, read after it
    // ran, or the fallback becomes the failure.
    void confirm(const std::function<bool(const QUuid &)> &operation,
                 const std::function<std::optional<QString>()> &actionError, const QString &fallback);

    const std::vector<NoteDestinationCandidate> &candidates() const { return m_candidates; }
    const QString &query() const { return m_query; }
    const std::optional<QUuid> &selectedID() const { return m_selectedID; }
    int visibleLimit() const { return m_visibleLimit; }
    const std::optional<QString> &failure() const { return m_failure; }
    bool succeeded() const { return m_succeeded; }

private:
    std::vector<NoteDestinationCandidate> m_candidates;
    QString m_query;
    std::optional<QUuid> m_selectedID;
    int m_visibleLimit = pageSize;
    std::optional<QString> m_failure;
    bool m_succeeded = false;
};

class NoteDestinationPicker : public QDialog
{
public:
    struct Operation
    {
        // The memos whose editors must commit their composition first, in order.
        std::function<std::vector<QUuid>(const QUuid &destination)> snapshotNotes;
        std::function<bool(const QUuid &destination)> perform;
        std::function<std::optional<QString>()> actionError;
    };

    NoteDestinationPicker(NoteDestinationPickerKind kind, QString secondLine,
                          std::vector<NoteDestinationCandidate> candidates, Operation operation, QWidget *parent = nullptr);

    // For a merge request: the source's title (empty when gone) and the model's merge list.
    static NoteDestinationPicker *forMerge(const QUuid &sourceNoteID, const QString &sourceTitle,
                                           const std::vector<Note> &mergeCandidates, const std::vector<MemoCanvas> &canvases,
                                           std::function<bool(const QUuid &source, const QUuid &destination)> mergeNotes,
                                           std::function<std::optional<QString>()> actionError, QWidget *parent = nullptr);
    static NoteDestinationPicker *forTransfer(const ChecklistTransferRequest &request,
                                              std::function<bool(const QUuid &item, const QUuid &source,
                                                                 const QUuid &destination)> moveChecklistItem,
                                              std::function<std::optional<QString>()> actionError,
                                              QWidget *parent = nullptr);

    NoteDestinationPickerState &state() { return m_state; }
    // Schedules the automatic close after success (tests give their own clock).
    std::function<void(int milliseconds, std::function<void()>)> schedule;
    static constexpr int closeDelayMilliseconds = 550;

    void confirm();
    void render();

private:
    NoteDestinationPickerKind m_kind;
    NoteDestinationPickerState m_state;
    Operation m_operation;
    QPushButton *m_close;
    QPushButton *m_confirm;
    QLineEdit *m_search;
    QVBoxLayout *m_rows;
    QLabel *m_failure;
    QStackedLayout *m_bodies;
    QWidget *m_list;
    QWidget *m_success;
    QWidget *m_empty;
};

} // namespace vossel
