#pragma once

#include "VosselCore/Base/Json.h"
#include "VosselCore/Base/RawEnum.h"

#include <QString>
#include <QUuid>
#include <functional>

namespace vossel {

// Where a link between two memos came from; the raw value is the stored form.
enum class ConnectionKind { keyword, ai, manual };

template<>
inline constexpr auto rawValueTable<ConnectionKind> = std::to_array<RawCase<ConnectionKind>>({
    {ConnectionKind::keyword, u"keyword"},
    {ConnectionKind::ai, u"ai"},
    {ConnectionKind::manual, u"manual"},
});

// One stored link from a source memo to a target memo. The store keeps a score within
// 0…1, a source other than the target and one row per pair; the record checks nothing.
struct NoteConnection
{
    QUuid sourceID{};
    QUuid targetID{};
    ConnectionKind kind = ConnectionKind::keyword;
    QString reason{};
    double score = 0;
    bool isHidden = false;

    // The reason of the marker the store writes when the user hides an unlinked pair.
    static QString hiddenMarkerReason() { return QString::fromUtf16(u"숨긴 연결"); }

    // "SOURCE:TARGET" in upper-case UUID text (73 characters); a link and its reverse differ.
    QString id() const;

    Json toJson() const;
    // All six keys are required.
    static NoteConnection fromJson(const QJsonObject &o);

    // Field by field; a NaN score is never equal.
    friend bool operator==(const NoteConnection &, const NoteConnection &) = default;
};

namespace json {
Json connectionKind(ConnectionKind kind);
// Throws JsonError dataCorrupted for any other string.
ConnectionKind connectionKindValue(const QJsonValue &value, const QString &context);
} // namespace json

} // namespace vossel

template<>
struct std::hash<vossel::ConnectionKind>
{
    size_t operator()(vossel::ConnectionKind k) const noexcept { return std::hash<int>()(int(k)); }
};
