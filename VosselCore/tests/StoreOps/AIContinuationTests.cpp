#include "StoreOpsFixture.h"

#include "VosselCore/SecureCard/SecureCardError.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

const QString signature(64, QLatin1Char('5'));

class AIContinuations : public StoreOpsTest
{
protected:
    void SetUp() override
    {
        StoreOpsTest::SetUp();
        canvas = addCanvas();
        source = addNote(NoteRow().on(canvas));
    }

    Note continuation()
    {
        Note note;
        note.id = newUUID();
        note.title = QStringLiteral("이어서");
        note.body = QStringLiteral("첫 줄\n\t둘째 줄");
        note.createdAt = Date{10};
        note.updatedAt = Date{10};
        note.canvasID = MemoCanvas::defaultID();
        note.aiOrigin = NoteAIOrigin{source, signature, QStringLiteral("model"), Date{10}};
        return note;
    }
    NoteConnection linkTo(const Note &note)
    {
        return {source, note.id, ConnectionKind::ai, QStringLiteral("이어쓰기"), 1.0, false};
    }
    QString refusal(const Note &note, const NoteConnection &link)
    {
        try {
            store->saveAIContinuation(note, link);
        } catch (const NoteStoreError &e) {
            return e.message();
        }
        return QStringLiteral("<saved>");
    }

    QUuid canvas;
    QUuid source;
};

TEST_F(AIContinuations, TheSameVersionOfASourceIsContinuedOnce)
{
    EXPECT_FALSE(store->hasAIContinuation(source, signature));
    const Note first = continuation();
    EXPECT_TRUE(store->saveAIContinuation(first, linkTo(first)));
    EXPECT_TRUE(store->hasAIContinuation(source, signature));
    const Note second = continuation();
    EXPECT_FALSE(store->saveAIContinuation(second, linkTo(second)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notes")), 2);

    EXPECT_EQ(text(QStringLiteral("SELECT canvas_id FROM note_canvas_memberships WHERE note_id = ?"), {SQLiteValue::uuid(first.id)}),
              uuidText(canvas));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM note_ai_work_queue WHERE note_id = ?"), {SQLiteValue::uuid(first.id)}), 0);
    EXPECT_EQ(store->allConnections(), std::vector<NoteConnection>{linkTo(first)});

    // Deleting the continuation keeps the receipt.
    db().execute(QStringLiteral("DELETE FROM notes WHERE id = ?"), {SQLiteValue::uuid(first.id)});
    EXPECT_TRUE(store->hasAIContinuation(source, signature));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ai_continuation_origins")), 0);
}

TEST_F(AIContinuations, AnExistingMemoIsNeverOverwritten)
{
    Note note = continuation();
    note.id = addNote();
    const QString before = dump();
    EXPECT_EQ(refusal(note, linkTo(note)), QStringLiteral("같은 식별자의 메모를 덮어쓸 수 없습니다."));
    EXPECT_EQ(dump(), before);
}

TEST_F(AIContinuations, CardSizesOutsideTheirRangesAreNotStored)
{
    for (auto [width, stored] : {std::pair{200.0, QStringLiteral("null")}, std::pair{240.0, QStringLiteral("240.0")},
                                 std::pair{960.0, QStringLiteral("960.0")}}) {
        db().execute(QStringLiteral("DELETE FROM ai_continuation_receipts"));
        Note note = continuation();
        note.canvasPosition = NoteCanvasPosition{10, 20};
        note.canvasWidth = width;
        note.canvasHeight = 5000;
        ASSERT_TRUE(store->saveAIContinuation(note, linkTo(note)));
        EXPECT_EQ(text(QStringLiteral("SELECT coalesce(width, 'null') || coalesce(height, 'null') FROM note_canvas_positions "
                                      "WHERE note_id = ?"),
                       {SQLiteValue::uuid(note.id)}),
                  stored + QStringLiteral("null"));
    }
}

TEST_F(AIContinuations, ContinuationsOutsideTheirBoundsAreRefused)
{
    const QString outOfBounds = QStringLiteral("AI 이어쓰기 메모가 허용된 범위를 벗어났습니다.");
    struct Case
    {
        const char *name;
        std::function<void(Note &, NoteConnection &)> spoil;
    };
    const Case cases[] = {
        {"score 0.99", [](Note &, NoteConnection &l) { l.score = 0.99; }},
        {"hidden", [](Note &, NoteConnection &l) { l.isHidden = true; }},
        {"manual", [](Note &, NoteConnection &l) { l.kind = ConnectionKind::manual; }},
        {"other source", [](Note &, NoteConnection &l) { l.sourceID = newUUID(); }},
        {"title of 81", [](Note &n, NoteConnection &) { n.title = QString(81, QLatin1Char('t')); }},
        {"title with a line feed", [](Note &n, NoteConnection &) { n.title = QStringLiteral("a\nb"); }},
        {"blank body", [](Note &n, NoteConnection &) { n.body = QStringLiteral(" \n "); }},
        {"body with a carriage return", [](Note &n, NoteConnection &) { n.body = QStringLiteral("a\rb"); }},
        {"reason of 121", [](Note &, NoteConnection &l) { l.reason = QString(121, QLatin1Char('r')); }},
        {"no origin", [](Note &n, NoteConnection &) { n.aiOrigin.reset(); }},
        {"upper-case signature", [](Note &n, NoteConnection &) { n.aiOrigin->sourceSignature = QString(64, QLatin1Char('A')); }},
        {"model of 257 bytes", [](Note &n, NoteConnection &) { n.aiOrigin->model = QString(257, QLatin1Char('m')); }},
        {"a checklist item", [](Note &n, NoteConnection &) { n.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}}; }},
        {"infinite creation", [](Note &n, NoteConnection &) { n.createdAt = Date{std::numeric_limits<double>::infinity()}; }},
    };
    const QString before = dump();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Note note = continuation();
        NoteConnection link = linkTo(note);
        c.spoil(note, link);
        EXPECT_EQ(refusal(note, link), outOfBounds);
    }
    EXPECT_EQ(dump(), before);
    Note model256 = continuation();
    model256.aiOrigin->model = QString(256, QLatin1Char('m'));
    EXPECT_EQ(refusal(model256, linkTo(model256)), QStringLiteral("<saved>"));
}

TEST_F(AIContinuations, SourcesMustExistAndNeverBeSecureCards)
{
    Note orphan = continuation();
    orphan.aiOrigin->sourceNoteID = newUUID();
    NoteConnection link = linkTo(orphan);
    link.sourceID = orphan.aiOrigin->sourceNoteID;
    EXPECT_EQ(refusal(orphan, link), QStringLiteral("AI 이어쓰기의 원본 메모를 찾을 수 없습니다."));

    const QUuid secure = addNote(NoteRow().secureCard());
    Note fromSecure = continuation();
    fromSecure.aiOrigin->sourceNoteID = secure;
    link = linkTo(fromSecure);
    link.sourceID = secure;
    const QString before = dump();
    EXPECT_THROW(store->saveAIContinuation(fromSecure, link), SecureCardError);
    EXPECT_EQ(dump(), before);
}

TEST_F(AIContinuations, ReceiptSignaturesMustBeLowercaseHex)
{
    for (const QString &bad : {QString(64, QLatin1Char('A')), QString(63, QLatin1Char('a')), QString(65, QLatin1Char('a'))}) {
        try {
            store->hasAIContinuation(source, bad);
            FAIL();
        } catch (const NoteStoreError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("AI 이어쓰기의 내용 버전이 올바르지 않습니다."));
        }
    }
}

} // namespace
