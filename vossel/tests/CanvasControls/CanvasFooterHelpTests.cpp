#include "vossel/CanvasGeometry/CanvasCardRegion.h"
#include "vossel/CanvasView/CanvasFooterHelp.h"

#include <gtest/gtest.h>

using namespace vossel;

namespace {

// A 240 × 160 card at (100, 100) with every control.
CanvasCardRegion fullCard(const QUuid &id)
{
    CanvasCardRegion r;
    r.id = id;
    r.frame = QRectF(100, 100, 240, 160);
    r.deleteFrame = QRectF(316, 106, 16, 16);
    r.calendarDragFrame = QRectF(296, 106, 16, 16);
    r.positionPinFrame = QRectF(276, 106, 16, 16);
    r.secureKeyFrame = QRectF(256, 106, 16, 16);
    r.secureSettingsFrame = QRectF(236, 106, 16, 16);
    r.openWindowFrame = QRectF(216, 106, 16, 16);
    r.footerActions = {{CanvasCardFooterAction::connections, QRectF(108, 236, 20, 20)},
                       {CanvasCardFooterAction::tags, QRectF(132, 236, 20, 20)},
                       {CanvasCardFooterAction::openPDF, QRectF(156, 236, 20, 20)},
                       {CanvasCardFooterAction::dietMeal, QRectF(180, 236, 20, 20)}};
    return r;
}

struct Hover
{
    std::optional<QString> text;
    std::optional<QUuid> card;
};

class FooterHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        help.onChange = [this](const std::optional<QString> &text, const std::optional<QUuid> &card) {
            calls.push_back({text, card});
        };
    }
    void hover(const CanvasCardRegion &region, QPointF point, const QString &title = {})
    {
        help.update(CanvasFooterHelp::help(region, [title] { return title; }, point));
    }

    QUuid card = QUuid::createUuid();
    CanvasFooterHelp help;
    std::vector<Hover> calls;
};

TEST_F(FooterHelpTest, EachControlNamesItsHelp)
{
    const CanvasCardRegion region = fullCard(card);
    const std::vector<std::pair<QPointF, std::optional<QString>>> cases = {
        {{320, 110}, "삭제"},
        {{300, 110}, "캘린더에 일정 넣기 · 끌어서 원하는 시간에 놓아도 돼요"},
        {{280, 110}, "메모 카드 위치 고정 해제"},
        {{260, 110}, "보안 카드 잠그기"},
        {{240, 110}, "보안 카드 설정"},
        {{220, 110}, "메모 창으로 열기"},
        {{110, 240}, "이어진 메모 보기 · 다른 카드로 끌어 놓으면 연결돼요"},
        {{140, 240}, "태그 보기 · 직접 입력해 추가해요"},
        {{160, 240}, std::nullopt},
        {{190, 240}, "식사 추정치 수정"},
        {{200, 200}, std::nullopt},
    };
    for (const auto &[point, text] : cases) {
        SCOPED_TRACE(text.value_or("none").toStdString());
        const auto found = CanvasFooterHelp::help(region, [] { return QString(); }, point);
        EXPECT_EQ(found ? std::optional(found->text) : std::nullopt, text);
        if (found) {
            EXPECT_TRUE(found->key.startsWith(card.toString(QUuid::WithoutBraces) + "|"));
        }
    }
    CanvasCardRegion locked = region;
    locked.openFrame = QRectF(100, 100, 240, 160);
    EXPECT_EQ(CanvasFooterHelp::help(locked, {}, {260, 110})->text, "보안 카드 열기");
}

TEST_F(FooterHelpTest, TellsTheTipOnlyAboutChanges)
{
    const CanvasCardRegion region = fullCard(card);
    hover(region, {318, 108});
    hover(region, {320, 112});
    hover(region, {300, 110});
    hover(region, {200, 200});
    hover(region, {200, 210});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "삭제");
    EXPECT_EQ(calls[0].card, card);
    EXPECT_EQ(calls[1].text, "캘린더에 일정 넣기 · 끌어서 원하는 시간에 놓아도 돼요");
    EXPECT_EQ(calls[2].text, std::nullopt);
    EXPECT_EQ(calls[2].card, std::nullopt);

    // The same control of another card is another help.
    const QUuid other = QUuid::createUuid();
    CanvasCardRegion second = fullCard(other);
    hover(region, {320, 110});
    hover(second, {320, 110});
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[4].card, other);
    help.clear();
    help.clear();
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(FooterHelpTest, OnlyACutTitleGetsHelpInsideTheTitleStrip)
{
    CanvasCardRegion plain;
    plain.id = card;
    plain.frame = QRectF(0, 0, 240, 160);
    const QString longTitle = QString(60, QChar(u'가'));
    EXPECT_FALSE(CanvasFooterHelp::isTitleCut(QStringLiteral("장보기"), 240));
    EXPECT_TRUE(CanvasFooterHelp::isTitleCut(longTitle, 240));
    EXPECT_FALSE(CanvasFooterHelp::help(plain, [] { return QStringLiteral("장보기"); }, {20, 20}));
    const auto found = CanvasFooterHelp::help(plain, [&] { return longTitle; }, {20, 20});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, longTitle);
    EXPECT_EQ(found->frame, QRectF(0, 0, 206, 36));
    EXPECT_FALSE(CanvasFooterHelp::help(plain, [&] { return longTitle; }, {20, 40}));

    // A pin and secure settings narrow the strip by 50 points.
    CanvasCardRegion narrowed = plain;
    narrowed.positionPinFrame = QRectF(0, 200, 1, 1);
    narrowed.secureSettingsFrame = QRectF(0, 210, 1, 1);
    const auto strip = CanvasFooterHelp::help(narrowed, [&] { return longTitle; }, {20, 20});
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->frame, QRectF(0, 0, 156, 36));
    EXPECT_FALSE(CanvasFooterHelp::help(narrowed, [&] { return longTitle; }, {160, 20}));
}

} // namespace
