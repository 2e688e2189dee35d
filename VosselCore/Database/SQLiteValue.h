#pragma once

#include "VosselCore/Base/Date.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace vossel {

// A value bound to one statement parameter. Immutable.
class SQLiteValue
{
public:
    enum class Case { text, number, integer, blob, null };

    static SQLiteValue text(QString value) { return SQLiteValue(Payload(std::in_place_index<0>, std::move(value))); }
    static SQLiteValue number(double value) { return SQLiteValue(Payload(std::in_place_index<1>, value)); }
    static SQLiteValue integer(qint64 value) { return SQLiteValue(Payload(std::in_place_index<2>, value)); }
    // An empty buffer binds a zero-length blob, never NULL.
    static SQLiteValue blob(QByteArray value) { return SQLiteValue(Payload(std::in_place_index<3>, std::move(value))); }
    static SQLiteValue null() { return SQLiteValue(Payload(std::in_place_index<4>)); }

    // Conveniences for the store's column conventions.
    // A UUID is bound as its 36-character upper-case text.
    static SQLiteValue uuid(const QUuid &id);
    // A date bound as seconds since 1970 (most columns) or since 2001 (the few that say so).
    static SQLiteValue date(Date d) { return number(d.secondsSince1970); }
    static SQLiteValue date2001(Date d) { return number(d.secondsSince2001()); }
    static SQLiteValue boolean(bool b) { return integer(b ? 1 : 0); }
    // NULL when absent.
    static SQLiteValue optionalText(const std::optional<QString> &value) { return value ? text(*value) : null(); }
    static SQLiteValue optionalUUID(const std::optional<QUuid> &value) { return value ? uuid(*value) : null(); }
    static SQLiteValue optionalDate(const std::optional<Date> &value) { return value ? date(*value) : null(); }
    static SQLiteValue optionalInteger(const std::optional<qint64> &value) { return value ? integer(*value) : null(); }
    static SQLiteValue optionalBlob(const std::optional<QByteArray> &value) { return value ? blob(*value) : null(); }

    Case kind() const { return Case(m_payload.index()); }
    // Each accessor requires the matching case.
    const QString &textValue() const { return std::get<0>(m_payload); }
    double numberValue() const { return std::get<1>(m_payload); }
    qint64 integerValue() const { return std::get<2>(m_payload); }
    const QByteArray &blobValue() const { return std::get<3>(m_payload); }
    bool isNull() const { return kind() == Case::null; }

    friend bool operator==(const SQLiteValue &, const SQLiteValue &) = default;

private:
    using Payload = std::variant<QString, double, qint64, QByteArray, std::monostate>;
    explicit SQLiteValue(Payload p) : m_payload(std::move(p)) {}
    Payload m_payload;
};

} // namespace vossel
