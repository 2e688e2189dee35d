#include "vossel/Canvas/NoteCanvasView.h"

#include "VosselCore/Ink/CanvasInkStore.h"

#include "vossel/App/AppModel.h"
#include "vossel/Canvas/AppModelNewMemoHost.h"
#include "vossel/Canvas/CanvasNotifications.h"
#include "vossel/Canvas/CanvasServiceHooks.h"
#include "vossel/CanvasControls/CanvasCardContextMenu.h"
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
    installCanvasServiceHooks(m_model);
    installDefaultHooks();
    connect(&CanvasNotifications::center(), &CanvasNotifications::canvasWillHide, this,
            [this](const QUuid &id) { canvasWillHide(id); });
    QTimer::singleShot(0, this, [this] { runChangeHandlers(); });
    m_subscriptions.push_back(m_model.objectWillChange.subscribe([this] { invalidate(); }));
    m_subscriptions.push_back(m_model.canvasSelection.objectWillChange.subscribe([this] { invalidate(); }));
    // The application-wide new-memo request lands on the canvas on screen.
    m_subscriptions.push_back(m_model.canvasNewMemoRequest.subscribe([this](const std::optional<QUuid> &request) {
        if (request)
            QTimer::singleShot(0, this, [this] {
                endInlineEditing();
                createMemoInNextSlot();
            });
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
        runChangeHandlers();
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
QSizeF boardReaching(QSizeF size, const QRectF &frame)
{
    return {std::min(std::max(size.width(), frame.right() + 1200), NoteCanvasMetrics::boardExtent),
            std::min(std::max(size.height(), frame.bottom() + 800), NoteCanvasMetrics::boardExtent)};
}

constexpr QSizeF defaultBoard{3600, 2400};

} // namespace

NoteCanvasMetrics::BoardContext NoteCanvasView::boardContext() const
{
    NoteCanvasMetrics::BoardContext context;
    NoteCanvasMetrics::IDSet videos;
    for (const auto &[id, video] : m_model.knownVideos())
        videos.insert(videos.end(), id);
    context.videoIDs = std::move(videos);
    for (const auto &[id, message] : m_model.saveErrors)
        context.saveErrorIDs.insert(context.saveErrorIDs.end(), id);
    context.dietNoteIDs = cardState.dietNoteIDs;
    context.secureCardSizes = secureCardSizes;
    return context;
}

const NoteCanvasView::Board &NoteCanvasView::board()
{
    const QUuid shown = effectiveCanvasID();
    const auto &notes = m_model.notes();
    auto sameKeys = [](const std::set<QUuid> &ids, const auto &map) {
        if (ids.size() != map.size())
            return false;
        auto it = ids.begin();
        for (const auto &entry : map)
            if (*it++ != entry.first)
                return false;
        return true;
    };
    if (m_board.valid && m_board.notesRevision == m_model.browserNotesRevision && m_board.canvasID == shown
        && sameKeys(m_board.videoIDs, m_model.knownVideos()) && sameKeys(m_board.saveErrorIDs, m_model.saveErrors)
        && m_board.dietNoteIDs == cardState.dietNoteIDs && m_board.secureSizes == secureCardSizes)
        return m_board;
    ++m_boardBuilds;
    Board next;
    next.valid = true;
    next.notesRevision = m_model.browserNotesRevision;
    next.canvasID = shown;
    const auto context = boardContext();
    next.videoIDs = *context.videoIDs;
    next.saveErrorIDs = context.saveErrorIDs;
    next.dietNoteIDs = cardState.dietNoteIDs;
    next.secureSizes = secureCardSizes;
    next.documentSize = defaultBoard;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Note &note = notes[i];
        if (!isLiveOnThisCanvas(note))
            continue;
        const QRectF frame = cardFrame(note);
        next.order.emplace(note.id, next.rects.size());
        next.noteIndexes.push_back(i);
        next.rects.push_back(frame);
        next.frames.emplace(note.id, frame);
        next.documentSize = boardReaching(next.documentSize, frame);
    }
    m_grid.reset(next.rects);
    m_board = std::move(next);
    return m_board;
}

QSizeF NoteCanvasView::boardSize() const
{
    if (m_board.valid && m_board.notesRevision == m_model.browserNotesRevision && m_board.canvasID == effectiveCanvasID())
        return m_board.documentSize;
    QSizeF size = defaultBoard;
    for (const Note &note : m_model.notes())
        if (isLiveOnThisCanvas(note))
            size = boardReaching(size, cardFrame(note));
    return size;
}

bool NoteCanvasView::hasCardsShown() const
{
    if (m_board.valid && m_board.notesRevision == m_model.browserNotesRevision && m_board.canvasID == effectiveCanvasID())
        return !m_board.rects.empty();
    const auto &notes = m_model.notes();
    return std::any_of(notes.begin(), notes.end(), [this](const Note &note) { return isLiveOnThisCanvas(note); });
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
    // Books stand on their shelves, never as cards.
    return !note.archivedAt && note.canvasID == effectiveCanvasID() && isInDietDay(note)
        && (m_model.shelfByNote.empty() || !m_model.shelfByNote.count(note.id));
}

QRectF NoteCanvasView::cardFrame(const Note &note) const
{
    const QPointF origin = note.canvasPosition ? NoteCanvasMetrics::sanitizedPosition(*note.canvasPosition)
                                               : QPointF(NoteCanvasMetrics::cardGap, NoteCanvasMetrics::cardGap);
    return QRectF(origin, estimatedCardSize(note));
}

double NoteCanvasView::mountMarginAt(double z)
{
    return mountMargin / (std::isfinite(z) ? std::clamp(z, 0.3, 1.0) : 1.0);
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
        // What the view showed belongs to the canvas left; a first canvas keeps what the
        // host reported before the first pass.
        if (m_shownCanvasID)
            visibleRect = QRectF();
        m_shownCanvasID = shownID;
        m_initialViewport = viewportFor(shownID);
        ++m_viewportGeneration;
        if (visibleRect.isEmpty())
            zoom = m_initialViewport.zoom;
    }
    in.initialViewport = m_initialViewport;
    in.viewportGeneration = m_viewportGeneration;
    const bool writable = m_model.store != nullptr;
    in.cardMotions = &cardMotions;
    in.selectedCardID = selectedID();
    in.canvasID = shownID;
    in.focusRequest = focusRequest;
    in.archiveDropVisible = writable;
    in.scrollsUnderHeldCard = true;

    const Board &cards = board();
    in.cardRects = cards.rects;
    in.documentSize = cards.documentSize;
    in.regionRevision = m_boardBuilds;
    // Faces only for the cards on screen and a margin around it (all of them before the view
    // reported where it looks); the grid answers in card order.
    const auto &notes = m_model.notes();
    auto addFace = [&](std::size_t index) {
        CanvasCardFaceRequest request;
        request.note = notes[cards.noteIndexes[index]];
        request.frame = cards.rects[index];
        request.canWrite = writable;
        in.cardFaces.push_back(faceCache.face(request));
    };
    {
        // Before the view reports where it looks, the canvas opens at its initial viewport.
        const double z = std::isfinite(zoom) ? std::clamp(zoom, 0.3, 1.0) : 1.0;
        const QRectF seen = visibleRect.isEmpty()
            ? QRectF(m_initialViewport.origin, QSizeF(readerSize.width() / z, readerSize.height() / z))
            : visibleRect;
        const double margin = mountMarginAt(zoom);
        m_grid.query(seen.adjusted(-margin, -margin, margin, margin), cards.rects, m_hits);
        in.cardFaces.reserve(m_hits.size());
        for (std::size_t i : m_hits)
            addFace(i);
    }
    cardMotions.select(in.selectedCardID);

    in.onFaceSelect = [this](const QUuid &id) { selectNote(id, true); };
    in.onViewportActivity = [this, shownID](const QRectF &rect, double z) {
        if (viewportSessions)
            viewportSessions->save(CanvasViewport{rect.topLeft(), z}, shownID);
        const double half = mountMarginAt(z) / 2;
        const bool remount = !visibleRect.adjusted(-half, -half, half, half).contains(rect);
        visibleRect = rect;
        zoom = z;
        if (remount)
            invalidate();
    };
    in.onBlankCanvasClick = [this] { blankCanvasClick(); };
    in.onNoteTitleDoubleClick = [this](const QUuid &id) { noteTitleDoubleClick(id); };
    in.onOpenSelectedNoteWindow = [this] { openSelectedNoteWindow(); };
    in.onDeleteSelectedNote = [this] { deleteSelectedNote(); };
    in.onTypeToCreate = [this] { return createMemoInNextSlot(); };
    in.cardPressed = [this](const QUuid &id, bool shift, int eventNumber) { selectCard(id, true, shift, eventNumber); };
    in.onEndInlineEditing = [this] { endInlineEditing(); };
    in.onArchiveSelectedNote = [this] { archiveSelectedNote(); };
    in.onMoveSelection = [this](CanvasArrow arrow) { return moveSelectionToward(arrow); };
    in.selectedNoteTextForCopy = [this] { return selectedNoteTextForCopy(); };
    in.onToggleChecklist = [this](const QUuid &id, int offset) { return toggleChecklist(id, offset); };
    in.cardTitle = [this](const QUuid &id) { return cardTitle(id); };
    in.cardMenuActions = [this] { return cardMenuActions(cardPositions(), boardSize()); };
    in.buildCardMenu = [this](const QUuid &id, QWidget *parent) -> QMenu * {
        return new CanvasCardContextMenu(id, cardMenuActions(cardPositions(), boardSize()), parent);
    };
    in.onFaceCalendarAction = [this](const QUuid &id) { faceCalendarAction(id); };
    in.onFooterAction = [this](const QUuid &id, CanvasCardFooterAction action) { footerAction(id, action); };
    in.onSecureCardKey = [this](const QUuid &id, bool settings) { secureCardKey(id, settings); };
    in.nextSlotMarker = shownNextSlot;
    in.slidesToNextSlot = slidesToNextSlot;
    if (writable) {
        in.onLinkNotes = [this](const QUuid &source, const QUuid &target) { return linkNotes(source, target); };
        in.onCreateNote = [this](QPointF point) { createNoteAt(point); };
        in.onDeleteNote = [this](const QUuid &id) { requestDeletion(id); };
        in.applyDropInPlace = [this](const QUuid &id, QPointF origin) { applyDropInPlace(id, origin); };
        // Ink is kept by the model; the view changes its strokes only after it answers.
        in.inkStrokes = &m_model.canvasInk().strokes(shownID);
        in.onAddInk = [this, shownID](const CanvasInkStroke &stroke) { return m_model.addInkStroke(stroke, shownID); };
        in.onUndoInk = [this, shownID] { return m_model.undoInk(shownID); };
        in.onReplaceInk = [this, shownID](const std::vector<CanvasInkStroke> &strokes) {
            return m_model.replaceInk(strokes, shownID);
        };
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

// --- creating ---

std::optional<QUuid> NoteCanvasView::createMemoFromPastedText(const QString &text)
{
    AppModelNewMemoHost host(m_model);
    const auto id = NoteCanvasMetrics::createMemoFromPastedText(host, text);
    if (id)
        m_model.canvasSelection.select(*id);
    return id;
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
        return;
    }
    const QPointF clamped(std::max(0.0, origin.x()), std::max(0.0, origin.y()));
    if (!dropInPlace(id, clamped))
        m_model.moveNote(id, {clamped.x(), clamped.y()});
}

bool NoteCanvasView::canDropInPlace(const QUuid &id, QPointF origin) const
{
    if (!m_model.store || cardState.dietDayInterval || inlineEditingID)
        return false;
    if (selectedID() != id || m_model.minimapVisible() || sortEntries.count(effectiveCanvasID()))
        return false;
    if (m_model.cardStacks().count(id) || cardMotions.group().count(id))
        return false;
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return false;
    const auto note = m_model.note(id);
    return note && !note->aiOrigin && !note->secureCard && isLiveOnThisCanvas(*note);
}

bool NoteCanvasView::dropInPlace(const QUuid &id, QPointF origin)
{
    if (!canDropInPlace(id, origin))
        return false;
    const Board &cards = board();
    const auto found = cards.order.find(id);
    if (found == cards.order.end())
        return false;
    const std::size_t index = found->second;
    const quint64 before = m_model.browserNotesRevision;
    const std::size_t count = m_model.notes().size();
    if (!m_model.commitCardDrag(id, {origin.x(), origin.y()})) {
        // The move went through the ordinary path; the next pass rebuilds the board.
        invalidate();
        return true;
    }
    if (m_model.browserNotesRevision == before) // nothing moved
        return true;
    // The commit writes this one memo (its position, then its saved state); anything else
    // changing the list leaves the board to be rebuilt.
    const auto &notes = m_model.notes();
    if (notes.size() != count || notes[cards.noteIndexes[index]].id != id) {
        invalidate();
        return true;
    }
    // Only this card moved: patch its frame, its grid cells and the board size.
    const Note &moved = m_model.notes()[cards.noteIndexes[index]];
    const QRectF frame = cardFrame(moved);
    m_board.notesRevision = m_model.browserNotesRevision;
    m_grid.move(index, m_board.rects[index], frame);
    m_board.rects[index] = frame;
    m_board.frames[id] = frame;
    m_board.documentSize = boardReaching(m_board.documentSize, frame);
    invalidate();
    return true;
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
