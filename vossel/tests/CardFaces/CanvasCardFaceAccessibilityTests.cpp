#include "../CanvasGeometry/GeometryTestSupport.h"
#include "vossel/CardFaces/CanvasCardFaceAccessibility.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

CanvasCardFace faceOf(double h = 150)
{
    CanvasCardFace f;
    f.id = idNumber(1);
    f.frame = QRectF(300, 300, 240, h);
    f.title.title = QStringLiteral("회의");
    f.title.width = 240;
    f.footer.width = 240;
    f.footer.hasAI = true;
    f.canWrite = true;
    return f;
}

std::vector<QString> ids(const std::vector<CanvasCardFaceAccessibilityButton> &buttons)
{
    std::vector<QString> out;
    for (const auto &b : buttons) {
        const auto &i = b.identifier;
        // The prefix without the memo id that most identifiers end in.
        const bool endsInID = i.size() > 37 && i[i.size() - 37] == QLatin1Char('-') && parseUUID(i.right(36));
        out.push_back(endsInID ? i.left(i.size() - 37) : i);
    }
    return out;
}

TEST(CanvasCardFaceAccessibility, ElementsFollowTheBands)
{
    std::vector<std::pair<QUuid, CanvasCardControlKey>> controls;
    auto onControl = [&](const QUuid &id, CanvasCardControlKey key) { controls.emplace_back(id, key); };
    const auto plain = CanvasCardFaceAccessibility::makeButtons(faceOf(), {}, onControl);
    EXPECT_EQ(ids(plain), (std::vector<QString>{QStringLiteral("canvas-title"), QStringLiteral("canvas-open-window"),
                                                QStringLiteral("canvas-open"), QStringLiteral("canvas-connections"),
                                                QStringLiteral("note-tag-control"), QStringLiteral("canvas-ai-reply"),
                                                QStringLiteral("canvas-delete")}));
    EXPECT_EQ(plain[0].localFrame, QRectF(0, 0, 206, 36));
    EXPECT_EQ(plain[1].localFrame, QRectF(206, 4, 28, 28));
    EXPECT_EQ(plain.back().localFrame, QRectF(206, 150 - 32, 28, 32));
    EXPECT_EQ(plain[4].label, QStringLiteral("태그 추가"));
    EXPECT_TRUE(plain.back().performPress());
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].second.kind, CanvasCardControlKey::Kind::deleteCard);

    auto ai = faceOf();
    ai.title.isAIOrigin = true;
    ai.footer.hasAI = false;
    ai.tagCount = 3;
    const auto aiButtons = CanvasCardFaceAccessibility::makeButtons(ai, {}, onControl);
    EXPECT_EQ(ids(aiButtons), (std::vector<QString>{QStringLiteral("canvas-title"), QStringLiteral("canvas-open"),
                                                    QStringLiteral("canvas-delete")}));
    EXPECT_EQ(aiButtons.back().localFrame, QRectF(206, 4, 28, 28));
    EXPECT_TRUE(aiButtons[0].label.endsWith(QStringLiteral(", AI가 작성한 메모")));

    auto diet = faceOf(127);
    diet.dietSummary = CanvasDietMealSummary::pending;
    diet.footer.hasAI = false;
    const auto dietButtons = CanvasCardFaceAccessibility::makeButtons(diet, {}, onControl);
    const auto &meal = dietButtons[2];
    EXPECT_EQ(meal.role, CanvasCardFaceAccessibilityButton::Role::staticText);
    EXPECT_FALSE(meal.performPress());
    EXPECT_EQ(meal.label, QStringLiteral("영양 추정 전"));

    auto tagged = faceOf();
    tagged.tagCount = 3;
    tagged.footer.showsCalendar = false;
    const auto noCalendar = CanvasCardFaceAccessibility::makeButtons(tagged, {}, onControl);
    EXPECT_EQ(noCalendar.size(), 5u); // no connections or tags elements
}

} // namespace
