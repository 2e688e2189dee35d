#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Base/VosselError.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vossel {

// A JSON value that keeps its members in the order they were added, because the stored
// and exchanged forms fix their key order (QJsonObject sorts its keys).
class Json
{
public:
    using Array = std::vector<Json>;
    using Member = std::pair<QString, Json>;
    using Object = std::vector<Member>;

    Json() = default; // null
    Json(std::nullptr_t) {}
    Json(bool b) : m_value(b) {}
    Json(int i) : m_value(std::int64_t(i)) {}
    Json(std::int64_t i) : m_value(i) {}
    Json(double d) : m_value(d) {}
    Json(const QString &s) : m_value(s) {}
    Json(const char16_t *s) : m_value(QString::fromUtf16(s)) {}
    Json(Array a) : m_value(std::move(a)) {}
    Json(Object o) : m_value(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isObject() const { return std::holds_alternative<Object>(m_value); }
    bool isArray() const { return std::holds_alternative<Array>(m_value); }

    // Object building: appends in order (a key set twice keeps its first place, new value).
    Json &set(const QString &key, Json value);
    // Adds the member only when the optional holds a value (optional members are omitted).
    template<typename T>
    Json &setOptional(const QString &key, const std::optional<T> &value)
    {
        if (value)
            set(key, Json(*value));
        return *this;
    }
    Json &append(Json value);

    const Object &members() const { return std::get<Object>(m_value); }
    const Array &elements() const { return std::get<Array>(m_value); }

    // Compact text; "/" is not escaped. Throws JsonError nonFiniteNumber on a non-finite
    // number, dataCorrupted on a text with a lone surrogate.
    QByteArray serialize() const;

    // From Qt's parsed value (order of a parsed object is Qt's, which is sorted).
    static Json fromQt(const QJsonValue &value);

    friend bool operator==(const Json &, const Json &) = default;

private:
    void serializeTo(QByteArray &out) const;
    std::variant<std::monostate, bool, std::int64_t, double, QString, Array, Object> m_value;
};

// Failure to encode (a non-finite number) or decode (wrong type, missing key, bad form).
class JsonError : public VosselError
{
public:
    enum class Case { nonFiniteNumber, invalidJSON, keyNotFound, typeMismatch, dataCorrupted };
    JsonError(Case c, QString detail) : m_case(c), m_detail(std::move(detail)) {}
    Case code() const { return m_case; }
    const QString &detail() const { return m_detail; }
    QString userText() const override;

private:
    Case m_case;
    QString m_detail;
};

// The system's default coder forms: dates are seconds since 2001-01-01 as a JSON number,
// bytes are standard padded base64, UUIDs upper-case text.
namespace json {

Json date(Date d);
Json bytes(const QByteArray &b);
Json uuid(const QUuid &id);
Json uuids(const std::vector<QUuid> &ids);
Json strings(const std::vector<QString> &values);

// Parses a JSON document whose top level must be an object (else JsonError invalidJSON).
QJsonObject parseObject(const QByteArray &data);
QJsonArray parseArray(const QByteArray &data);

// Strict readers: a number is never a string, a bool never 0/1. A missing or null member
// throws keyNotFound for required readers and reads as absent for optional ones.
bool has(const QJsonObject &o, const QString &key); // present and not null
QString string(const QJsonObject &o, const QString &key);
std::optional<QString> optionalString(const QJsonObject &o, const QString &key);
double number(const QJsonObject &o, const QString &key);
std::optional<double> optionalNumber(const QJsonObject &o, const QString &key);
// An integral number within the 64-bit range (2.5 and "3" both fail).
std::int64_t integer(const QJsonObject &o, const QString &key);
std::optional<std::int64_t> optionalInteger(const QJsonObject &o, const QString &key);
bool boolean(const QJsonObject &o, const QString &key);
std::optional<bool> optionalBoolean(const QJsonObject &o, const QString &key);
Date date(const QJsonObject &o, const QString &key);
std::optional<Date> optionalDate(const QJsonObject &o, const QString &key);
QUuid uuid(const QJsonObject &o, const QString &key);
std::optional<QUuid> optionalUUID(const QJsonObject &o, const QString &key);
QByteArray bytes(const QJsonObject &o, const QString &key);
std::optional<QByteArray> optionalBytes(const QJsonObject &o, const QString &key);
QJsonObject object(const QJsonObject &o, const QString &key);
std::optional<QJsonObject> optionalObject(const QJsonObject &o, const QString &key);
QJsonArray array(const QJsonObject &o, const QString &key);
std::optional<QJsonArray> optionalArray(const QJsonObject &o, const QString &key);
std::vector<QString> stringArray(const QJsonObject &o, const QString &key);
std::optional<std::vector<QString>> optionalStringArray(const QJsonObject &o, const QString &key);
std::vector<QUuid> uuidArray(const QJsonObject &o, const QString &key);

// Element readers for arrays. A text read here must be well-formed UTF-16 (dataCorrupted).
QString stringValue(const QJsonValue &v, const QString &context);
QUuid uuidValue(const QJsonValue &v, const QString &context);
QJsonObject objectValue(const QJsonValue &v, const QString &context);
double numberValue(const QJsonValue &v, const QString &context);
Date dateValue(const QJsonValue &v, const QString &context);

} // namespace json
} // namespace vossel
