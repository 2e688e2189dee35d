// The memo editor as a person meets it, driven offscreen through a fake model.
#include "VosselCore/Base/UUID.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/ModelClock.h"
#include "vossel/NoteEditor/NoteEditor.h"
#include "vossel/NoteEditor/NoteEditorFocus.h"
#include "vossel/NoteEditor/NoteEditorSymbolButton.h"
#include "vossel/NoteEditor/NoteScheduleTimeEditor.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/VosselNativeTextView.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

// A model of memos, schedules and errors that records what the editor asks of it.
struct FakeEditorModel
{
    std::map<QUuid, Note> notes;
    bool store = true;
    std::set<QUuid> dirty;
    std::vector<NoteScheduleEvent> events;
    std::map<QUuid, QString> saveErrors, archiveErrors;
    std::optional<QUuid> noticeNote;
    std::vector<NoteEditorDestination> canvases;
    std::vector<NoteEditorDestination> folders;
    std::shared_ptr<InMemoryUserDefaults> defaults = std::make_shared<InMemoryUserDefaults>();
    std::shared_ptr<ManualModelClock> clock = std::make_shared<ManualModelClock>();
    std::vector<QString> titles, bodies, calls;
    std::vector<QUuid> saved, trashed, closed;
    bool trashSucceeds = true;

    QUuid add(const QString &title = QStringLiteral("장보기"), const QString &body = QString())
    {
        Note note;
        note.id = QUuid::createUuid();
        note.title = title;
        note.body = body;
        note.createdAt = Date::fromSecondsSince1970(1709640000); // 2024-03-05 12:00 UTC
        note.canvasID = canvases.empty() ? QUuid() : canvases.front().id;
        notes[note.id] = note;
        return note.id;
    }

    NoteEditorContext context()
    {
        NoteEditorContext c;
        c.note = [this](const QUuid &id) -> std::optional<Note> {
            const auto found = notes.find(id);
            return found == notes.end() ? std::nullopt : std::optional<Note>(found->second);
        };
        c.hasStore = [this] { return store; };
        c.dirtyIDs = [this] { return dirty; };
        c.calendarEvents = [this] { return events; };
        c.saveError = [this](const QUuid &id) -> std::optional<QString> {
            return saveErrors.count(id) ? std::optional<QString>(saveErrors[id]) : std::nullopt;
        };
        c.archiveError = [this](const QUuid &id) -> std::optional<QString> {
            return archiveErrors.count(id) ? std::optional<QString>(archiveErrors[id]) : std::nullopt;
        };
        c.archiveNoticeNoteID = [this] { return noticeNote; };
        c.canvases = [this] { return canvases; };
        c.archiveFolderRows = [this] { return folders; };
        c.setNoteTitle = [this](const QUuid &id, const QString &t) {
            titles.push_back(t);
            notes[id].title = t;
            dirty.insert(id);
        };
        c.setNoteBody = [this](const QUuid &id, const QString &b) {
            bodies.push_back(b);
            notes[id].body = b;
            dirty.insert(id);
        };
        c.setNoteChecklist = [this](const QUuid &id, const NoteChecklistDocument &d) {
            bodies.push_back(d.body);
            notes[id].body = d.body;
            dirty.insert(id);
        };
        c.updateNote = [this](const QUuid &id, bool, bool, const std::function<void(Note &)> &change) {
            if (notes.count(id))
                change(notes[id]);
        };
        c.saveNote = [this](const QUuid &id) {
            saved.push_back(id);
            dirty.erase(id);
            return true;
        };
        c.moveToTrash = [this](const QUuid &id, Date) {
            if (!trashSucceeds)
                return false;
            trashed.push_back(id);
            notes.erase(id);
            return true;
        };
        c.closeNoteWindow = [this](const QUuid &id) {
            closed.push_back(id);
            return true;
        };
        c.playTrashSound = [this] { calls.push_back(QStringLiteral("trash-sound")); };
        c.toggleChatDrawer = [this](const QUuid &) { calls.push_back(QStringLiteral("chat-drawer")); };
        c.openWindow = [this](const QString &id) { calls.push_back(QStringLiteral("open:") + id); };
        c.revealCalendarEvent = [this](Date, const QString &id) { calls.push_back(QStringLiteral("reveal:") + id); };
        c.archiveNote = [this](const QUuid &id, const std::optional<QUuid> &folder) {
            calls.push_back(QStringLiteral("archive:") + (folder ? uuidText(*folder) : QStringLiteral("none")));
            notes[id].archivedAt = clock->date();
            return true;
        };
        c.dateFormat = AppDateFormat::korean;
        c.clock = clock;
        c.defaults = defaults;
        return c;
    }
};

template<typename T>
T *child(QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

QAction *actionNamed(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

} // namespace

TEST(NoteEditor, ShowsTheEditorTheLockOrThePlaceholder)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    NoteEditor editor(model.context(), id);
    editor.resize(430, 650);
    EXPECT_EQ(editor.state(), NoteEditor::State::editor);
    EXPECT_EQ(child<QLabel>(&editor, "editor-created-date")->text(), QStringLiteral("2024. 03. 05."));

    model.notes[id].secureCard = SecureCardEnvelope{};
    editor.render();
    EXPECT_EQ(editor.state(), NoteEditor::State::secureCard);

    model.notes.erase(id); // deleted elsewhere while the window stays open
    editor.render();
    EXPECT_EQ(editor.state(), NoteEditor::State::deleted);
}

TEST(NoteEditor, ToolbarFollowsTheMemoAndTheStore)
{
    FakeEditorModel model;
    model.store = false;
    const QUuid id = model.add();
    NoteEditor editor(model.context(), id);
    editor.resize(430, 650);
    auto *todo = child<NoteEditorSymbolButton>(&editor, "note-add-todo");
    auto *calendar = child<NoteEditorSymbolButton>(&editor, "editor-calendar");
    auto *images = child<NoteEditorSymbolButton>(&editor, "toggle-note-image");
    ASSERT_TRUE(todo && calendar && images);
    EXPECT_EQ(todo->toolTip(), QStringLiteral("해야할 일 추가 · Ctrl + I"));
    EXPECT_FALSE(todo->isEnabled());
    EXPECT_FALSE(calendar->isEnabled()); // no schedule and no store
    EXPECT_TRUE(images->isHidden());     // no images, whatever the preference says
    EXPECT_TRUE(child<QWidget>(&editor, "open-sticky")->isHidden()); // the memo's own window

    NoteScheduleEvent event = NoteScheduleEvent::manual(id, "t", "내일 3시", Date{1'710'000'000}, Date{1'710'003'600});
    model.events.push_back(event);
    model.notes[id].images = std::vector<NoteImageAttachment>{NoteImageAttachment{}};
    editor.render();
    EXPECT_TRUE(calendar->isEnabled()); // a schedule keeps it enabled without a store
    EXPECT_EQ(calendar->toolTip(), QStringLiteral("캘린더에서 보기"));
    EXPECT_FALSE(images->isHidden());
    calendar->click();
    EXPECT_EQ(model.calls.front(), QStringLiteral("reveal:") + event.id);

    // Colours and pin go through the model's memo update.
    auto *pin = child<NoteEditorSymbolButton>(&editor, "pin-note");
    pin->click();
    EXPECT_TRUE(model.notes[id].isPinned);
    editor.render();
    EXPECT_EQ(pin->toolTip(), QStringLiteral("항상 위 표시 해제"));
    editor.setColor(NoteColor::mint);
    EXPECT_EQ(model.notes[id].color, NoteColor::mint);
}

TEST(NoteEditor, TheChatButtonOfAnArchivedMemoShowsTheNoticeThreeSecondsFromTheLastPress)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    model.notes[id].archivedAt = Date{1};
    NoteEditor editor(model.context(), id);
    editor.resize(430, 650);
    auto *notice = child<QLabel>(&editor, "archived-note-ai-unavailable");
    auto *chat = child<NoteEditorSymbolButton>(&editor, "note-chat-toggle");
    ASSERT_TRUE(notice && chat);
    for (int press = 0; press < 3; ++press) {
        chat->click();
        model.clock->advance(1);
    }
    EXPECT_TRUE(model.calls.empty()); // never opens a window
    EXPECT_EQ(editor.archivedAIMessageGeneration(), 3);
    EXPECT_FALSE(notice->isHidden());
    model.clock->advance(1.9);
    EXPECT_FALSE(notice->isHidden());
    model.clock->advance(0.1);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(editor.archivedAIMessageGeneration(), 0);

    model.notes[id].archivedAt.reset();
    chat->click();
    EXPECT_EQ(model.calls, (std::vector<QString>{QStringLiteral("chat-drawer")}));
}

TEST(NoteEditor, DeletingAsksThenMovesTheMemoToTheTrashAndClosesItsWindow)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    NoteEditor editor(model.context(), id);
    editor.confirmDelete();
    QMessageBox *alert = editor.deleteAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), NoteEditor::deleteAlertTitle);
    EXPECT_EQ(alert->informativeText(), QStringLiteral("메모 내용과 이 메모의 연결이 로컬 저장소에서 삭제됩니다."));
    alert->findChild<QPushButton *>("editor-delete-cancel")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.trashed.empty());
    EXPECT_TRUE(model.notes.count(id));

    model.trashSucceeds = false;
    editor.deleteMemo();
    EXPECT_TRUE(model.closed.empty()); // a refused removal closes nothing and plays nothing
    EXPECT_TRUE(model.calls.empty());

    model.trashSucceeds = true;
    editor.confirmDelete();
    editor.deleteAlert()->findChild<QPushButton *>("editor-delete-confirm")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.trashed, (std::vector<QUuid>{id}));
    EXPECT_EQ(model.closed, (std::vector<QUuid>{id}));
    EXPECT_EQ(model.calls, (std::vector<QString>{QStringLiteral("trash-sound")}));
    editor.render();
    EXPECT_EQ(editor.state(), NoteEditor::State::deleted);
}

TEST(NoteEditor, TheMemoMenuFollowsTheMemo)
{
    FakeEditorModel model;
    const NoteEditorDestination home{QUuid::createUuid(), QStringLiteral("집")};
    const NoteEditorDestination work{QUuid::createUuid(), QStringLiteral("일")};
    model.canvases = {home};
    const QUuid id = model.add();
    NoteEditor editor(model.context(), id);
    QMenu menu;
    editor.fillNoteMenu(&menu);
    EXPECT_EQ(actionTexts(&menu), (QStringList{"보관함으로 이동", "다른 노트와 합치기…", "메모 삭제…"}));

    model.canvases = {home, work};
    const NoteEditorDestination folder{QUuid::createUuid(), QStringLiteral("프로젝트")};
    model.folders = {{QUuid::createUuid(), QStringLiteral("모든 보관함 메모")}, folder};
    editor.fillNoteMenu(&menu);
    EXPECT_EQ(actionTexts(&menu), (QStringList{"보관함으로 이동", "다른 캔버스로 이동", "다른 노트와 합치기…", "메모 삭제…"}));
    QMenu *archive = actionNamed(&menu, "editor-archive-note")->menu();
    ASSERT_TRUE(archive);
    EXPECT_EQ(actionTexts(archive), (QStringList{"모든 보관함 메모", "프로젝트"}));
    QMenu *move = actionNamed(&menu, "editor-move-note-menu")->menu();
    EXPECT_EQ(actionTexts(move), (QStringList{"일"})); // never the memo's own canvas
    actionNamed(archive, QStringLiteral("editor-archive-note-") + uuidText(folder.id))->trigger();
    EXPECT_EQ(model.calls.back(), QStringLiteral("archive:") + uuidText(folder.id));

    // Archived: the first entry sends it back, and there is no move.
    editor.fillNoteMenu(&menu);
    EXPECT_EQ(actionTexts(&menu).first(), QStringLiteral("캔버스로 보내기"));
    EXPECT_FALSE(actionNamed(&menu, "editor-move-note-menu"));

    model.store = false;
    model.notes[id].archivedAt.reset();
    editor.fillNoteMenu(&menu);
    EXPECT_FALSE(actionNamed(&menu, "editor-merge-note")->isEnabled());
    EXPECT_TRUE(actionNamed(&menu, "editor-delete-note")->isEnabled());
}

TEST(NoteEditor, FoldingTheLowerPanelLeavesASummaryRow)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    model.notes[id].tags = {"a", "b", "c", "d", "e"};
    NoteEditor editor(model.context(), id);
    editor.resize(430, 650);
    auto *summary = child<QWidget>(&editor, "editor-lower-collapsed");
    auto *sections = child<QWidget>(&editor, "editor-lower-sections");
    EXPECT_TRUE(summary->isHidden());
    EXPECT_FALSE(sections->isHidden());
    editor.toggleLowerPanel(true);
    EXPECT_FALSE(summary->isHidden());
    EXPECT_TRUE(sections->isHidden());
    EXPECT_EQ(child<QLabel>(&editor, "editor-tag-summary")->text(), QStringLiteral("#a #b #c 외 2"));
    editor.toggleLowerPanel(true); // an arrow drawn for the old state does nothing
    EXPECT_FALSE(summary->isHidden());
    EXPECT_EQ(editor.metrics().bodyBottomPadding(), 4);
}

TEST(NoteEditor, SaveStatusShowsErrorsBeforeTheArchivedNotice)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    model.notes[id].archivedAt = Date{5};
    model.noticeNote = id;
    NoteEditor editor(model.context(), id);
    auto *status = child<QWidget>(&editor, "save-status");
    EXPECT_FALSE(status->isHidden());
    EXPECT_TRUE(child<QWidget>(&editor, "editor-archived-notice"));
    EXPECT_TRUE(child<QWidget>(&editor, "editor-undo-archive"));

    model.noticeNote = QUuid::createUuid(); // another memo's notice
    editor.render();
    EXPECT_TRUE(status->isHidden());

    model.noticeNote = id;
    model.saveErrors[id] = QStringLiteral("저장하지 못했어요.");
    model.archiveErrors[id] = QStringLiteral("메모를 꺼내지 못했어요.");
    editor.render();
    EXPECT_TRUE(child<QWidget>(&editor, "editor-archive-error"));
    EXPECT_TRUE(child<QWidget>(&editor, "editor-save-error"));
    EXPECT_FALSE(child<QWidget>(&editor, "editor-archived-notice"));
}

TEST(NoteEditor, FindCountsTheSettledTerm)
{
    FakeEditorModel model;
    const QUuid id = model.add(QStringLiteral("메모"), QStringLiteral("우유 우유 café"));
    NoteEditor editor(model.context(), id);
    editor.resize(430, 650);
    auto *field = child<QLineEdit>(&editor, "editor-search-field");
    auto *count = child<QLabel>(&editor, "editor-search-count");
    ASSERT_TRUE(field && count);
    EXPECT_EQ(field->width(), 110);
    field->setFocus();
    field->textEdited(QStringLiteral("우유"));
    editor.find().setSearchText(QStringLiteral("우유"));
    EXPECT_TRUE(count->isHidden());
    model.clock->advance(3);
    editor.render();
    EXPECT_EQ(count->text(), QStringLiteral("2건"));
    EXPECT_EQ(editor.bodyView()->coordinator()->highlightTerm(), QStringLiteral("우유"));
    editor.find().setSearchText(QStringLiteral("CAFE"));
    editor.find().submit();
    editor.render();
    EXPECT_EQ(count->text(), QStringLiteral("1건"));
    child<NoteEditorSymbolButton>(&editor, "editor-search-toggle")->click();
    EXPECT_TRUE(child<QWidget>(&editor, "editor-search-capsule")->isHidden());
    EXPECT_FALSE(editor.find().activeSearch());
}

TEST(NoteEditor, ATimedChipOpensTheTimeEditorAndAnAllDayChipTheCalendar)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    NoteScheduleEvent timed = NoteScheduleEvent::manual(id, "t", "회의", Date{1'710'000'000}, Date{1'710'003'600});
    NoteScheduleEvent allDay = NoteScheduleEvent::manual(id, "d", "휴가", Date{1'710'100'000}, Date{1'710'186'400});
    allDay.isAllDay = true;
    model.events = {allDay, timed};
    std::vector<std::tuple<QString, Date, Date>> moves;
    NoteEditorContext context = model.context();
    context.rescheduleCalendarEvent = [&](const QString &eventID, Date start, Date end) {
        moves.emplace_back(eventID, start, end);
        return true;
    };
    NoteEditor editor(context, id);
    editor.resize(430, 650);
    ASSERT_EQ(editor.schedules().front().id, timed.id); // earliest first
    child<QPushButton>(&editor, QStringLiteral("note-schedule-") + allDay.id)->click();
    EXPECT_EQ(model.calls.front(), QStringLiteral("reveal:") + allDay.id);
    EXPECT_FALSE(editor.timeEditor());

    child<QPushButton>(&editor, QStringLiteral("note-schedule-") + timed.id)->click();
    NoteScheduleTimeEditor *form = editor.timeEditor();
    ASSERT_TRUE(form);
    EXPECT_EQ(editor.editingEventID(), timed.id);
    EXPECT_EQ(form->width(), 340);
    auto *save = form->findChild<QAbstractButton *>("note-schedule-editor-save");
    EXPECT_FALSE(save->isEnabled());
    form->findChild<QPushButton *>("note-schedule-editor-duration-30")->click();
    EXPECT_TRUE(save->isEnabled());
    save->click();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::get<2>(moves[0]), timed.start.addingSeconds(1800));
    EXPECT_FALSE(editor.editingEventID());
}

TEST(NoteEditor, TypingReachesTheModelAndLeavingCommitsTheOpenSyllableBeforeSaving)
{
    FakeEditorModel model;
    const QUuid id = model.add(QStringLiteral("장보기"));
    NoteEditor editor(model.context(), id);
    editor.resize(430, 650);
    EXPECT_EQ(editor.editorFocus()->body, editor.bodyView()->textView());

    VosselNativeTextView *body = editor.bodyView()->textView();
    body->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("우유 "));
    QCoreApplication::sendEvent(body, &commit);
    QInputMethodEvent compose(QStringLiteral("달"), {});
    QCoreApplication::sendEvent(body, &compose);
    ASSERT_FALSE(model.bodies.empty());
    EXPECT_EQ(model.bodies.back(), QStringLiteral("우유 "));

    editor.saveIfDirty();
    EXPECT_EQ(model.notes[id].body, QStringLiteral("우유 달"));
    EXPECT_EQ(model.saved, (std::vector<QUuid>{id}));
    editor.saveIfDirty(); // nothing left to write
    EXPECT_EQ(model.saved.size(), 1u);
}

TEST(NoteEditor, AMemoWrittenByTheAIAcceptsNoTyping)
{
    FakeEditorModel model;
    const QUuid id = model.add(QStringLiteral("요약"), QStringLiteral("본문"));
    model.notes[id].aiOrigin = NoteAIOrigin{};
    NoteEditor editor(model.context(), id);
    EXPECT_TRUE(editor.bodyView()->textView()->isReadOnly());
    EXPECT_TRUE(editor.titleView()->textView()->isReadOnly());
    EXPECT_FALSE(child<QWidget>(&editor, "editor-origin-rows")->isHidden());
}

TEST(NoteEditor, AnUnreadSuggestionTurnsTheChatButtonAmberAndPulsesOnlyWithMotion)
{
    FakeEditorModel model;
    const QUuid id = model.add();
    bool reduceMotion = true;
    NoteEditorContext context = model.context();
    context.hasUnreadSuggestion = [](const QUuid &) { return true; };
    context.reduceMotion = [&] { return reduceMotion; };
    NoteEditor editor(context, id);
    editor.resize(430, 650);
    editor.show();
    editor.render();
    auto *chat = child<NoteEditorSymbolButton>(&editor, "note-chat-toggle");
    EXPECT_EQ(chat->toolTip(), QStringLiteral("새 AI 제안 · AI와 대화하기"));
    EXPECT_EQ(chat->color().rgb(), QColor::fromRgbF(0.93f, 0.72f, 0.10f).rgb());
    EXPECT_FALSE(editor.isChatPulsing()); // reduce motion: a steady square
    model.notes[id].archivedAt = Date{1};
    reduceMotion = false;
    editor.render();
    EXPECT_FALSE(editor.isChatPulsing()); // an archived memo never calls for attention
    EXPECT_EQ(chat->toolTip(), QStringLiteral("AI와 대화하기"));
    editor.hide();
    EXPECT_FALSE(editor.isChatPulsing());
}
