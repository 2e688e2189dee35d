#include "vossel/Canvas/NoteCanvasView.h"

#include "vossel/App/AppModel.h"
#include "vossel/CanvasGeometry/CanvasViewportSessions.h"
#include "vossel/CanvasGeometry/NoteCanvasMetrics.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vossel {

QString NoteCanvasView::PendingDeletion::title() const
{
    if (const auto *one = std::get_if<NoteCase>(&value))
        return one->isBook ? QStringLiteral("이 책을 삭제할까요?") : QStringLiteral("이 메모를 삭제할까요?");
    return QStringLiteral("이 캔버스의 메모를 모두 삭제할까요?");
}

QString NoteCanvasView::PendingDeletion::message() const
{
    if (const auto *one = std::get_if<NoteCase>(&value))
        return one->isBook ? QStringLiteral("책메모와 이 메모의 연결이 로컬 저장소에서 삭제됩니다.")
                           : QStringLiteral("메모 내용과 이 메모의 연결이 로컬 저장소에서 삭제됩니다.");
    const auto &all = std::get<AllCase>(value);
    const auto count = qint64(all.noteIDs.size());
    if (all.bookCount <= 0)
        return QStringLiteral("‘%1’의 메모 %2개와 연결 정보가 영구 삭제됩니다.").arg(all.canvasName).arg(count);
    return QStringLiteral("‘%1’의 메모 %2개(책메모 %3개 포함)가 영구 삭제됩니다. 책장은 남습니다.")
        .arg(all.canvasName)
        .arg(count)
        .arg(qint64(all.bookCount));
}

NoteCanvasView::NoteCanvasView(AppModel &model, QObject *parent) : QObject(parent), m_model(model)
{
    setObjectName(QStringLiteral("note-canvas"));
    m_subscriptions.push_back(m_model.objectWillChange.subscribe([this] { invalidate(); }));
    m_subscriptions.push_back(m_model.canvasSelection.objectWillChange.subscribe([this] { invalidate(); }));
    // The application-wide new-memo request lands on the canvas on screen.
    m_subscriptions.push_back(m_model.canvasNewMemoRequest.subscribe([this](const std::optional<QUuid> &request) {
        if (request)
            QTimer::singleShot(0, this, [this] { createMemoInNextSlot(); });
    }));
}

NoteCanvasView::~NoteCanvasView() = default;

QUuid NoteCanvasView::effectiveCanvasID() const
{
    return canvasID.value_or(m_model.selectedCanvasID());
}

void NoteCanvasView::invalidate()
{
    m_valid = false;
    // Model changes arrive before the value is stored: tell the view on the next turn.
    if (std::exchange(m_notifyQueued, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_notifyQueued = false;
        emit changed();
    });
}

const CanvasScrollViewInputs &NoteCanvasView::inputs()
{
    if (!m_valid) {
        m_inputs = framePass();
        m_valid = true;
    }
    return m_inputs;
}

namespace {

// The board reaches past the farthest card by a screen or two, and never below the default.
QSizeF boardReaching(const std::vector<QRectF> &frames)
{
    double width = 3600, height = 2400;
    for (const QRectF &frame : frames) {
        width = std::max(width, frame.right() + 1200);
        height = std::max(height, frame.bottom() + 800);
    }
    return {std::min(width, NoteCanvasMetrics::boardExtent), std::min(height, NoteCanvasMetrics::boardExtent)};
}

} // namespace

QSizeF NoteCanvasView::boardSize() const
{
    std::vector<QRectF> frames;
    for (const Note &note : m_model.notes())
        if (isLiveOnThisCanvas(note))
            frames.push_back(cardFrame(note));
    return boardReaching(frames);
}

std::vector<Note> NoteCanvasView::notesShown() const
{
    std::vector<Note> shown;
    for (const Note &note : m_model.notes())
        if (isLiveOnThisCanvas(note))
            shown.push_back(note);
    return shown;
}

bool NoteCanvasView::isLiveOnThisCanvas(const Note &note) const
{
    return !note.archivedAt && note.canvasID == effectiveCanvasID();
}

QRectF NoteCanvasView::cardFrame(const Note &note) const
{
    const QPointF origin = note.canvasPosition ? NoteCanvasMetrics::sanitizedPosition(*note.canvasPosition)
                                               : QPointF(NoteCanvasMetrics::cardGap, NoteCanvasMetrics::cardGap);
    SizeEntry &entry = m_sizes[note.id];
    if (entry.size.isEmpty() || entry.updatedAt != note.updatedAt.secondsSince1970
        || entry.titleLength != note.title.size() || entry.bodyLength != note.body.size())
        entry = {note.updatedAt.secondsSince1970, note.title.size(), note.body.size(), NoteCanvasMetrics::cardSize(note)};
    return QRectF(origin, entry.size);
}

CanvasViewport NoteCanvasView::viewportFor(const QUuid &id) const
{
    if (viewportSessions)
        if (const auto saved = viewportSessions->savedViewport(id))
            return *saved;
    return CanvasViewport{QPointF(0, 0), 1.0};
}

CanvasScrollViewInputs NoteCanvasView::framePass()
{
    ++m_framePasses;
    CanvasScrollViewInputs in;
    const QUuid shownID = effectiveCanvasID();
    if (m_shownCanvasID != shownID) {
        m_shownCanvasID = shownID;
        m_initialViewport = viewportFor(shownID);
        ++m_viewportGeneration;
        visibleRect = QRectF();
        zoom = m_initialViewport.zoom;
    }
    in.initialViewport = m_initialViewport;
    in.viewportGeneration = m_viewportGeneration;
    const bool writable = m_model.store != nullptr;
    in.cardMotions = &cardMotions;
    in.selectedCardID = selectedID();
    in.canvasID = effectiveCanvasID();
    in.focusRequest = focusRequest;
    in.archiveDropVisible = writable;
    in.scrollsUnderHeldCard = true;
    // Faces only for the cards on screen and a margin around it; every card keeps its rect.
    const QRectF mounted = visibleRect.isEmpty() ? QRectF() : visibleRect.adjusted(-mountMargin, -mountMargin,
                                                                                   mountMargin, mountMargin);
    for (const Note &note : m_model.notes()) {
        if (!isLiveOnThisCanvas(note))
            continue;
        const QRectF frame = cardFrame(note);
        in.cardRects.push_back(frame);
        if (!mounted.isEmpty() && !mounted.intersects(frame))
            continue;
        CanvasCardFaceRequest request;
        request.note = note;
        request.frame = frame;
        request.canWrite = writable;
        in.cardFaces.push_back(faceCache.face(request));
    }
    in.documentSize = boardReaching(in.cardRects);
    cardMotions.select(in.selectedCardID);

    in.onFaceSelect = [this](const QUuid &id) { selectNote(id, true); };
    in.onViewportActivity = [this, shownID](const QRectF &rect, double z) {
        if (viewportSessions)
            viewportSessions->save(CanvasViewport{rect.topLeft(), z}, shownID);
        const bool remount = !visibleRect.adjusted(-mountMargin / 2, -mountMargin / 2, mountMargin / 2,
                                                   mountMargin / 2)
                                  .contains(rect);
        visibleRect = rect;
        zoom = z;
        if (remount)
            invalidate();
    };
    in.onBlankCanvasClick = [this] { clearSelection(); };
    in.onOpenSelectedNoteWindow = [this] {
        if (const auto id = selectedID(); id && openNoteWindow)
            openNoteWindow(*id);
    };
    in.onDeleteSelectedNote = [this] { deleteSelectedNote(); };
    in.onTypeToCreate = [this] { return createMemoInNextSlot(); };
    in.cardPressed = [this](const QUuid &id, bool shift, int eventNumber) { selectCard(id, true, shift, eventNumber); };
    if (writable) {
        in.onCreateNote = [this](QPointF point) { createNoteAt(point); };
        in.onDeleteNote = [this](const QUuid &id) { requestDeletion(id); };
        in.applyDropInPlace = [this](const QUuid &id, QPointF origin) { applyDropInPlace(id, origin); };
    }
    installCardInteractions(in);
    return in;
}

// --- selection ---

std::optional<QUuid> NoteCanvasView::selectedID() const
{
    return m_model.canvasSelection.id();
}

void NoteCanvasView::selectCard(const QUuid &id, bool selectingGoal, bool shift, int eventNumber)
{
    if (shift)
        toggleGroupMembership(id, eventNumber, selectingGoal);
    else
        selectNote(id, selectingGoal);
}

void NoteCanvasView::selectNote(const QUuid &id, bool selectingGoal)
{
    m_model.selectLiveNote(id, selectingGoal);
}

void NoteCanvasView::toggleGroupMembership(const QUuid &id, int eventNumber, bool selectingGoal)
{
    const CanvasCardMotionStore::GroupToggle toggle{eventNumber, id};
    if (cardMotions.lastGroupToggle == toggle)
        return;
    cardMotions.lastGroupToggle = toggle;
    const auto note = m_model.note(id);
    if (!note || !isLiveOnThisCanvas(*note))
        return;
    std::set<QUuid> group = cardMotions.group();
    const auto selected = selectedID();
    if (group.empty() && selected && *selected != id) {
        // The card selected before the first Shift-click becomes the group's first member.
        if (const auto previous = m_model.note(*selected); previous && isLiveOnThisCanvas(*previous))
            group.insert(*selected);
    }
    if (group.erase(id)) {
        if (group.size() > 1) {
            cardMotions.setGroup(group);
            if (selected && group.count(*selected))
                return;
            for (const Note &shown : notesShown()) {
                if (group.count(shown.id)) {
                    selectNote(shown.id, false);
                    return;
                }
            }
            return;
        }
        cardMotions.setGroup({});
        if (group.empty())
            clearSelection();
        else
            selectNote(*group.begin(), false);
        return;
    }
    group.insert(id);
    cardMotions.setGroup(group.size() >= 2 ? group : std::set<QUuid>{});
    selectNote(id, selectingGoal);
}

void NoteCanvasView::clearSelection()
{
    cardMotions.setGroup({});
    m_model.canvasSelection.select(std::nullopt);
}

// --- creating ---

std::optional<QRectF> NoteCanvasView::nextSlotRect() const
{
    if (!m_model.store || inlineEditingID)
        return std::nullopt;
    // The main canvas shows a slot only for an arrow key's move into empty space.
    if (notesShown().empty() || selectedID())
        return std::nullopt;
    return arrowSlot;
}

QPointF NoteCanvasView::nextMemoSlot() const
{
    return NoteCanvasMetrics::nextFreePosition(notesShown(), selectedID(), {}, NoteCanvasMetrics::newMemoSize);
}

std::optional<QUuid> NoteCanvasView::createMemo(QPointF origin)
{
    const auto note = m_model.createMemo(origin, false, false);
    if (!note)
        return std::nullopt;
    m_model.canvasSelection.select(note->id);
    inlineEditRequestID = note->id;
    focusRequest = CanvasFocusRequest{QUuid::createUuid(), note->id, CanvasFocusPosition::revealIfOutside};
    return note->id;
}

bool NoteCanvasView::createMemoInNextSlot()
{
    if (!m_model.store || inlineEditingID)
        return false;
    QPointF point;
    if (!selectedID() && arrowSlot)
        point = std::exchange(arrowSlot, std::nullopt)->topLeft();
    else
        point = nextMemoSlot();
    return createMemo(point).has_value();
}

void NoteCanvasView::createNoteAt(QPointF point)
{
    if (inlineEditingID)
        return;
    if (const auto slot = nextSlotRect(); slot && slot->contains(point)) {
        createMemoInNextSlot();
        return;
    }
    // The click lands 7 screen pixels inside the new card.
    const double z = std::isnan(zoom) ? 0.05 : std::max(zoom, 0.05);
    const double d = 7 / z;
    createMemo(point - QPointF(d, d));
}

// --- card commands ---

void NoteCanvasView::requestDeletion(const QUuid &id)
{
    const auto note = m_model.note(id);
    if (!note)
        return;
    deletionCandidate = PendingDeletion{PendingDeletion::NoteCase{*note, cardFrame(*note), false}};
    if (confirmDeletion)
        confirmDeletion(*deletionCandidate);
}

void NoteCanvasView::requestDeleteAll()
{
    if (!m_model.store)
        return;
    PendingDeletion::AllCase all;
    all.canvasID = effectiveCanvasID();
    all.canvasName = QStringLiteral("캔버스");
    for (const MemoCanvas &canvas : m_model.canvases())
        if (canvas.id == all.canvasID)
            all.canvasName = canvas.name;
    for (const Note &note : m_model.notes())
        if (!note.archivedAt && note.canvasID == all.canvasID)
            all.noteIDs.push_back(note.id);
    if (all.noteIDs.empty())
        return;
    deletionCandidate = PendingDeletion{all};
    if (confirmDeletion)
        confirmDeletion(*deletionCandidate);
}

void NoteCanvasView::performDeletion(const PendingDeletion &deletion)
{
    if (const auto *one = std::get_if<PendingDeletion::NoteCase>(&deletion.value))
        m_model.deleteNote(one->note.id);
    else
        for (const QUuid &id : std::get<PendingDeletion::AllCase>(deletion.value).noteIDs)
            if (m_model.note(id))
                m_model.deleteNote(id);
    deletionCandidate.reset();
}

void NoteCanvasView::deleteSelectedNote()
{
    if (const auto id = selectedID())
        requestDeletion(*id);
}

void NoteCanvasView::applyDropInPlace(const QUuid &id, QPointF origin)
{
    if (!m_model.store)
        return;
    const auto group = cardMotions.group();
    const auto note = m_model.note(id);
    if (!note)
        return;
    const QPointF delta = origin - cardFrame(*note).topLeft();
    if (group.count(id)) {
        std::map<QUuid, NoteCanvasPosition> moves;
        for (const QUuid &member : group)
            if (const auto other = m_model.note(member)) {
                const QPointF p = cardFrame(*other).topLeft() + delta;
                moves[member] = {std::max(0.0, p.x()), std::max(0.0, p.y())};
            }
        m_model.moveNotes(moves);
    } else {
        m_model.moveNote(id, {std::max(0.0, origin.x()), std::max(0.0, origin.y())});
    }
}

// --- sort orders and the free layout ---

void NoteCanvasView::moveViewport(const CanvasViewport &viewport)
{
    m_shownCanvasID = effectiveCanvasID();
    m_initialViewport = viewport;
    ++m_viewportGeneration;
    invalidate();
}

void NoteCanvasView::applySortOrder(NoteCanvasSortOrder order)
{
    if (!m_model.store)
        return;
    const QUuid id = effectiveCanvasID();
    if (auto snapshot = freeLayoutSnapshots.find(id); snapshot != freeLayoutSnapshots.end()) {
        snapshot->second.order = order;
    } else if (!sortEntries.count(id)) {
        FreeLayoutSnapshot record;
        record.order = order;
        for (const Note &note : notesShown())
            if (note.canvasPosition)
                record.notes[note.id] = *note.canvasPosition;
        if (!visibleRect.isEmpty())
            record.viewport = CanvasViewport{visibleRect.topLeft(), zoom};
        freeLayoutSnapshots[id] = std::move(record);
    }
    arrangeCanvas(order, true);
}

void NoteCanvasView::arrangeCanvas(NoteCanvasSortOrder order, bool asUserChoice)
{
    if (!m_model.store)
        return;
    const QSizeF board = boardSize();
    const auto layout =
        NoteCanvasMetrics::sortedLayout(notesShown(), order, {}, {}, {}, board.width(), board.height());
    if (!layout.notePositions.empty())
        m_model.moveNotes(layout.notePositions);
    sortEntries[effectiveCanvasID()] = order;
    // A choice of the user brings the first slot into view.
    if (asUserChoice)
        moveViewport(CanvasViewport{QPointF(0, 0), zoom});
}

void NoteCanvasView::restoreFreeLayout()
{
    const QUuid id = effectiveCanvasID();
    sortEntries.erase(id);
    const auto found = freeLayoutSnapshots.find(id);
    if (found == freeLayoutSnapshots.end())
        return;
    const FreeLayoutSnapshot snapshot = std::move(found->second);
    freeLayoutSnapshots.erase(found);
    std::map<QUuid, NoteCanvasPosition> back;
    for (const auto &[noteID, position] : snapshot.notes)
        if (m_model.note(noteID))
            back[noteID] = position;
    if (back.empty())
        return;
    m_model.moveNotes(back);
    moveViewport(snapshot.viewport.value_or(CanvasViewport{QPointF(0, 0), zoom}));
}

} // namespace vossel
