#pragma once

#include "VosselCore/Diet/DietMeal.h"

#include <QString>

namespace vossel {

// What a diet card's strip shows of its meal: the state and the totals as ready texts.
struct CanvasDietMealSummary
{
    enum class State { estimate, analyzing, pending, choose };

    State state = State::estimate;
    QString energy;
    QString protein;
    QString carbohydrate;
    QString fat;
    QString choiceFood;
    QString choiceKinds;

    static CanvasDietMealSummary from(const DietMeal &meal);
    static const CanvasDietMealSummary analyzing;
    static const CanvasDietMealSummary pending;
    static inline const QString dash = QStringLiteral("\u2014");

    QString macroLine() const;
    QString accessibilityText() const;

    friend bool operator==(const CanvasDietMealSummary &, const CanvasDietMealSummary &) = default;

private:
    static QString total(DietNutrient nutrient, const DietMeal &meal);
};

size_t qHash(const CanvasDietMealSummary &summary, size_t seed = 0);

} // namespace vossel
