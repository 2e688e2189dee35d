#pragma once

#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"

#include <QString>
#include <QUuid>
#include <map>
#include <optional>
#include <vector>

namespace vossel {

// One memo offered as the destination of a merge or of a checklist line's move.
struct NoteDestinationCandidate
{
    QUuid id;
    QString title;
    QString canvasName;
    QString preview;    // the body's start, white space collapsed, at most 160 characters
    QString searchText; // title, canvas name and preview, folded

    friend bool operator==(const NoteDestinationCandidate &, const NoteDestinationCandidate &) = default;
};
using NoteMergeCandidate = NoteDestinationCandidate;
using ChecklistTransferCandidate = NoteDestinationCandidate;

namespace NoteDestinationCandidates {

inline constexpr qsizetype previewSourceCharacters = 512;
inline constexpr qsizetype previewCharacters = 160;

std::map<QUuid, QString> canvasNames(const std::vector<MemoCanvas> &canvases);
// Case, accents and width folded, as both the search texts and the query are.
QString folded(const QString &text);
QString preview(const QString &body);
std::vector<NoteDestinationCandidate> make(const std::vector<Note> &notes, const std::map<QUuid, QString> &canvasNames);
std::vector<NoteDestinationCandidate> filtered(const QString &query, const std::vector<NoteDestinationCandidate> &candidates);

} // namespace NoteDestinationCandidates

// A request to move one checklist line to another memo; a host shows one sheet per id.
struct ChecklistTransferRequest
{
    static constexpr qsizetype maximumItemTextCharacters = 320;

    QUuid id;
    QUuid itemID;
    QUuid sourceNoteID;
    QString itemText;
    std::vector<ChecklistTransferCandidate> candidates;

    // None when the memo is missing or no longer holds the item. `destinations` is the
    // model's transfer list for the memo, in display order.
    static std::optional<ChecklistTransferRequest> make(const QUuid &itemID, const std::optional<Note> &note,
                                                        const std::vector<Note> &destinations,
                                                        const std::vector<MemoCanvas> &canvases);

    friend bool operator==(const ChecklistTransferRequest &, const ChecklistTransferRequest &) = default;
};

} // namespace vossel
