#include "VosselCore/Note/Note.h"
#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

using namespace vossel;

namespace {

Note memo(const QString &body, double revision = 100)
{
    Note note;
    note.id = QUuid::createUuid();
    note.body = body;
    note.updatedAt = Date{revision};
    return note;
}

class PreviewLayout : public ::testing::Test
{
protected:
    void SetUp() override { CanvasTextPreviewLayout::setEngine(nullptr); }
    void TearDown() override { CanvasTextPreviewLayout::setEngine(nullptr); }
    static quint64 typesets() { return CanvasTextPreviewLayout::typesetCount(); }
};

} // namespace

TEST_F(PreviewLayout, WidthsAreNormalisedToHalfPoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, double>> cases = {{0, 1}, {-5, 1}, {nan, 212}, {5000, 4096}, {200.3, 200}, {200.7, 200.5}};
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(CanvasTextPreviewLayout::normalizedWidth(given), expected) << given;
    const Note note = memo(QStringLiteral("짧은 메모"));
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 200.7).width, 200.5);
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, -3, false, true, {}, 200).lineLimit, 0);
    EXPECT_EQ(CanvasTextPreviewLayout::characterBudget(-3), 4096);
    EXPECT_EQ(CanvasTextPreviewLayout::characterBudget(1), 512);
    EXPECT_EQ(CanvasTextPreviewLayout::characterBudget(10), 2048);
    EXPECT_EQ(CanvasTextPreviewLayout::characterBudget(11), 4096);
}

TEST_F(PreviewLayout, PreviewTextDropsLeadingSpaceAndFallsBackToThePlaceholder)
{
    EXPECT_EQ(CanvasTextPreviewLayout::previewText(QStringLiteral(" \n \n"), true, 4096), CanvasTextPreviewLayout::placeholderText);
    EXPECT_EQ(CanvasTextPreviewLayout::previewText(QStringLiteral("\n\nword "), true, 4096), QStringLiteral("word "));
    const QString emoji = QStringLiteral("a😀");
    EXPECT_EQ(CanvasTextPreviewLayout::previewText(emoji, false, 2), QStringLiteral("a\uFFFD")); // a split pair
    const Note blank = memo(QStringLiteral("   \n  "));
    const auto layout = CanvasTextPreviewLayout::layout(blank, 0, false, true, {}, 212);
    EXPECT_EQ(layout.text, CanvasTextPreviewLayout::placeholderText);
    EXPECT_GE(layout.lineCount, 1);
    EXPECT_GT(layout.height, 0);

    const Note longMemo = memo(QString(10000, u'가'));
    const auto oneLine = CanvasTextPreviewLayout::layout(longMemo, 1, false, false, {}, 212);
    EXPECT_EQ(oneLine.text.size(), 512);
    EXPECT_EQ(oneLine.lineCount, 1);
}

TEST_F(PreviewLayout, LongerTextsAreTaller)
{
    const auto one = CanvasTextPreviewLayout::layout(memo(QStringLiteral("한 줄")), 0, false, true, {}, 212);
    const auto three = CanvasTextPreviewLayout::layout(memo(QStringLiteral("하나\n둘\n셋")), 0, false, true, {}, 212);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(three.lineCount, 3);
    EXPECT_GT(three.height, one.height);
    const double line = three.height - one.height;
    EXPECT_DOUBLE_EQ(line, 2 * (CanvasTextPreviewLayout::oneLineHeight() + 3));
    const auto wrapped = CanvasTextPreviewLayout::layout(memo(QString(300, u'가')), 0, false, true, {}, 100);
    EXPECT_GT(wrapped.lineCount, 5);
    const auto capped = CanvasTextPreviewLayout::layout(memo(QString(300, u'가')), 2, false, true, {}, 100);
    EXPECT_EQ(capped.lineCount, 2);
}

TEST_F(PreviewLayout, CachesPerRevisionWidthAndSuffix)
{
    Note note = memo(QStringLiteral("캐시되는 메모"));
    const quint64 start = typesets();
    const auto first = CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212);
    EXPECT_EQ(typesets(), start + 1);
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212), first);
    EXPECT_EQ(typesets(), start + 1); // an identical call typesets nothing

    CanvasTextPreviewLayout::layout(note, 0, false, true, QStringLiteral(":caption"), 212);
    EXPECT_EQ(typesets(), start + 2); // each suffix has its own entry

    for (int i = 1; i <= 8; ++i)
        CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212 + i);
    EXPECT_EQ(typesets(), start + 10);
    CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212); // the ninth width pushed it out
    EXPECT_EQ(typesets(), start + 11);

    note.updatedAt = Date{200};
    CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212);
    EXPECT_EQ(typesets(), start + 12); // an edited memo is measured again
    note.body = QStringLiteral("바뀐 본문");
    EXPECT_EQ(CanvasTextPreviewLayout::layout(note, 0, false, true, {}, 212).text, QStringLiteral("바뀐 본문"));
}

TEST_F(PreviewLayout, FormattedTextLosesHiddenMarkersAndLinksShowTheirTitle)
{
    EXPECT_EQ(CanvasTextPreviewLayout::displayedText(QStringLiteral("# 제목"), false), QStringLiteral("# 제목"));
    EXPECT_EQ(CanvasTextPreviewLayout::displayedText(QStringLiteral("# 제목"), true), QStringLiteral("제목"));
    EXPECT_EQ(CanvasTextPreviewLayout::displayedText(QStringLiteral("**굵게** 글"), true), QStringLiteral("굵게 글"));
    EXPECT_EQ(CanvasTextPreviewLayout::displayedText(QStringLiteral("[문서](https://example.com) 봐"), false),
              QStringLiteral("문서 봐"));
    EXPECT_EQ(CanvasTextPreviewLayout::displayedText(QStringLiteral("☐ 우유"), true), QStringLiteral("☐ 우유"));
}

#include "theme/Skin/VosselTheme.h"
#include "vossel/CardFaces/CanvasTextPreviewRenderer.h"

namespace {
size_t collidingHash(const QString &)
{
    return 7;
}

CanvasTextPreviewLayout measured(const QString &body)
{
    return CanvasTextPreviewLayout::layout(memo(body), 0, false, true, {}, 212);
}
} // namespace

TEST_F(PreviewLayout, BitmapsAreReusedButCollidingTextsNeverShareOne)
{
    CanvasTextPreviewRenderer::clearCache();
    const auto first = measured(QStringLiteral("가나다라"));
    const quint64 start = CanvasTextPreviewRenderer::renderCount();
    const auto a = CanvasTextPreviewRenderer::image(first, QSizeF(212, first.height), 2);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(a->size(), QSize(424, qRound(first.height * 2)));
    CanvasTextPreviewRenderer::image(first, QSizeF(212, first.height), 2);
    EXPECT_EQ(CanvasTextPreviewRenderer::renderCount(), start + 1); // the second call is a hit

    // Same hash and length, different text: drawn again, never the other memo's picture.
    CanvasTextPreviewRenderer::setHashFunction(collidingHash);
    const auto other = measured(QStringLiteral("마바사아"));
    const auto x = CanvasTextPreviewRenderer::image(other, QSizeF(212, first.height), 2);
    const auto y = CanvasTextPreviewRenderer::image(first, QSizeF(212, first.height), 2);
    CanvasTextPreviewRenderer::setHashFunction(nullptr);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(CanvasTextPreviewRenderer::renderCount(), start + 3);
    EXPECT_NE(*x, *y);
    EXPECT_FALSE(CanvasTextPreviewRenderer::image(first, QSizeF(0, 10), 2));
}

TEST_F(PreviewLayout, DoneBoxesAreTickedDiscsAndOpenBoxesRings)
{
    QImage done(40, 40, QImage::Format_ARGB32_Premultiplied);
    done.fill(Qt::white);
    {
        QPainter painter(&done);
        CanvasTextPreviewRenderer::drawChecklistMarkers(painter, QRectF(0, 0, 40, 40), true, 20);
    }
    QImage open(40, 40, QImage::Format_ARGB32_Premultiplied);
    open.fill(Qt::white);
    {
        QPainter painter(&open);
        CanvasTextPreviewRenderer::drawChecklistMarkers(painter, QRectF(0, 0, 40, 40), false, 20);
    }
    const QColor accent = VosselTheme::accent();
    // A disc is filled near its rim; a ring is white inside and accent on its edge.
    EXPECT_EQ(done.pixelColor(20, 12).rgb(), accent.rgb());
    EXPECT_EQ(open.pixelColor(20, 20).rgb(), QColor(Qt::white).rgb());
    EXPECT_NE(open.pixelColor(20, 10).rgb(), QColor(Qt::white).rgb());
}

#include "vossel/CardFaces/CanvasCardFacePainter.h"

TEST_F(PreviewLayout, EditingDrawsTheRedBorderAndAFailedSaveItsWarning)
{
    CanvasCardFaceRequest request;
    request.note = memo(QStringLiteral("☐ 우유\n☑ 달걀"));
    request.frame = QRectF(0, 0, 240, 160);
    CanvasCardFaceCache cache;
    const CanvasCardFace plain = cache.face(request);
    EXPECT_FALSE(plain.hasSaveError);
    request.hasSaveError = true;
    const CanvasCardFace failed = cache.face(request);
    EXPECT_TRUE(failed.hasSaveError);
    EXPECT_EQ(cache.buildCount, 2); // a new save state is a new face

    const double m = CanvasCardFacePainter::shadowMargin;
    CanvasCardLook editing;
    editing.isEditing = true;
    const QImage edited = CanvasCardFacePainter::compose(failed, editing, 1);
    const QColor edge = edited.pixelColor(int(m + 120), int(m + 0.5));
    EXPECT_GT(edge.red(), 150);
    EXPECT_LT(edge.green(), 110); // the edit red, not the faint ink line
    const QImage normal = CanvasCardFacePainter::compose(plain, CanvasCardLook{}, 1);
    EXPECT_GT(normal.pixelColor(int(m + 120), int(m + 0.5)).green(), 150);
    edited.save(QStringLiteral("card-editing-save-warning.png"));
    normal.save(QStringLiteral("card-checklist.png"));
}

#include <QCoreApplication>
#include <QThreadPool>

namespace {
// Runs the pool's work and the main-thread step that stores it.
void finishPrewarm(bool &finished)
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 100 && !finished; ++i)
        QCoreApplication::processEvents();
}
} // namespace

TEST_F(PreviewLayout, PrewarmFillsTheCacheOnceAndNeverOverwritesANewerLayout)
{
    Note first = memo(QStringLiteral("미리 재는 메모"));
    Note second = memo(QStringLiteral("또 하나의 메모\n두 줄"));
    Note picture = memo(QStringLiteral("사진"));
    picture.images = std::vector<NoteImageAttachment>{NoteImageAttachment{}};
    const quint64 start = typesets();
    bool finished = false;
    CanvasTextPreviewLayout::prewarm({first, second, first, picture}, [&] { finished = true; });
    finishPrewarm(finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(typesets(), start + 2); // the memo listed twice once, the picture not at all
    CanvasTextPreviewLayout::layout(first, 0, false, true, {}, 212);
    CanvasTextPreviewLayout::layout(second, 0, false, true, {}, 212);
    EXPECT_EQ(typesets(), start + 2); // both answered from the cache

    // The memo is edited while its prewarm runs: the synchronous layout of the new revision
    // stays, the older background result is dropped.
    Note edited = first;
    edited.updatedAt = Date{500};
    edited.body = QStringLiteral("고친 본문");
    finished = false;
    CanvasTextPreviewLayout::prewarm({first}, 300, 0, false, true, [&] { finished = true; });
    const auto fresh = CanvasTextPreviewLayout::layout(edited, 0, false, true, {}, 300);
    finishPrewarm(finished);
    ASSERT_TRUE(finished);
    const quint64 before = typesets();
    EXPECT_EQ(CanvasTextPreviewLayout::layout(edited, 0, false, true, {}, 300), fresh);
    EXPECT_EQ(typesets(), before);
}
