#pragma once

#include "VosselCore/Base/RawEnum.h"
#include "VosselCore/Note/Note.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/Canvas/CanvasSelectionState.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

// Where the New Memo command puts a memo when the canvas is shown.
enum class CanvasNewMemoDestination { card, window };

template<>
inline constexpr auto rawValueTable<CanvasNewMemoDestination> = std::to_array<RawCase<CanvasNewMemoDestination>>({
    {CanvasNewMemoDestination::card, u"card"},
    {CanvasNewMemoDestination::window, u"window"},
});

// Asks a canvas to start typing inside a memo's card; a fresh id per request.
struct CanvasInlineEditRequest
{
    QUuid id;
    QUuid noteID;
    friend bool operator==(const CanvasInlineEditRequest &, const CanvasInlineEditRequest &) = default;
};

// The open book canvas over the main window: its card selection and its typing request.
struct BookCanvasPresentation
{
    QUuid bookNoteID;
    CanvasSelectionState selection;
    std::optional<CanvasInlineEditRequest> writingRequest;
};

// Making new memos: the New Memo command, creation on the selected or an archived canvas,
// memos born linked to a goal, a past planet or the birth, and the request to start typing
// in a card. Every creation writes the whole memo first; memory follows the store.
class AppModelCreation : public virtual AppModelFeature
{
public:
    static inline const QString newMemoDestinationKey = QStringLiteral("Wembi.canvas.newMemoDestination");
    static inline const QString newMemoFailureLead = QStringLiteral("새 메모를 저장하지 못했어요. ");
    static inline const QString archivedCanvasMissingText = QStringLiteral("새 메모를 만들 캔버스를 찾을 수 없어요.");
    static inline const QString goalMemoFailureLead = QStringLiteral("목표에 연결할 새 메모를 저장하지 못했어요. ");
    static inline const QString pastPlanetMemoFailureLead =
        QStringLiteral("과거 행성에 연결할 새 메모를 저장하지 못했어요. ");
    static inline const QString birthMemoFailureLead = QStringLiteral("탄생에 연결할 새 메모를 저장하지 못했어요. ");
    // The card every new memo placed by the model asks room for.
    static constexpr QSizeF newCardSize{240, 116};

    // A fresh token whenever the canvas on screen should make a card itself.
    Published<std::optional<QUuid>> canvasNewMemoRequest{&objectWillChange};
    Published<std::optional<CanvasInlineEditRequest>> canvasWritingRequest{&objectWillChange};
    std::optional<BookCanvasPresentation> bookCanvasPresentation;

    void newMemoFromCommand();
    // A new memo on the selected canvas (made shown first), at `point` when the point is
    // valid; none when the store refused it.
    std::optional<Note> createMemo(const std::optional<QPointF> &point, bool openingWindow, bool withCalendarEntry);
    // A new memo on a canvas that lies in the archive.
    std::optional<Note> createNewMemo(const QUuid &canvasID, bool openingWindow);
    std::optional<QUuid> createMemoLinkedToGoal(const QUuid &goalID, bool addingCalendarEntry, bool focusingInPlace);
    std::optional<QUuid> createMemoLinkedToPastPlanet(const QUuid &historyID);
    std::optional<QUuid> createMemoLinkedToBirth();
    void beginCanvasWriting(const QUuid &noteID);

    // The in-memory steps after a new memo was stored.
    void publishNewNote(const Note &note);

protected:
    AppModelCreation();
    ~AppModelCreation();

private:
    // An empty memo of the creation table.
    Note makeNewNote(const QUuid &canvasID, Date createdAt, const std::optional<NoteCanvasPosition> &position) const;
    // The time stamp of a new memo on a canvas: the diet view's day at the current time.
    Date creationTime(const QUuid &canvasID) const;
    // Hands a stored new-memo entry to the calendar.
    void publishNewMemoEvents(const Note &note, const std::vector<NoteScheduleEvent> &events);
};

} // namespace vossel
