#include "vossel/CardFaces/CanvasDietMealSummary.h"

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace vossel {

namespace {

CanvasDietMealSummary placeholder(CanvasDietMealSummary::State state)
{
    const QString &d = CanvasDietMealSummary::dash;
    return {state, d, d, d, d, {}, {}};
}

} // namespace

const CanvasDietMealSummary CanvasDietMealSummary::analyzing = placeholder(State::analyzing);
const CanvasDietMealSummary CanvasDietMealSummary::pending = placeholder(State::pending);

QString CanvasDietMealSummary::total(DietNutrient nutrient, const DietMeal &meal)
{
    if (meal.foods.empty())
        return dash;
    double sum = 0;
    for (const auto &food : meal.foods) {
        const auto v = value(food.nutrients, nutrient);
        if (!v || !std::isfinite(*v) || *v < 0 || !std::isfinite(food.multiplier) || food.multiplier < 0)
            return dash;
        sum += food.multiplier * *v;
        if (!std::isfinite(sum))
            return dash;
    }
    return QLocale().toString(qint64(std::round(sum)));
}

CanvasDietMealSummary CanvasDietMealSummary::from(const DietMeal &meal)
{
    CanvasDietMealSummary s;
    for (const auto &food : meal.foods) {
        if (!food.needsChoice())
            continue;
        s.state = State::choose;
        s.choiceFood = food.name;
        QStringList labels;
        for (const auto &option : *food.options)
            labels << option.label;
        s.choiceKinds = labels.join(QStringLiteral(" \u00B7 "));
        break;
    }
    s.energy = total(DietNutrient::energy, meal);
    s.protein = total(DietNutrient::protein, meal);
    s.carbohydrate = total(DietNutrient::carbohydrate, meal);
    s.fat = total(DietNutrient::fat, meal);
    return s;
}

QString CanvasDietMealSummary::macroLine() const
{
    return QStringLiteral("단백질 %1g · 탄수화물 %2g · 지방 %3g").arg(protein, carbohydrate, fat);
}

QString CanvasDietMealSummary::accessibilityText() const
{
    switch (state) {
    case State::analyzing: return QStringLiteral("AI가 식사를 읽는 중");
    case State::pending: return QStringLiteral("영양 추정 전");
    case State::choose: return choiceFood + QStringLiteral(" 종류 고르기") + QStringLiteral(", ") + choiceKinds;
    case State::estimate:
        return QStringLiteral("영양 추정") + QStringLiteral(", ") + energy + QStringLiteral(" kcal, ") + macroLine();
    }
    return {};
}

size_t qHash(const CanvasDietMealSummary &s, size_t seed)
{
    return qHashMulti(seed, int(s.state), s.energy, s.protein, s.carbohydrate, s.fat, s.choiceFood, s.choiceKinds);
}

} // namespace vossel
