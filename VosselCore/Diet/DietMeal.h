#pragma once

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// The nutrients of one portion; no value means no estimate, never zero.
struct DietNutrients
{
    std::optional<double> energyKcal;
    std::optional<double> proteinG;
    std::optional<double> carbohydrateG;
    std::optional<double> fatG;
    std::optional<double> fiberG;
    std::optional<double> sodiumMG;
    friend bool operator==(const DietNutrients &, const DietNutrients &) = default;
};

enum class DietNutrient { energy, protein, carbohydrate, fat, fiber, sodium };

// The Korean name of a nutrient.
QString title(DietNutrient nutrient);
std::optional<double> value(const DietNutrients &nutrients, DietNutrient nutrient);

// One alternative reading of a food, offered when the food's own energy is unknown.
struct DietFoodOption
{
    QString label;
    QString serving;
    DietNutrients nutrients;
    friend bool operator==(const DietFoodOption &, const DietFoodOption &) = default;
};

struct DietFood
{
    QUuid id;
    QString name;
    QString serving;
    double multiplier = 1;
    DietNutrients nutrients;
    std::optional<std::vector<DietFoodOption>> options;

    // The energy is unknown and there are kinds to choose from.
    bool needsChoice() const { return !nutrients.energyKcal && options && !options->empty(); }
    friend bool operator==(const DietFood &, const DietFood &) = default;
};

// One recorded meal, as far as the canvas cards read it.
struct DietMeal
{
    QUuid id;
    std::vector<DietFood> foods;
    friend bool operator==(const DietMeal &, const DietMeal &) = default;
};

} // namespace vossel
