#include "vossel/NoteEditor/NoteDestinationPicker.h"
#include "vossel/TextEditing/ChecklistTransferCompositionObserver.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Base/UUID.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace vossel;

namespace {
Note memo(const QString &title, const QString &body, QUuid canvas = {})
{
    Note n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.body = body;
    n.canvasID = canvas;
    return n;
}

std::vector<NoteDestinationCandidate> many(int count)
{
    std::vector<Note> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back(memo(QStringLiteral("메모 %1").arg(i), QString()));
    return NoteDestinationCandidates::make(notes, {});
}
} // namespace

TEST(NoteDestinationCandidates, PreviewsCanvasNamesAndFolding)
{
    MemoCanvas canvas;
    canvas.id = QUuid::createUuid();
    canvas.name = QStringLiteral("여행");
    const std::vector<Note> notes{
        memo(QStringLiteral("Café"), QStringLiteral("  첫 줄\n\n\t둘째   줄  "), canvas.id),
        memo(QStringLiteral("빈 메모"), QString(), QUuid::createUuid()),
        memo(QStringLiteral("긴 메모"), QString(600, u' ') + QStringLiteral("뒤")),
        memo(QStringLiteral("아주 긴"), QString(300, u'가')),
    };
    const auto c = NoteDestinationCandidates::make(notes, NoteDestinationCandidates::canvasNames({canvas}));
    EXPECT_EQ(c[0].preview, QStringLiteral("첫 줄 둘째 줄"));
    EXPECT_EQ(c[0].canvasName, QStringLiteral("여행"));
    EXPECT_EQ(c[1].canvasName, MemoCanvas::displayName(QStringLiteral("메모 캔버스")));
    EXPECT_TRUE(c[2].preview.isEmpty());
    EXPECT_EQ(c[3].preview.size(), 160);

    using NoteDestinationCandidates::filtered;
    EXPECT_EQ(filtered(QStringLiteral("CAFE"), c).size(), 1u);
    EXPECT_EQ(filtered(QStringLiteral("ＣＡＦＥ"), c).size(), 1u);
    EXPECT_EQ(filtered(QStringLiteral(" "), c).size(), c.size());
    EXPECT_EQ(filtered(QString(), c).size(), c.size());
    EXPECT_TRUE(filtered(QStringLiteral("없는말"), c).empty());
}

TEST(ChecklistTransferRequest, ReadsTheItemAndRefusesMissingOnes)
{
    Note source = memo(QStringLiteral("할 일"), QStringLiteral("\u2610   우유  \n\u2610 ") + QString(400, u'가'));
    source.checklist = NoteChecklist::reconcile(NoteChecklistDocument{source.body, {}}, source.body).items;
    const auto request = ChecklistTransferRequest::make(source.checklist->at(0).id, source, {memo("a", "")}, {});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->itemText, QStringLiteral("우유"));
    EXPECT_EQ(request->candidates.size(), 1u);
    EXPECT_EQ(ChecklistTransferRequest::make(source.checklist->at(1).id, source, {}, {})->itemText.size(), 320);
    EXPECT_FALSE(ChecklistTransferRequest::make(QUuid::createUuid(), source, {}, {}));
    EXPECT_FALSE(ChecklistTransferRequest::make(source.checklist->at(0).id, std::nullopt, {}, {}));
}

TEST(NoteDestinationPickerState, PagesSelectsAndFails)
{
    NoteDestinationPickerState state(many(95));
    EXPECT_EQ(state.listed().size(), 40u);
    state.showMore();
    EXPECT_EQ(state.listed().size(), 80u);
    state.showMore();
    EXPECT_EQ(state.listed().size(), 95u);
    EXPECT_FALSE(state.hasMore());
    state.select(state.candidates()[3].id);
    state.setQuery(QStringLiteral("메모 3")); // still matches, yet the selection goes
    EXPECT_FALSE(state.selectedID());
    EXPECT_EQ(state.visibleLimit(), 40);

    state.select(state.candidates()[3].id);
    state.confirm([](const QUuid &) { return false; }, [] { return std::optional<QString>("같은 메모와는 합칠 수 없어요."); },
                  QStringLiteral("메모를 합치지 못했어요."));
    EXPECT_EQ(state.failure(), QStringLiteral("같은 메모와는 합칠 수 없어요."));
    EXPECT_TRUE(state.selectedID());
    state.confirm([](const QUuid &) { return false; }, nullptr, QStringLiteral("메모를 합치지 못했어요."));
    EXPECT_EQ(state.failure(), QStringLiteral("메모를 합치지 못했어요."));
    state.select(state.candidates()[4].id);
    EXPECT_FALSE(state.failure());
}

TEST(NoteDestinationPicker, CommitsCompositionsMovesAndClosesAfterSuccess)
{
    ChecklistTransferRequest request;
    request.id = QUuid::createUuid();
    request.itemID = QUuid::createUuid();
    request.sourceNoteID = QUuid::createUuid();
    request.candidates = many(2);
    std::vector<QUuid> posted;
    QObject::connect(&ChecklistTransferNotices::shared(), &ChecklistTransferNotices::willCaptureSnapshot,
                     [&](const QUuid &id) { posted.push_back(id); });
    std::vector<std::tuple<QUuid, QUuid, QUuid>> moved;
    std::unique_ptr<NoteDestinationPicker> picker(NoteDestinationPicker::forTransfer(
        request, [&](const QUuid &item, const QUuid &from, const QUuid &to) {
            moved.emplace_back(item, from, to);
            return true;
        },
        nullptr));
    std::function<void()> pendingClose;
    int delay = 0;
    picker->schedule = [&](int ms, std::function<void()> run) {
        delay = ms;
        pendingClose = std::move(run);
    };
    EXPECT_EQ(picker->objectName(), QStringLiteral("checklist-transfer-picker"));
    auto *confirm = picker->findChild<QPushButton *>(QStringLiteral("checklist-transfer-confirm"));
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    const QUuid destination = request.candidates[1].id;
    auto *row = picker->findChild<QPushButton *>(QStringLiteral("checklist-transfer-destination-") + uuidText(destination));
    ASSERT_TRUE(row);
    row->click();
    EXPECT_TRUE(confirm->isEnabled());
    picker->show();
    picker->confirm();
    EXPECT_EQ(posted, (std::vector<QUuid>{request.sourceNoteID, destination}));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_tuple(request.itemID, request.sourceNoteID, destination));
    EXPECT_TRUE(picker->state().succeeded());
    EXPECT_EQ(delay, 550);
    ASSERT_TRUE(pendingClose);
    pendingClose();
    EXPECT_FALSE(picker->isVisible());
}

TEST(NoteDestinationPicker, EmptyListsShowOnlyTheEmptyState)
{
    std::unique_ptr<NoteDestinationPicker> picker(
        NoteDestinationPicker::forMerge(QUuid::createUuid(), QString(), {}, {}, nullptr, nullptr));
    EXPECT_EQ(picker->objectName(), QStringLiteral("note-merge-picker"));
    picker->confirm();
    EXPECT_FALSE(picker->state().succeeded());
    EXPECT_TRUE(picker->findChild<QWidget *>(QStringLiteral("note-merge-empty")));
}
