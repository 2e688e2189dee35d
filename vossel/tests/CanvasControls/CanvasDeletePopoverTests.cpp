#include "vossel/Canvas/CanvasLinkedMemos.h"
#include "vossel/CanvasControls/CanvasDeletePopover.h"
#include "vossel/CanvasInteractions/CanvasLinkedMemoTexts.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

// A stand-in canvas that records every key that reaches it.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

class DeletePopoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas.resize(400, 300);
        canvas.show();
        // Lets the window settle where the platform puts it before anchors are mapped.
        QCoreApplication::processEvents();
    }

    QPointer<CanvasDeletePopover> open()
    {
        auto *popover = new CanvasDeletePopover([this] { ++deletions; }, &canvas);
        popover->setAttribute(Qt::WA_DeleteOnClose);
        popover->show(QRectF(300, 20, 16, 16), &canvas);
        return popover;
    }

    KeyRecorder canvas;
    int deletions = 0;
};

TEST_F(DeletePopoverTest, ConfirmingKeysDeleteOnce)
{
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &[key, modifiers] : keys) {
        SCOPED_TRACE(key);
        deletions = 0;
        QPointer<CanvasDeletePopover> popover = open();
        ASSERT_TRUE(popover->isVisible());
        QTest::keyClick(popover, Qt::Key(key), modifiers);
        EXPECT_EQ(deletions, 1);
        EXPECT_TRUE(popover.isNull() || !popover->isVisible());
        // A popover already answered cannot delete again.
        if (popover)
            popover->confirm();
        EXPECT_EQ(deletions, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(canvas.keys.isEmpty());
}

TEST_F(DeletePopoverTest, EscapeCancelsAndNeverReachesTheCanvas)
{
    QPointer<CanvasDeletePopover> popover = open();
    QTest::keyClick(popover, Qt::Key_Escape);
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(popover.isNull() || !popover->isVisible());
    EXPECT_TRUE(canvas.keys.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DeletePopoverTest, ButtonsAnswerTheQuestion)
{
    QPointer<CanvasDeletePopover> popover = open();
    auto *cancel = popover->findChild<QAbstractButton *>(QStringLiteral("canvas-delete-cancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "취소");
    cancel->click();
    EXPECT_EQ(deletions, 0);

    popover = open();
    auto *confirm = popover->findChild<QAbstractButton *>(QStringLiteral("canvas-delete-confirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "삭제");
    confirm->click();
    EXPECT_EQ(deletions, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DeletePopoverTest, SitsLeftOfItsAnchor)
{
    QPointer<CanvasDeletePopover> popover = open();
    const QPoint anchorLeft = canvas.mapToGlobal(QPoint(300, 28));
    EXPECT_EQ(popover->geometry().right() + 1, anchorLeft.x());
    EXPECT_NEAR(popover->geometry().top() + popover->height() / 2.0, anchorLeft.y(), 0.5);
    popover->cancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DeletePopoverAnchor, CardWithoutDeleteControlUsesItsTopRightCorner)
{
    EXPECT_EQ(CanvasDeletePopover::fallbackAnchor(QRectF(100, 50, 200, 120)), QRectF(276, 56, 16, 16));
}

TEST(LinkedMemoSentence, CountsDirectAndFartherMemos)
{
    const QUuid memo = QUuid::createUuid(), a = QUuid::createUuid(), b = QUuid::createUuid();
    auto link = [](const QUuid &s, const QUuid &t) { return NoteConnection{s, t}; };
    std::map<QUuid, std::vector<NoteConnection>> chain = {
        {memo, {link(memo, a)}}, {a, {link(memo, a), link(a, b)}}, {b, {link(a, b)}}};
    EXPECT_EQ(CanvasLinkedMemoTexts::connectedMemoCountText(CanvasLinkedMemos::collect(memo, chain)),
              "직접 연결된 메모 1개, 그 너머로 이어진 메모 1개가 있어요.");
    std::map<QUuid, std::vector<NoteConnection>> star = {
        {memo, {link(memo, a), link(b, memo)}}, {a, {link(memo, a)}}, {b, {link(b, memo)}}};
    EXPECT_EQ(CanvasLinkedMemoTexts::connectedMemoCountText(CanvasLinkedMemos::collect(memo, star)),
              "이 메모와 연결된 메모 2개가 있어요.");
}

} // namespace
