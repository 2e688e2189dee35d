#include "../CanvasGeometry/GeometryTestSupport.h"
#include "theme/Skin/NoteColorTheme.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/tests/QtTestApplication.h"
#include "vossel/CardFaces/CanvasCardFace.h"
#include "vossel/CardFaces/CanvasCardFacePainter.h"

#include <QDir>
#include <QPainter>

using namespace vossel;
using namespace vossel::testing;
namespace R = vossel::CanvasCardFaceRenderer;

namespace {

const QColorSpace srgb = QColorSpace::SRgb;

CanvasCardFaceRequest requestFor(const Note &note, QRectF frame = QRectF(24, 24, 240, 150))
{
    CanvasCardFaceRequest r;
    r.note = note;
    r.frame = frame;
    r.canWrite = true;
    r.hasAI = true;
    return r;
}

TEST(CanvasCardFaceCache, ReusesUnchangedCardsAndFollowsMoves)
{
    CanvasCardFaceCache cache;
    Note note = memo(1);
    note.body = QStringLiteral("본문");
    auto r = requestFor(note);
    cache.face(r);
    EXPECT_EQ(cache.buildCount, 1);

    r.frame.moveTo(500, 600); // a move reuses the face with the new frame
    EXPECT_EQ(cache.face(r).frame, r.frame);
    EXPECT_EQ(cache.buildCount, 1);
    EXPECT_EQ(cache.entries().at(note.id).face.frame.topLeft(), QPointF(500, 600));

    struct Change
    {
        const char *what;
        std::function<void(CanvasCardFaceRequest &)> apply;
    };
    const Change changes[] = {
        {"size", [](auto &q) { q.frame.setWidth(300); }},
        {"locked", [](auto &q) { q.isLocked = true; }},
        {"connection", [](auto &q) { q.connectionCount = 1; }},
        {"calendar", [](auto &q) { q.calendarConnected = true; }},
        {"thought", [](auto &q) { q.isThoughtConnected = true; }},
        {"memo", [](auto &q) { q.note.title = QStringLiteral("새 제목"); }},
        {"diet", [](auto &q) { q.dietSummary = CanvasDietMealSummary::pending; }},
        {"diet editable", [](auto &q) { q.canEditDietMeal = true; }},
    };
    for (const auto &c : changes) {
        auto changed = r;
        c.apply(changed);
        const auto before = cache.buildCount;
        cache.face(changed);
        EXPECT_EQ(cache.buildCount, before + 1) << c.what;
        cache.face(r);
    }
    r.connectionCount = 150;
    EXPECT_EQ(cache.face(r).footer.connectionCount, QStringLiteral("100+"));
}

TEST(CanvasCardFaceRenderer, CachesShareImagesAndEmptyAtTheLimit)
{
    R::clearCaches();
    const R::TitleKey key{QStringLiteral("장보기 목록"), false, false, false, 240, false, false};
    const auto a = R::title(key, srgb, 2);
    const auto b = R::title(key, srgb, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->cacheKey(), b->cacheKey());
    EXPECT_EQ(a->size(), QSize(480, 72));
    auto wider = key;
    wider.width = 241;
    EXPECT_NE(R::title(wider, srgb, 2)->cacheKey(), a->cacheKey());
    EXPECT_EQ(R::titleCacheSize(), 2);

    for (int i = 0; R::titleCacheSize() < R::titleLimit; ++i) {
        auto k = key;
        k.title = QStringLiteral("제목 %1").arg(i);
        R::title(k, srgb, 1);
    }
    R::title(R::TitleKey{QStringLiteral("하나 더"), false, false, false, 240, false, false}, srgb, 1);
    EXPECT_EQ(R::titleCacheSize(), 1);
}

TEST(CanvasCardFaceRenderer, NativeTitlesOnlyForPlainFittingText)
{
    struct Case
    {
        QString title;
        bool completed, ai, locked;
        bool native;
    };
    const Case cases[] = {
        {QStringLiteral("장보기"), false, false, false, true},
        {QStringLiteral("Plain title"), false, false, false, true},
        {QStringLiteral(""), false, false, false, false},
        {QStringLiteral("😀 웃음"), false, false, false, false},
        {QStringLiteral("\u2610 할 일"), false, false, false, false},
        {QStringLiteral("a\tb"), false, false, false, false},
        {QStringLiteral("장보기"), true, false, false, false},
        {QStringLiteral("장보기"), false, true, false, false},
        {QStringLiteral("장보기"), false, false, true, false},
        {QStringLiteral("아주 긴 제목이 카드의 폭을 넘어서 한 줄에 다 들어가지 않습니다"), false, false, false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(R::drawsNativeTitle(R::TitleKey{c.title, c.completed, c.ai, false, 240, c.locked, false}), c.native)
            << c.title.toStdString();
}

TEST(CanvasCardFaceRenderer, AIFillBlendsTowardTheAIInk)
{
    const QColor plain = R::fillColor(NoteColor::butter, false);
    EXPECT_EQ(plain, fill(NoteColor::butter));
    const QColor ai = R::fillColor(NoteColor::butter, true);
    EXPECT_NEAR(ai.redF(), plain.redF() * 0.9 + VosselTheme::aiInk().redF() * 0.1, 1e-3);
}

// A sheet of cards for looking at: each face composed once and laid side by side.
TEST(CanvasCardFacePainter, SavesCardsToLookAt)
{
    CanvasTextPreviewLayout::setEngine(nullptr);
    std::vector<std::pair<CanvasCardFace, CanvasCardLook>> cards;
    Note text = memo(1);
    text.title = QStringLiteral("주간 회의 메모");
    text.body = QStringLiteral("다음 주 발표 자료 정리\n예산 검토는 목요일까지");
    text.tags = {QStringLiteral("업무")};
    text.color = NoteColor::butter;
    auto r = requestFor(text, QRectF(0, 0, 240, 150));
    r.calendarConnected = false;
    cards.push_back({CanvasCardFaceCache::build(r), {}});
    cards.push_back({CanvasCardFaceCache::build(r), {true, false, false, false}});
    cards.push_back({CanvasCardFaceCache::build(r), {false, true, false, false}});

    Note ai = memo(2);
    ai.title = QStringLiteral("AI 답장");
    ai.body = QStringLiteral("요약: 발표는 세 부분으로 나누면 좋겠어요.");
    ai.aiOrigin = NoteAIOrigin{};
    auto ar = requestFor(ai, QRectF(0, 0, 240, 116));
    ar.hasAI = false;
    cards.push_back({CanvasCardFaceCache::build(ar), {}});

    DietMeal meal;
    DietFood rice;
    rice.name = QStringLiteral("현미밥");
    rice.nutrients = DietNutrients{260, 5, 56, 2, {}, {}};
    meal.foods = {rice};
    DietFood choosy = rice;
    choosy.name = QStringLiteral("김밥");
    choosy.nutrients.energyKcal.reset();
    choosy.options = std::vector<DietFoodOption>{{QStringLiteral("참치"), {}, {}}, {QStringLiteral("야채"), {}, {}}};
    const CanvasDietMealSummary summaries[] = {CanvasDietMealSummary::from(meal), CanvasDietMealSummary::analyzing,
                                               CanvasDietMealSummary::pending,
                                               CanvasDietMealSummary::from(DietMeal{{}, {choosy}})};
    for (int i = 0; i < 4; ++i) {
        Note d = memo(10 + i);
        d.title = QStringLiteral("점심");
        d.body = QStringLiteral("현미밥 한 공기");
        d.color = NoteColor::sage;
        auto dr = requestFor(d, QRectF(0, 0, 240, 127));
        dr.dietSummary = summaries[i];
        cards.push_back({CanvasCardFaceCache::build(dr), {}});
    }
    EXPECT_FALSE(cards[3].first.hasFooter());
    EXPECT_TRUE(cards[5].first.isAnalyzing());

    const int columns = 4;
    QImage sheet(columns * 300, 2 * 230, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(VosselTheme::canvas());
    QPainter p(&sheet);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QImage card = CanvasCardFacePainter::compose(cards[i].first, cards[i].second, 1);
        p.drawImage(QPointF(double(i % columns) * 300 + 6, double(i / columns) * 230 + 6), card);
    }
    p.end();
    QDir().mkpath(QStringLiteral("card-faces"));
    EXPECT_TRUE(sheet.save(QStringLiteral("card-faces/cards.png")));
}

} // namespace
