#include "vossel/CardFaces/CanvasDietMealSummary.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace vossel;

namespace {

DietFood food(const char *name, std::optional<double> kcal, double multiplier = 1, std::optional<double> protein = 10)
{
    DietFood f;
    f.name = QString::fromUtf8(name);
    f.multiplier = multiplier;
    f.nutrients.energyKcal = kcal;
    f.nutrients.proteinG = protein;
    f.nutrients.carbohydrateG = 20;
    f.nutrients.fatG = 5;
    return f;
}

class DietSummaryTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(DietSummaryTest, TotalsAndStates)
{
    const QString dash = QStringLiteral("\u2014");
    const auto empty = CanvasDietMealSummary::from(DietMeal{});
    EXPECT_EQ(empty.state, CanvasDietMealSummary::State::estimate);
    EXPECT_EQ(empty.energy, dash);
    EXPECT_EQ(empty.accessibilityText(),
              QStringLiteral("영양 추정, \u2014 kcal, 단백질 \u2014g · 탄수화물 \u2014g · 지방 \u2014g"));

    const auto two = CanvasDietMealSummary::from(DietMeal{{}, {food("밥", 120, 1.5), food("국", 80)}});
    EXPECT_EQ(two.energy, QStringLiteral("260"));
    EXPECT_EQ(two.protein, QStringLiteral("25"));
    EXPECT_EQ(two.accessibilityText(), QStringLiteral("영양 추정, 260 kcal, 단백질 25g · 탄수화물 50g · 지방 13g"));

    const auto noProtein = CanvasDietMealSummary::from(DietMeal{{}, {food("밥", 120, 1, std::nullopt)}});
    EXPECT_EQ(noProtein.protein, dash);
    EXPECT_EQ(noProtein.energy, QStringLiteral("120"));

    EXPECT_EQ(CanvasDietMealSummary::from(DietMeal{{}, {food("밥", 120, 0), food("국", 80)}}).energy, QStringLiteral("80"));
    const auto negative = CanvasDietMealSummary::from(DietMeal{{}, {food("밥", 120, -1)}});
    EXPECT_EQ(negative.energy, dash);
    EXPECT_EQ(negative.fat, dash);
    EXPECT_EQ(CanvasDietMealSummary::from(DietMeal{{}, {food("밥", 2000, 1000)}}).energy, QStringLiteral("2,000,000"));
    EXPECT_EQ(CanvasDietMealSummary::from(DietMeal{{}, {food("밥", std::numeric_limits<double>::infinity())}}).energy, dash);
}

TEST_F(DietSummaryTest, TheFirstFoodThatNeedsAChoiceIsNamed)
{
    auto choosy = [](const char *name, std::optional<double> kcal) {
        DietFood f = food(name, kcal);
        f.options = std::vector<DietFoodOption>{{QStringLiteral("흰쌀"), {}, {}}, {QStringLiteral("현미"), {}, {}}};
        return f;
    };
    const auto s = CanvasDietMealSummary::from(DietMeal{{}, {choosy("김밥", 300), choosy("밥", std::nullopt), choosy("죽", std::nullopt)}});
    EXPECT_EQ(s.state, CanvasDietMealSummary::State::choose);
    EXPECT_EQ(s.choiceFood, QStringLiteral("밥"));
    EXPECT_EQ(s.choiceKinds, QStringLiteral("흰쌀 · 현미"));
    EXPECT_EQ(s.energy, CanvasDietMealSummary::dash);
    EXPECT_EQ(s.accessibilityText(), QStringLiteral("밥 종류 고르기, 흰쌀 · 현미"));

    auto other = s;
    other.choiceKinds = QStringLiteral("흰쌀");
    EXPECT_NE(other, s);
    EXPECT_NE(qHash(other), qHash(s));
    EXPECT_EQ(CanvasDietMealSummary::pending.accessibilityText(), QStringLiteral("영양 추정 전"));
    EXPECT_EQ(CanvasDietMealSummary::analyzing.accessibilityText(), QStringLiteral("AI가 식사를 읽는 중"));
}

} // namespace
