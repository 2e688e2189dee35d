#pragma once

#include "VosselCore/Base/Date.h"

#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// A bookshelf standing on a canvas, holding book cards side by side.
struct CanvasBookshelf
{
    static constexpr qsizetype maximumBooks = 60;
    static constexpr qsizetype maximumNameLength = 40;

    QUuid id{};
    QUuid canvasID{};
    QString name{};
    double x = 0;
    double y = 0;
    Date createdAt{};
    Date updatedAt{};
    std::vector<QUuid> noteIDs{};
    bool isPinned = false;

    // A shelf name as typed, trimmed; none when empty, longer than 40 characters or
    // holding a control character.
    static std::optional<QString> normalizedName(const QString &name);

    friend bool operator==(const CanvasBookshelf &, const CanvasBookshelf &) = default;
};

} // namespace vossel
