#include "platform/Defaults/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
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

// Every live file store, for flushAll() and for the posted writes, which must not reach a
// store that is gone. Lock order: this mutex before any store's own.
QMutex &liveStoresMutex()
{
    static QMutex mutex;
    return mutex;
}

std::set<FileUserDefaults *> &liveStores()
{
    static std::set<FileUserDefaults *> stores;
    return stores;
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
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isFile())
        return true;
    // Written, but the coalesced write has not reached the disk yet.
    QMutexLocker live(&liveStoresMutex());
    for (FileUserDefaults *store : liveStores())
        if (store->path() == path && store->hasPendingChanges())
            return true;
    return false;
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

namespace {

QByteArray encodedFile(const QVariantMap &values)
{
    QJsonObject encoded;
    for (auto it = values.begin(); it != values.end(); ++it)
        encoded.insert(it.key(), encode(it.value()));
    QJsonObject root;
    root.insert(formatKey, formatName);
    root.insert(valuesKey, encoded);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// SIGTERM writes what is pending, then ends the process as it would have without us.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

// On the application's thread, once: flush at aboutToQuit, and on SIGTERM unless someone
// else handles that signal already.
void installQuitFlushOnce()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { FileUserDefaults::flushAll(); });

    struct sigaction current {};
    if (::sigaction(SIGTERM, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(terminationPipe[0], &byte, 1);
        FileUserDefaults::flushAll();
        ::signal(SIGTERM, SIG_DFL);
        ::raise(SIGTERM);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

// The file writes of one store, serialised; shared with the background writes so that a
// write in flight outlives the store. A write older than the last one written is dropped.
struct FileUserDefaults::Writer
{
    QString path;
    QMutex mutex;
    quint64 writtenGeneration = 0;
    std::atomic<quint64> writes{0};

    void write(const QVariantMap &values, quint64 generation)
    {
        QMutexLocker lock(&mutex);
        if (generation <= writtenGeneration)
            return;
        const QString folder = QFileInfo(path).absolutePath();
        if (!makePrivateFolder(folder)) {
            qCWarning(lcDefaults) << "Cannot make the preferences folder" << folder;
            return;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            qCWarning(lcDefaults) << "Cannot write preferences" << path << file.errorString();
            return;
        }
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(encodedFile(values));
        if (!file.commit()) {
            qCWarning(lcDefaults) << "Cannot write preferences" << path << file.errorString();
            return;
        }
        writtenGeneration = generation;
        ++writes;
    }
};

std::optional<QByteArray> FileUserDefaults::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

FileUserDefaults::FileUserDefaults(QString path, Reader reader)
    : m_path(std::move(path)), m_reader(std::move(reader)), m_writer(std::make_shared<Writer>())
{
    m_writer->path = m_path;
    {
        QMutexLocker lock(&m_mutex);
        load();
    }
    QMutexLocker live(&liveStoresMutex());
    liveStores().insert(this);
}

FileUserDefaults::~FileUserDefaults()
{
    {
        QMutexLocker live(&liveStoresMutex());
        liveStores().erase(this);
    }
    flush();
}

void FileUserDefaults::removeValue(const QString &key)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_readError) {
            m_values.remove(key);
            didChange(key);
            return;
        }
    }
    MapUserDefaults::removeValue(key);
}

FileUserDefaults::ReadResult FileUserDefaults::load()
{
    if (!QFileInfo::exists(m_path))
        return ReadResult::missing;
    QString reason;
    const std::optional<QByteArray> bytes = m_reader(m_path, &reason);
    if (!bytes) {
        // Keep the file as it is: writing now would replace every setting with nothing.
        if (!m_readError)
            qCWarning(lcDefaults) << "Cannot read preferences; nothing is written to them until they read:" << m_path
                                  << reason;
        m_readError = reason;
        return ReadResult::unreadable;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || root.value(formatKey).toString() != formatName || !root.value(valuesKey).isObject()) {
        // Keep the unreadable file for the user rather than overwrite it with the next write.
        const QString aside = m_path + QStringLiteral(".unreadable");
        QFile::remove(aside);
        QFile::rename(m_path, aside);
        qCWarning(lcDefaults) << "Unreadable preferences moved aside to" << aside;
        return ReadResult::malformed;
    }
    const QJsonObject values = root.value(valuesKey).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (auto v = decode(it.value()))
            m_values.insert(it.key(), *v);
        else
            qCWarning(lcDefaults) << "Unreadable preference value dropped:" << it.key();
    }
    return ReadResult::read;
}

bool FileUserDefaults::readsAgain()
{
    if (!m_readError)
        return true;
    const QVariantMap inMemory = std::exchange(m_values, QVariantMap());
    if (load() == ReadResult::unreadable) {
        m_values = inMemory;
        return false;
    }
    // What the file holds, with this run's changes over it.
    m_readError.reset();
    for (auto &[key, value] : std::exchange(m_changesWhileUnread, {})) {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
    }
    qCInfo(lcDefaults) << "Preferences read again:" << m_path;
    return true;
}

std::optional<QString> FileUserDefaults::readError() const
{
    QMutexLocker lock(&m_mutex);
    return m_readError;
}

bool FileUserDefaults::hasPendingChanges() const
{
    QMutexLocker lock(&m_mutex);
    QMutexLocker writer(&m_writer->mutex);
    return m_generation > m_writer->writtenGeneration;
}

quint64 FileUserDefaults::writeCount() const
{
    return m_writer->writes;
}

void FileUserDefaults::didChange(const QString &key)
{
    if (m_readError) {
        const auto found = m_values.constFind(key);
        m_changesWhileUnread.emplace_back(key, found == m_values.constEnd() ? std::nullopt
                                                                            : std::optional<QVariant>(*found));
    }
    ++m_generation;
    scheduleWrite();
}

void FileUserDefaults::scheduleWrite()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        writeNow();
        return;
    }
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    // The timer lives on the application's thread, whichever thread changed a value.
    QMetaObject::invokeMethod(
        app,
        [this] {
            installQuitFlushOnce();
            QTimer::singleShot(writeDelayMilliseconds.load(), QCoreApplication::instance(), [this] {
                QMutexLocker live(&liveStoresMutex());
                if (liveStores().count(this))
                    writeInBackground();
            });
        },
        Qt::QueuedConnection);
}

void FileUserDefaults::writeNow()
{
    // With m_mutex held.
    m_writeScheduled = false;
    if (!readsAgain())
        return;
    m_writer->write(m_values, m_generation);
}

void FileUserDefaults::writeInBackground()
{
    QMutexLocker lock(&m_mutex);
    m_writeScheduled = false;
    if (!readsAgain())
        return;
    // The map is shared, not copied, until the next change.
    QThreadPool::globalInstance()->start(
        [writer = m_writer, values = m_values, generation = m_generation] { writer->write(values, generation); });
}

void FileUserDefaults::flush()
{
    QMutexLocker lock(&m_mutex);
    {
        QMutexLocker writer(&m_writer->mutex);
        if (m_generation <= m_writer->writtenGeneration)
            return;
    }
    writeNow();
}

void FileUserDefaults::flushAll()
{
    QMutexLocker live(&liveStoresMutex());
    for (FileUserDefaults *store : liveStores())
        store->flush();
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
    didChange(key);
}

void MapUserDefaults::removeValue(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    if (m_values.remove(key) > 0)
        didChange(key);
}

QStringList MapUserDefaults::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_values.keys();
}

} // namespace vossel
