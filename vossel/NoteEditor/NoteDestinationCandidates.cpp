#include "vossel/NoteEditor/NoteDestinationCandidates.h"

#include "VosselCore/Base/UnicodeSearch.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteChecklist.h"

#include <QCoreApplication>

namespace vossel::NoteDestinationCandidates {

std::map<QUuid, QString> canvasNames(const std::vector<MemoCanvas> &canvases)
{
    std::map<QUuid, QString> names;
    for (const MemoCanvas &canvas : canvases)
        names.emplace(canvas.id, canvas.displayName());
    return names;
}

QString folded(const QString &text)
{
    return text::searchFolded(text);
}

QString preview(const QString &body)
{
    const QString head = text::prefixGraphemes(body, previewSourceCharacters);
    QStringList pieces;
    QString piece;
    for (const char32_t c : text::scalars(head)) {
        if (text::isWhiteSpaceScalar(c) || text::isLineBreakScalar(c)) {
            if (!piece.isEmpty())
                pieces << piece;
            piece.clear();
        } else {
            piece += QString::fromUcs4(&c, 1);
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    return text::prefixGraphemes(pieces.join(u' '), previewCharacters);
}

std::vector<NoteDestinationCandidate> make(const std::vector<Note> &notes, const std::map<QUuid, QString> &names)
{
    std::vector<NoteDestinationCandidate> out;
    out.reserve(notes.size());
    for (const Note &note : notes) {
        NoteDestinationCandidate c;
        c.id = note.id;
        c.title = note.displayTitle();
        const auto found = names.find(note.canvasID);
        c.canvasName = found != names.end() ? found->second : MemoCanvas::displayName(QStringLiteral("메모 캔버스"));
        c.preview = preview(note.body);
        c.searchText = folded(c.title + u' ' + c.canvasName + u' ' + c.preview);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<NoteDestinationCandidate> filtered(const QString &query, const std::vector<NoteDestinationCandidate> &candidates)
{
    const QString key = folded(query);
    if (key.isEmpty())
        return candidates;
    std::vector<NoteDestinationCandidate> out;
    for (const NoteDestinationCandidate &c : candidates)
        if (c.searchText.contains(key))
            out.push_back(c);
    return out;
}

} // namespace vossel::NoteDestinationCandidates

namespace vossel {

std::optional<ChecklistTransferRequest> ChecklistTransferRequest::make(const QUuid &itemID, const std::optional<Note> &note,
                                                                       const std::vector<Note> &destinations,
                                                                       const std::vector<MemoCanvas> &canvases)
{
    ChecklistTransferRequest request;
    request.id = QUuid::createUuid();
    if (!note || !note->checklist)
        return std::nullopt;
    const auto &items = *note->checklist;
    const auto item = std::find_if(items.begin(), items.end(), [&](const NoteChecklistItem &i) { return i.id == itemID; });
    if (item == items.end())
        return std::nullopt;
    request.itemID = itemID;
    request.sourceNoteID = note->id;
    request.itemText = text::prefixGraphemes(NoteChecklist::itemText(*item, note->body).trimmed(), maximumItemTextCharacters);
    request.candidates = NoteDestinationCandidates::make(destinations, NoteDestinationCandidates::canvasNames(canvases));
    return request;
}

} // namespace vossel
