#include "VosselCore/Base/Json.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace vossel {

Json &Json::set(const QString &key, Json value)
{
    if (!isObject())
        m_value = Object{};
    auto &o = std::get<Object>(m_value);
    for (auto &m : o) {
        if (m.first == key) {
            m.second = std::move(value);
            return *this;
        }
    }
    o.emplace_back(key, std::move(value));
    return *this;
}

Json &Json::append(Json value)
{
    if (!isArray())
        m_value = Array{};
    std::get<Array>(m_value).push_back(std::move(value));
    return *this;
}

namespace {

void writeString(QByteArray &out, const QString &s)
{
    // UTF-8 has no form for a lone surrogate: writing one would store other text.
    if (!text::isWellFormedUTF16(s))
        throw JsonError(JsonError::Case::dataCorrupted, QStringLiteral("text"));
    out += '"';
    const QByteArray utf8 = s.toUtf8();
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace

void Json::serializeTo(QByteArray &out) const
{
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out += QByteArray::number(qlonglong(v));
            } else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(v))
                    throw JsonError(JsonError::Case::nonFiniteNumber, QStringLiteral("number"));
                out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
            } else if constexpr (std::is_same_v<T, QString>) {
                writeString(out, v);
            } else if constexpr (std::is_same_v<T, Array>) {
                out += '[';
                bool first = true;
                for (const auto &e : v) {
                    if (!first)
                        out += ',';
                    first = false;
                    e.serializeTo(out);
                }
                out += ']';
            } else {
                out += '{';
                bool first = true;
                for (const auto &[k, e] : v) {
                    if (!first)
                        out += ',';
                    first = false;
                    writeString(out, k);
                    out += ':';
                    e.serializeTo(out);
                }
                out += '}';
            }
        },
        m_value);
}

QByteArray Json::serialize() const
{
    QByteArray out;
    serializeTo(out);
    return out;
}

Json Json::fromQt(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return Json(value.toBool());
    case QJsonValue::Double: return Json(value.toDouble());
    case QJsonValue::String: return Json(value.toString());
    case QJsonValue::Array: {
        Array a;
        for (const auto &e : value.toArray())
            a.push_back(fromQt(e));
        return Json(std::move(a));
    }
    case QJsonValue::Object: {
        Object o;
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            o.emplace_back(it.key(), fromQt(it.value()));
        return Json(std::move(o));
    }
    default: return Json();
    }
}

QString JsonError::userText() const
{
    switch (m_case) {
    case Case::nonFiniteNumber: return QStringLiteral("JSON에 쓸 수 없는 숫자입니다: ") + m_detail;
    case Case::invalidJSON: return QStringLiteral("JSON 형식이 올바르지 않습니다: ") + m_detail;
    case Case::keyNotFound: return QStringLiteral("JSON 항목이 없습니다: ") + m_detail;
    case Case::typeMismatch: return QStringLiteral("JSON 항목의 형식이 다릅니다: ") + m_detail;
    case Case::dataCorrupted: return QStringLiteral("JSON 값이 올바르지 않습니다: ") + m_detail;
    }
    return m_detail;
}

namespace json {

Json date(Date d)
{
    return Json(d.secondsSince2001());
}

Json bytes(const QByteArray &b)
{
    return Json(QString::fromLatin1(b.toBase64()));
}

Json uuid(const QUuid &id)
{
    return Json(uuidText(id));
}

Json uuids(const std::vector<QUuid> &ids)
{
    Json a = Json::array();
    for (const auto &id : ids)
        a.append(uuid(id));
    return a;
}

Json strings(const std::vector<QString> &values)
{
    Json a = Json::array();
    for (const auto &v : values)
        a.append(Json(v));
    return a;
}

QJsonObject parseObject(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonError(JsonError::Case::invalidJSON, error.errorString());
    if (!doc.isObject())
        throw JsonError(JsonError::Case::typeMismatch, QStringLiteral("top level is not an object"));
    return doc.object();
}

QJsonArray parseArray(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonError(JsonError::Case::invalidJSON, error.errorString());
    if (!doc.isArray())
        throw JsonError(JsonError::Case::typeMismatch, QStringLiteral("top level is not an array"));
    return doc.array();
}

bool has(const QJsonObject &o, const QString &key)
{
    const auto it = o.constFind(key);
    return it != o.constEnd() && !it->isNull() && !it->isUndefined();
}

namespace {

QJsonValue required(const QJsonObject &o, const QString &key)
{
    if (!has(o, key))
        throw JsonError(JsonError::Case::keyNotFound, key);
    return o.value(key);
}

[[noreturn]] void mismatch(const QString &context)
{
    throw JsonError(JsonError::Case::typeMismatch, context);
}

std::int64_t integerFrom(const QJsonValue &v, const QString &context)
{
    if (!v.isDouble())
        mismatch(context);
    const double d = v.toDouble();
    // 2^63 itself is out of range; every double below it with no fraction fits.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        throw JsonError(JsonError::Case::dataCorrupted, context);
    return std::int64_t(d);
}

QByteArray bytesFrom(const QJsonValue &v, const QString &context)
{
    if (!v.isString())
        mismatch(context);
    const QByteArray text = v.toString().toLatin1();
    // Standard alphabet with padding; anything else is not our form.
    if (text.size() % 4 != 0)
        throw JsonError(JsonError::Case::dataCorrupted, context);
    auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!result || v.toString().size() != text.size())
        throw JsonError(JsonError::Case::dataCorrupted, context);
    return *result;
}

} // namespace

QString stringValue(const QJsonValue &v, const QString &context)
{
    if (!v.isString())
        mismatch(context);
    QString s = v.toString();
    // "\udf45" parses, but no UTF-8 store can keep it: it would come back as other text.
    if (!text::isWellFormedUTF16(s))
        throw JsonError(JsonError::Case::dataCorrupted, context);
    return s;
}

QUuid uuidValue(const QJsonValue &v, const QString &context)
{
    const auto id = parseUUID(stringValue(v, context));
    if (!id)
        throw JsonError(JsonError::Case::dataCorrupted, context);
    return *id;
}

QJsonObject objectValue(const QJsonValue &v, const QString &context)
{
    if (!v.isObject())
        mismatch(context);
    return v.toObject();
}

double numberValue(const QJsonValue &v, const QString &context)
{
    if (!v.isDouble())
        mismatch(context);
    return v.toDouble();
}

Date dateValue(const QJsonValue &v, const QString &context)
{
    // A date no calendar can name (1e300) is no date this system wrote.
    const Date date = Date::fromSecondsSince2001(numberValue(v, context));
    if (!date.isCalendarRepresentable())
        throw JsonError(JsonError::Case::dataCorrupted, context);
    return date;
}

QString string(const QJsonObject &o, const QString &key) { return stringValue(required(o, key), key); }
std::optional<QString> optionalString(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(string(o, key)) : std::nullopt;
}
double number(const QJsonObject &o, const QString &key) { return numberValue(required(o, key), key); }
std::optional<double> optionalNumber(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(number(o, key)) : std::nullopt;
}
std::int64_t integer(const QJsonObject &o, const QString &key) { return integerFrom(required(o, key), key); }
std::optional<std::int64_t> optionalInteger(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(integer(o, key)) : std::nullopt;
}
bool boolean(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = required(o, key);
    if (!v.isBool())
        mismatch(key);
    return v.toBool();
}
std::optional<bool> optionalBoolean(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(boolean(o, key)) : std::nullopt;
}
Date date(const QJsonObject &o, const QString &key) { return dateValue(required(o, key), key); }
std::optional<Date> optionalDate(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(date(o, key)) : std::nullopt;
}
QUuid uuid(const QJsonObject &o, const QString &key) { return uuidValue(required(o, key), key); }
std::optional<QUuid> optionalUUID(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(uuid(o, key)) : std::nullopt;
}
QByteArray bytes(const QJsonObject &o, const QString &key) { return bytesFrom(required(o, key), key); }
std::optional<QByteArray> optionalBytes(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(bytes(o, key)) : std::nullopt;
}
QJsonObject object(const QJsonObject &o, const QString &key) { return objectValue(required(o, key), key); }
std::optional<QJsonObject> optionalObject(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(object(o, key)) : std::nullopt;
}
QJsonArray array(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = required(o, key);
    if (!v.isArray())
        mismatch(key);
    return v.toArray();
}
std::optional<QJsonArray> optionalArray(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(array(o, key)) : std::nullopt;
}
std::vector<QString> stringArray(const QJsonObject &o, const QString &key)
{
    std::vector<QString> out;
    for (const auto &v : array(o, key))
        out.push_back(stringValue(v, key));
    return out;
}
std::optional<std::vector<QString>> optionalStringArray(const QJsonObject &o, const QString &key)
{
    return has(o, key) ? std::optional(stringArray(o, key)) : std::nullopt;
}
std::vector<QUuid> uuidArray(const QJsonObject &o, const QString &key)
{
    std::vector<QUuid> out;
    for (const auto &v : array(o, key))
        out.push_back(uuidValue(v, key));
    return out;
}

} // namespace json
} // namespace vossel
