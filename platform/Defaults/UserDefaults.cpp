#include "platform/Defaults/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>
#include <limits>
#include <map>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcDefaults, "vossel.defaults")

namespace vossel {

namespace {

const QString formatKey = QStringLiteral("format");
const QString formatName = QStringLiteral("vossel.defaults.v1");
const QString valuesKey = QStringLiteral("values");

// --- the stored form: every value is a one-member object naming its type ---

QJsonValue encodeDouble(double d)
{
    // JSON has no NaN or infinities; they are spelled as texts.
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return d;
}

std::optional<double> decodeDouble(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        const QString s = v.toString();
        if (s == QLatin1String("nan"))
            return std::numeric_limits<double>::quiet_NaN();
        if (s == QLatin1String("inf"))
            return std::numeric_limits<double>::infinity();
        if (s == QLatin1String("-inf"))
            return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

QJsonObject tagged(const char *type, const QJsonValue &payload)
{
    QJsonObject o;
    o.insert(QLatin1String(type), payload);
    return o;
}

QJsonObject encode(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Bool)
        return tagged("bool", value.toBool());
    if (type == QMetaType::LongLong)
        // As text: a JSON number would lose integers beyond 2^53.
        return tagged("integer", QString::number(value.toLongLong()));
    if (type == QMetaType::Double)
        return tagged("double", encodeDouble(value.toDouble()));
    if (type == QMetaType::QString)
        return tagged("string", value.toString());
    if (type == QMetaType::QByteArray)
        return tagged("data", QString::fromLatin1(value.toByteArray().toBase64()));
    if (value.metaType() == QMetaType::fromType<UserDefaults::DateValue>())
        return tagged("date", encodeDouble(value.value<UserDefaults::DateValue>().secondsSince1970));
    if (type == QMetaType::QVariantList) {
        QJsonArray array;
        for (const QVariant &item : value.toList())
            array.append(encode(item));
        return tagged("array", array);
    }
    if (type == QMetaType::QVariantMap) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), encode(it.value()));
        return tagged("dictionary", object);
    }
    return {};
}

std::optional<QVariant> decode(const QJsonValue &stored)
{
    if (!stored.isObject())
        return std::nullopt;
    const QJsonObject o = stored.toObject();
    if (o.size() != 1)
        return std::nullopt;
    const QString type = o.begin().key();
    const QJsonValue payload = o.begin().value();
    if (type == QLatin1String("bool")) {
        if (!payload.isBool())
            return std::nullopt;
        return QVariant(payload.toBool());
    }
    if (type == QLatin1String("integer")) {
        if (!payload.isString())
            return std::nullopt;
        bool ok = false;
        const qlonglong n = payload.toString().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(n);
    }
    if (type == QLatin1String("double")) {
        const auto d = decodeDouble(payload);
        return d ? std::optional<QVariant>(QVariant(*d)) : std::nullopt;
    }
    if (type == QLatin1String("string")) {
        if (!payload.isString())
            return std::nullopt;
        return QVariant(payload.toString());
    }
    if (type == QLatin1String("data")) {
        if (!payload.isString())
            return std::nullopt;
        const auto result = QByteArray::fromBase64Encoding(payload.toString().toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return std::nullopt;
        return QVariant(result.decoded);
    }
    if (type == QLatin1String("date")) {
        const auto d = decodeDouble(payload);
        if (!d)
            return std::nullopt;
        return QVariant::fromValue(UserDefaults::DateValue{*d});
    }
    if (type == QLatin1String("array")) {
        if (!payload.isArray())
            return std::nullopt;
        QVariantList list;
        for (const QJsonValue &item : payload.toArray()) {
            auto v = decode(item);
            if (!v)
                return std::nullopt;
            list.append(*v);
        }
        return QVariant(list);
    }
    if (type == QLatin1String("dictionary")) {
        if (!payload.isObject())
            return std::nullopt;
        QVariantMap map;
        const QJsonObject object = payload.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            auto v = decode(it.value());
            if (!v)
                return std::nullopt;
            map.insert(it.key(), *v);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

bool makePrivateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // Preferences can name private things (folders, accounts): the folder is the user's alone.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// One object per file in the process, so that two users of a suite see each other's writes.
std::shared_ptr<UserDefaults> sharedFileDefaults(const QString &path)
{
    static QMutex mutex;
    static std::map<QString, std::weak_ptr<UserDefaults>> cache;
    QMutexLocker lock(&mutex);
    if (auto existing = cache[path].lock())
        return existing;
    auto made = std::make_shared<FileUserDefaults>(path);
    cache[path] = made;
    return made;
}

} // namespace

// --- UserDefaults ---

UserDefaults::~UserDefaults() = default;

std::optional<bool> UserDefaults::boolValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return v->toBool();
}

std::optional<qint64> UserDefaults::integerValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType().id() != QMetaType::LongLong)
        return std::nullopt;
    return v->toLongLong();
}

std::optional<double> UserDefaults::doubleValue(const QString &key) const
{
    const auto v = value(key);
    if (!v)
        return std::nullopt;
    if (v->metaType().id() == QMetaType::Double)
        return v->toDouble();
    if (v->metaType().id() == QMetaType::LongLong)
        return double(v->toLongLong());
    return std::nullopt;
}

std::optional<QString> UserDefaults::stringValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType().id() != QMetaType::QString)
        return std::nullopt;
    return v->toString();
}

std::optional<QByteArray> UserDefaults::dataValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType().id() != QMetaType::QByteArray)
        return std::nullopt;
    return v->toByteArray();
}

std::optional<UserDefaults::DateValue> UserDefaults::dateValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType() != QMetaType::fromType<DateValue>())
        return std::nullopt;
    return v->value<DateValue>();
}

std::optional<QVariantList> UserDefaults::arrayValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    return v->toList();
}

std::optional<QVariantMap> UserDefaults::dictionaryValue(const QString &key) const
{
    const auto v = value(key);
    if (!v || v->metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    return v->toMap();
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QVariantMap all;
    for (const QString &key : keys())
        if (auto v = value(key))
            all.insert(key, *v);
    return all;
}

std::optional<QVariant> UserDefaults::normalized(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        return QVariant(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(std::numeric_limits<qlonglong>::max()))
            return std::nullopt;
        return QVariant(qlonglong(n));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QString:
        return value;
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : value.toStringList())
            list.append(s);
        return QVariant(list);
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant &item : value.toList()) {
            auto n = normalized(item);
            if (!n)
                return std::nullopt;
            list.append(*n);
        }
        return QVariant(list);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it) {
            auto n = normalized(it.value());
            if (!n)
                return std::nullopt;
            map.insert(it.key(), *n);
        }
        return QVariant(map);
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<DateValue>())
        return value;
    return std::nullopt;
}

QString UserDefaults::standardDomainName()
{
    return QStringLiteral("com.vossel.vossel");
}

QString UserDefaults::configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vossel");
}

QString UserDefaults::suitePath(const QString &name)
{
    if (name.isEmpty())
        return {};
    QString file;
    const QByteArray utf8 = name.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || (c == '.' && i > 0);
        if (plain)
            file += QLatin1Char(c);
        else
            file += QStringLiteral("%%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return configFolder() + QLatin1Char('/') + file + QStringLiteral(".json");
}

bool UserDefaults::suiteExists(const QString &name)
{
    const QString path = suitePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    return suite(standardDomainName());
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const QString &name)
{
    const QString path = suitePath(name);
    if (path.isEmpty()) {
        qCWarning(lcDefaults) << "A preference suite needs a name; keeping it in memory";
        return std::make_shared<InMemoryUserDefaults>();
    }
    return sharedFileDefaults(path);
}

// --- FileUserDefaults ---

FileUserDefaults::FileUserDefaults(QString path) : m_path(std::move(path))
{
    load();
}

void FileUserDefaults::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDefaults) << "Cannot read preferences" << m_path << file.errorString();
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || root.value(formatKey).toString() != formatName || !root.value(valuesKey).isObject()) {
        // Keep the unreadable file for the user rather than overwrite it with the next write.
        const QString aside = m_path + QStringLiteral(".unreadable");
        QFile::remove(aside);
        QFile::rename(m_path, aside);
        qCWarning(lcDefaults) << "Unreadable preferences moved aside to" << aside;
        return;
    }
    const QJsonObject values = root.value(valuesKey).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (auto v = decode(it.value()))
            m_values.insert(it.key(), *v);
        else
            qCWarning(lcDefaults) << "Unreadable preference value dropped:" << it.key();
    }
}

void FileUserDefaults::save() const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makePrivateFolder(folder)) {
        qCWarning(lcDefaults) << "Cannot make the preferences folder" << folder;
        return;
    }
    QJsonObject values;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        values.insert(it.key(), encode(it.value()));
    QJsonObject root;
    root.insert(formatKey, formatName);
    root.insert(valuesKey, values);

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDefaults) << "Cannot write preferences" << m_path << file.errorString();
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit())
        qCWarning(lcDefaults) << "Cannot write preferences" << m_path << file.errorString();
}

std::optional<QVariant> MapUserDefaults::value(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void MapUserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    const auto stored = normalized(value);
    if (!stored) {
        qCWarning(lcDefaults) << "A preference of type" << value.metaType().name() << "cannot be stored:" << key;
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_values.insert(key, *stored);
    didChange();
}

void MapUserDefaults::removeValue(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    if (m_values.remove(key) > 0)
        didChange();
}

QStringList MapUserDefaults::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_values.keys();
}

} // namespace vossel
