#pragma once

#include "VosselCore/Base/Json.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace vossel {

// The file that a file card stands for.
struct CanvasFile
{
    enum class PlayableKind { video, audio, none };

    QUuid noteID{};
    QString filename{};
    QString typeIdentifier{};
    std::int64_t byteCount = 0;
    // Absent: copied into the data folder; empty: the file lives only on another machine;
    // otherwise the absolute, standardised path of the linked file.
    std::optional<QString> linkPath{};
    std::optional<QByteArray> linkBookmark{};

    const QUuid &id() const { return noteID; }

    // Whether content of this type identifier plays as video, as audio, or not at all.
    // Answers are cached per identifier; safe from any thread.
    static PlayableKind playableKind(const QString &typeIdentifier);

    Json toJson() const;
    // "linkPath" and "linkBookmark" may be missing; the other four keys are required.
    static CanvasFile fromJson(const QJsonObject &o);

    friend bool operator==(const CanvasFile &, const CanvasFile &) = default;
};

} // namespace vossel
