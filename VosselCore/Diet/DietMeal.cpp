#include "VosselCore/Diet/DietMeal.h"

namespace vossel {

QString title(DietNutrient nutrient)
{
    switch (nutrient) {
    case DietNutrient::energy: return QStringLiteral("열량");
    case DietNutrient::protein: return QStringLiteral("단백질");
    case DietNutrient::carbohydrate: return QStringLiteral("탄수화물");
    case DietNutrient::fat: return QStringLiteral("지방");
    case DietNutrient::fiber: return QStringLiteral("식이섬유");
    case DietNutrient::sodium: return QStringLiteral("나트륨");
    }
    return {};
}

std::optional<double> value(const DietNutrients &n, DietNutrient nutrient)
{
    switch (nutrient) {
    case DietNutrient::energy: return n.energyKcal;
    case DietNutrient::protein: return n.proteinG;
    case DietNutrient::carbohydrate: return n.carbohydrateG;
    case DietNutrient::fat: return n.fatG;
    case DietNutrient::fiber: return n.fiberG;
    case DietNutrient::sodium: return n.sodiumMG;
    }
    return std::nullopt;
}

} // namespace vossel
