#include "GeometryTestSupport.h"
#include "vossel/CanvasGeometry/NewMemoHost.h"

using namespace vossel;
using namespace vossel::testing;
namespace M = vossel::NoteCanvasMetrics;

namespace {

class FakeHost : public NewMemoHost
{
public:
    QUuid canvas = idNumber(9000);
    std::optional<QUuid> selected;
    std::optional<Date> day;
    std::vector<Note> notes;
    std::vector<std::pair<CanvasObjectKey, QRectF>> objects;
    bool store = true;
    bool saves = true;

    std::optional<QPointF> askedPreferred;
    std::vector<QRectF> askedAvoiding;
    std::optional<QPointF> createdAt;
    QString body;
    int queued = 0;

    QUuid selectedCanvasID() const override { return canvas; }
    std::optional<QUuid> selectedCardID() const override { return selected; }
    std::optional<Date> selectedDietDay(const QUuid &) const override { return day; }
    std::vector<Note> notesOnCanvas(const QUuid &, const std::optional<Date> &) override { return notes; }
    M::IDSet knownVideoIDs() const override { return {}; }
    std::vector<QRectF> shelfFrames(const QUuid &) override { return {}; }
    std::vector<std::pair<CanvasObjectKey, QRectF>> canvasObjectFrames(const QUuid &) override { return objects; }
    QPointF freeCanvasPosition(const QUuid &, const std::vector<QRectF> &avoiding, const std::optional<Date> &, QSizeF,
                               QPointF preferred) override
    {
        askedPreferred = preferred;
        askedAvoiding = avoiding;
        return preferred;
    }
    std::optional<QUuid> createMemo(QPointF position, bool) override
    {
        createdAt = position;
        return idNumber(4242);
    }
    bool hasNoteStore() const override { return store; }
    void setNoteBody(const QUuid &, const QString &text) override { body = text; }
    bool saveNote(const QUuid &) override { return saves; }
    bool queueDietMemoAnalysis(const QUuid &) override { return ++queued > 0; }
};

class NewMemoSlotTest : public GeometryTest
{
protected:
    FakeHost host;
    void placeSelectedCard()
    {
        host.notes = {memo(1, NoteCanvasPosition{100, 100})};
        host.selected = idNumber(1);
        host.objects = {{{NewMemoHost::CanvasObjectKey::Kind::note, idNumber(1)}, QRectF(100, 100, 240, 116)}};
    }
};

TEST_F(NewMemoSlotTest, NewMemoGoesBesideTheSelectedCard)
{
    placeSelectedCard();
    EXPECT_EQ(M::nextNoteSlot(host, true), idNumber(4242));
    EXPECT_EQ(host.askedPreferred, QPointF(364, 100));
    EXPECT_EQ(host.createdAt, QPointF(364, 100));
    EXPECT_TRUE(host.askedAvoiding.empty());
}

TEST_F(NewMemoSlotTest, WithoutSelectionOrOnADietDayTheSearchStartsAtTheCorner)
{
    EXPECT_TRUE(M::nextNoteSlot(host, false));
    EXPECT_EQ(host.askedPreferred, QPointF(24, 24));

    placeSelectedCard();
    host.day = Date{86400};
    M::nextNoteSlot(host, false);
    EXPECT_EQ(host.askedPreferred, QPointF(24, 24));
    EXPECT_EQ(host.createdAt, QPointF(24, 24)); // no settling on a day
}

TEST_F(NewMemoSlotTest, UnplacedMemosReserveTheirSlotsInEveryColumnCount)
{
    host.notes = {memo(1)};
    M::nextNoteSlot(host, false);
    EXPECT_EQ(host.askedAvoiding.size(), 3u);
}

TEST_F(NewMemoSlotTest, PastedText)
{
    EXPECT_EQ(M::createMemoFromPastedText(host, QStringLiteral("a\r\nb\rc")), idNumber(4242));
    EXPECT_EQ(host.body, QStringLiteral("a\nb\nc"));
    EXPECT_EQ(host.createdAt, QPointF(24, 24));
    EXPECT_EQ(host.queued, 1);

    host.createdAt.reset();
    EXPECT_FALSE(M::createMemoFromPastedText(host, QStringLiteral(" \r\n\t ")));
    EXPECT_FALSE(host.createdAt);
    host.store = false;
    EXPECT_FALSE(M::createMemoFromPastedText(host, QStringLiteral("글")));

    host.store = true;
    host.saves = false;
    M::createMemoFromPastedText(host, QStringLiteral("글"));
    EXPECT_EQ(host.queued, 1); // a failed save is not analysed
}

} // namespace
