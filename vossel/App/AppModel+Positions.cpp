#include "vossel/App/AppModel.h"

#include <algorithm>
#include <cmath>

namespace vossel {

AppModelPositions::AppModelPositions() = default;
AppModelPositions::~AppModelPositions() = default;

void AppModelPositions::storePlacement(const QUuid &id, const std::function<void(Note &)> &write)
{
    AppModel &m = model();
    const bool heldBack = m.dirtyIDs.contains(id) && m.lastInput.contains(id) && m.remainingTypingPause(id) > 0;
    m.changeNotes([&](NoteList &notes) {
        if (const auto index = notes.indexOf(id)) {
            Note copy = notes[*index];
            write(copy);
            notes.replace(*index, std::move(copy));
        }
    });
    ++m.canvasLayoutGeneration;
    m.dirtyIDs.insert(id);
    sendContentChangeNotice();
    if (!heldBack)
        m.saveNote(id);
}

void AppModelPositions::moveNote(const QUuid &id, const NoteCanvasPosition &position)
{
    assertMainThread();
    AppModel &m = model();
    if (!position.isValid())
        return;
    const auto &notes = m.notes();
    const auto found = notes.find(id);
    if (found == notes.end())
        return;
    if (found->canvasPosition && found->canvasPosition->x == position.x && found->canvasPosition->y == position.y)
        return;
    if (found->secureCard) {
        Note copy = *found;
        copy.canvasPosition = position;
        if (m.neighbours->saveSecureCardNote(*found, copy))
            ++m.canvasLayoutGeneration;
        return;
    }
    storePlacement(id, [&](Note &n) { n.canvasPosition = position; });
}

void AppModelPositions::moveNotes(const std::map<QUuid, NoteCanvasPosition> &positions)
{
    if (positions.empty())
        return;
    ContentBatch batch(*this);
    for (const auto &[id, position] : positions)
        moveNote(id, position);
}

void AppModelPositions::setCanvasWidth(double width, const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (!std::isfinite(width))
        return;
    const auto &notes = m.notes();
    const auto found = notes.find(noteID);
    if (found == notes.end())
        return;
    const double clamped = std::clamp(width, Note::canvasWidthRange.lowerBound, Note::canvasWidthRange.upperBound);
    const double defaultWidth =
        m.knownVideos().contains(noteID) || found->isVideoFile() ? videoCardWidth : cardWidth;
    const std::optional<double> value = clamped == defaultWidth ? std::nullopt : std::optional(clamped);
    if (found->canvasWidth == value)
        return;
    if (found->secureCard) {
        Note copy = *found;
        copy.canvasWidth = value;
        if (m.neighbours->saveSecureCardNote(*found, copy))
            ++m.canvasLayoutGeneration;
        return;
    }
    storePlacement(noteID, [&](Note &n) { n.canvasWidth = value; });
}

void AppModelPositions::setCanvasHeight(const std::optional<double> &height, const QUuid &noteID)
{
    assertMainThread();
    AppModel &m = model();
    if (height && !std::isfinite(*height))
        return;
    const auto &notes = m.notes();
    const auto found = notes.find(noteID);
    // A secure card keeps its height: its save carries position and width only.
    if (found == notes.end() || found->secureCard)
        return;
    const std::optional<double> value =
        height ? std::optional(std::clamp(*height, Note::canvasHeightRange.lowerBound, Note::canvasHeightRange.upperBound))
               : std::nullopt;
    if (found->canvasHeight == value)
        return;
    storePlacement(noteID, [&](Note &n) { n.canvasHeight = value; });
}

bool AppModelPositions::commitCardDrag(const QUuid &id, const NoteCanvasPosition &position)
{
    assertMainThread();
    AppModel &m = model();
    const std::optional<Note> note = m.note(id);
    if (position.isValid() && note && note->canvasPosition && note->canvasPosition->x == position.x
        && note->canvasPosition->y == position.y)
        return true;
    if (contentNotificationDepth == 0 && position.isValid() && !contentNotificationPending && !m.dirtyIDs.contains(id)
        && !m.pendingContent.contains(id) && note && !note->secureCard) {
        {
            ContentBatch batch(*this);
            batch.keepChangeOwed();
            moveNote(id, position);
        }
        if (!m.dirtyIDs.contains(id) && !m.saveErrors.contains(id)) {
            contentNotificationPending = false;
            return true;
        }
        publishOwedContentChange();
        return false;
    }
    moveNote(id, position);
    return false;
}

} // namespace vossel
