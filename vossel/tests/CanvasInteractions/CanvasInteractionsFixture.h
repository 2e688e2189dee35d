#pragma once

#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/tests/AppEditing/EditingFixture.h"

#include <QCoreApplication>

namespace vossel::testing {

// Marks a memo archived in the model only, as the archive and the trash do.
inline void archiveInModel(AppModel &model, const QUuid &id)
{
    model.changeNotes([&id](std::vector<Note> &notes) {
        for (Note &note : notes)
            if (note.id == id)
                note.archivedAt = Date{1'800'000'000};
    });
}

// What the canvas asked of the windows, sheets and sounds around it.
struct InteractionRecorder
{
    struct Sheet
    {
        QString title;
        QString message;
        std::vector<CanvasChoice> choices;
        std::vector<QString> titles() const
        {
            std::vector<QString> out;
            for (const CanvasChoice &choice : choices)
                out.push_back(choice.title);
            return out;
        }
    };
    std::vector<Sheet> sheets;
    struct Popover
    {
        QUuid noteID;
        QRectF anchor;
        std::function<void()> onDelete;
    };
    std::vector<Popover> popovers;
    int popoversClosed = 0;
    std::vector<NoteDisappearKind> sounds;
    std::vector<QRectF> puffs;
    std::vector<QUuid> edits;
    std::vector<QUuid> committed;
    std::vector<QUuid> trimmed;
    std::vector<QUuid> trashed;
    std::vector<std::tuple<QUuid, std::optional<QUuid>, int>> archived;
    std::vector<std::pair<std::optional<QRectF>, std::optional<QUuid>>> inboxReports;
    std::vector<QRectF> navigations;
    std::vector<std::pair<QUuid, QUuid>> followUps;
    std::set<QUuid> windows;
    std::optional<double> screenHeight = 1000;
    bool fieldsHoldFocus = true;
    std::vector<std::function<void()>> pendingLayouts;
    int refocused = 0;

    void install(NoteCanvasView &canvas, AppModel &model)
    {
        CanvasInteractionServices &s = canvas.interactions;
        s.presentChoiceSheet = [this](const QString &t, const QString &m, std::vector<CanvasChoice> c) {
            sheets.push_back({t, m, std::move(c)});
        };
        s.showDeletePopover = [this](const QUuid &id, const QRectF &anchor, std::function<void()> onDelete) {
            popovers.push_back({id, anchor, std::move(onDelete)});
        };
        s.closeDeletePopover = [this] { ++popoversClosed; };
        s.playSound = [this](NoteDisappearKind kind) { sounds.push_back(kind); };
        s.screenFrame = [](const QRectF &frame) { return std::optional(frame.translated(1000, 0)); };
        s.playPuff = [this](const QRectF &rect, const QColor &) { puffs.push_back(rect); };
        s.hasNoteWindow = [this](const QUuid &id) { return windows.contains(id); };
        s.closeNoteWindow = [this](const QUuid &id) {
            windows.erase(id);
            return false;
        };
        s.onEdit = [this](const QUuid &id) { edits.push_back(id); };
        s.endInlineTextInput = [this](const QUuid &id) { committed.push_back(id); };
        s.removeTrailingBlankLines = [this](const QUuid &id) { trimmed.push_back(id); };
        s.inlineFieldsHoldFocus = [this](const QUuid &) { return fieldsHoldFocus; };
        s.refocusCanvas = [this] { ++refocused; };
        s.screenVisibleHeight = [this] { return screenHeight; };
        s.prepareLayouts = [this](const Note &, double, std::function<void()> done) {
            pendingLayouts.push_back(std::move(done));
        };
        s.followWritingCard = [this](const std::optional<QRectF> &frame, const std::optional<QUuid> &id) {
            inboxReports.emplace_back(frame, id);
        };
        s.navigateTo = [this](const QRectF &rect) { navigations.push_back(rect); };
        s.focusFollowUp = [this](const QUuid &id, const QUuid &token) { followUps.emplace_back(id, token); };
        s.archiveNote = [this, &model](const QUuid &id, const std::optional<QUuid> &folder, int scope) {
            archived.emplace_back(id, folder, scope);
            archiveInModel(model, id);
            return true;
        };
        s.archiveFolderIDs = [] { return std::vector<QUuid>{idNumber(900)}; };
        model.canvasServices.moveNotesToTrashFolder = [this, &model](const std::vector<QUuid> &ids, Date) {
            for (const QUuid &id : ids) {
                trashed.push_back(id);
                archiveInModel(model, id);
            }
            return true;
        };
    }
};

// Memos 1 to 6 on the default canvas in a row 300 points apart, memo 7 on another canvas,
// memo 8 archived; the canvas asks recording doubles for everything beyond the model.
class CanvasInteractionsTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) {
            other = store.createCanvas().id;
            for (int n = 1; n <= 6; ++n) {
                Note note = memo(n, MemoCanvas::defaultID(), 1'700'000'000 + n, QStringLiteral("body %1").arg(n));
                note.canvasPosition = NoteCanvasPosition{24.0 + 300 * (n - 1), 24};
                store.save(note);
            }
            store.save(memo(7, other));
            Note archived = memo(8);
            archived.archivedAt = Date{1'700'000'100};
            store.save(archived);
            seedMore(store);
        });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->clock = clock;
        model->neighbours = std::make_shared<ScriptedNeighbours>();
        canvas = std::make_unique<NoteCanvasView>(*model);
        recorder.install(*canvas, *model);
    }
    void TearDown() override
    {
        canvas.reset();
        if (model)
            model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    virtual void seedMore(NoteStore &) {}

    QUuid id(int n) const { return idNumber(n); }
    Note current(int n) const { return *model->note(id(n)); }
    void edit(int n, const std::function<void(Note &)> &change) { model->updateNote(id(n), true, true, change); }
    // Links as the store lists them: under both ends.
    void link(std::vector<std::pair<int, int>> pairs, std::set<std::pair<int, int>> hidden = {})
    {
        std::map<QUuid, std::vector<NoteConnection>> links;
        for (const auto &[a, b] : pairs) {
            NoteConnection connection;
            connection.sourceID = id(a);
            connection.targetID = id(b);
            connection.isHidden = hidden.contains({a, b});
            links[id(a)].push_back(connection);
            links[id(b)].push_back(connection);
        }
        model->setConnections(std::move(links));
    }
    void processEvents() { QCoreApplication::processEvents(); }

    QUuid other;
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::unique_ptr<AppModel> model;
    std::unique_ptr<NoteCanvasView> canvas;
    InteractionRecorder recorder;
};

} // namespace vossel::testing
