#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/Json.h"
#include "VosselCore/Note/NoteColor.h"

#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace vossel {

// One canvas of the library (a tab).
struct MemoCanvas
{
    QUuid id{};
    QString name{}; // in the form the name rule produces
    Date createdAt{};
    std::optional<Date> deletedAt{};
    std::optional<std::int64_t> sortOrder{};
    std::optional<QUuid> goalID{};
    std::optional<QUuid> historyID{};
    std::optional<Date> hiddenAt{};
    std::optional<NoteColor> noteColor{};

    // The canvas every library starts with, and the name of it.
    static const QUuid &defaultID();
    static inline const QString defaultName = QStringLiteral("메모 캔버스");

    // Most characters (grapheme clusters) of a canvas name.
    static constexpr qsizetype maximumNameCharacters = 120;

    bool isDeleted() const { return deletedAt.has_value(); }
    bool isHidden() const { return hiddenAt.has_value(); }
    bool isGoalCanvas() const { return goalID.has_value(); }
    bool isHistoryCanvas() const { return historyID.has_value(); }
    bool isLinkedCanvas() const { return goalID.has_value() || historyID.has_value(); }

    // The default name is shown translated; any other name unchanged.
    QString displayName() const { return displayName(name); }
    static QString displayName(const QString &name);
    // The name to store (trimmed), or nothing when it is empty, longer than 120
    // characters, or holds a control or format character.
    static std::optional<QString> validatedName(const QString &proposed);

    Json toJson() const;
    // "id", "name" and "createdAt" are required; no rule is applied.
    static MemoCanvas fromJson(const QJsonObject &o);

    friend bool operator==(const MemoCanvas &, const MemoCanvas &) = default;
};

} // namespace vossel
