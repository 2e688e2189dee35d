#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vossel {

// A typed key-value store of preferences under dotted keys. Values are QVariants holding
// one of: bool, qlonglong, double, QString, QByteArray, QDateTime-free time points (stored
// as UserDefaults::DateValue), QVariantList and QVariantMap of the same. The persisted form
// keeps each value's type, so a number never comes back as text.
class UserDefaults
{
public:
    // A time point in preferences: seconds since 1970, as Date holds it.
    struct DateValue
    {
        double secondsSince1970 = 0;
        friend bool operator==(const DateValue &, const DateValue &) = default;
    };

    virtual ~UserDefaults();

    virtual std::optional<QVariant> value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void removeValue(const QString &key) = 0;
    virtual QStringList keys() const = 0;

    // Typed reads: absent when the key is missing or holds another type.
    std::optional<bool> boolValue(const QString &key) const;
    std::optional<qint64> integerValue(const QString &key) const;
    // A double, or an integer read as a double.
    std::optional<double> doubleValue(const QString &key) const;
    std::optional<QString> stringValue(const QString &key) const;
    std::optional<QByteArray> dataValue(const QString &key) const;
    std::optional<DateValue> dateValue(const QString &key) const;
    std::optional<QVariantList> arrayValue(const QString &key) const;
    std::optional<QVariantMap> dictionaryValue(const QString &key) const;

    void setBool(const QString &key, bool v) { setValue(key, QVariant(v)); }
    void setInteger(const QString &key, qint64 v) { setValue(key, QVariant(qlonglong(v))); }
    void setDouble(const QString &key, double v) { setValue(key, QVariant(v)); }
    void setString(const QString &key, const QString &v) { setValue(key, QVariant(v)); }
    void setData(const QString &key, const QByteArray &v) { setValue(key, QVariant(v)); }
    void setDate(const QString &key, DateValue v) { setValue(key, QVariant::fromValue(v)); }

    // The application's own store: a JSON file in the XDG config folder.
    static std::shared_ptr<UserDefaults> standard();
    // A named suite (another product identifier, a calendar suite …): its own JSON file.
    static std::shared_ptr<UserDefaults> suite(const QString &name);

    // Every entry at once (a snapshot).
    QVariantMap dictionaryRepresentation() const;

    // The name of the application's own domain; standard() is the suite of this name.
    static QString standardDomainName();
    // The folder that holds the preference files: the XDG config folder + "/vossel".
    static QString configFolder();
    // The file of a named suite in configFolder(); empty for an empty name. Characters
    // other than ASCII letters, digits, "-", "_" and "." (and a leading ".") are
    // percent-encoded, so no name can reach outside the folder.
    static QString suitePath(const QString &name);
    // Whether a suite of that name has been written.
    static bool suiteExists(const QString &name);

    // The stored form of a value of one of the types above, with integers of every width
    // as qlonglong, floats as double, string lists as lists; none for any other type.
    static std::optional<QVariant> normalized(const QVariant &value);
};

// Preferences held in a map in memory; subclasses persist the map after each change.
class MapUserDefaults : public UserDefaults
{
public:
    std::optional<QVariant> value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void removeValue(const QString &key) override;
    QStringList keys() const override;

protected:
    // Called with the mutex held, after the entry under `key` changed (set or removed).
    virtual void didChange(const QString &key) { Q_UNUSED(key); }
    QVariantMap m_values;
    mutable QMutex m_mutex;
};

// Persists to one JSON file. Changes are coalesced: the first change marks the file dirty
// and, with an application running, a short timer on its thread writes the whole map once
// (atomically, on a worker thread), however many changes came meanwhile. Without an
// application every change is written at once. Pending changes are written by flush(), on
// destruction, at the application's aboutToQuit and on SIGTERM (see flushAll()).
//
// A file that exists but cannot be read (permissions, an I/O error, a lock) is never
// overwritten: the error is kept (readError()) and nothing is written until a later
// attempt reads it; the changes made meanwhile are then applied over what it holds. A file
// that reads but does not parse is moved aside to "<file>.unreadable" and starts afresh.
class FileUserDefaults final : public MapUserDefaults
{
public:
    // Reads the whole file: its bytes, or none with the reason. Tests pass their own.
    using Reader = std::function<std::optional<QByteArray>(const QString &path, QString *error)>;
    static std::optional<QByteArray> readFile(const QString &path, QString *error);

    explicit FileUserDefaults(QString path, Reader reader = &FileUserDefaults::readFile);
    ~FileUserDefaults() override;
    // While the file is unread, a removal is kept for it even when no value is in memory.
    void removeValue(const QString &key) override;
    const QString &path() const { return m_path; }

    // Why the existing file could not be read; none once it was read (or did not exist).
    std::optional<QString> readError() const;
    // Writes pending changes now, on the calling thread.
    void flush();
    // Whether changes wait to be written.
    bool hasPendingChanges() const;
    // How many times the file was written (for measuring the coalescing).
    quint64 writeCount() const;

    // Writes the pending changes of every live file store now.
    static void flushAll();
    // The coalescing delay of the write after the first change, in milliseconds.
    static inline std::atomic<int> writeDelayMilliseconds{100};

private:
    struct Writer;
    enum class ReadResult { read, missing, unreadable, malformed };

    void didChange(const QString &key) override;
    // With m_mutex held.
    ReadResult load();
    bool readsAgain();
    void scheduleWrite();
    void writeNow();
    void writeInBackground();

    QString m_path;
    Reader m_reader;
    std::optional<QString> m_readError;
    // Changes made while the file could not be read: key and new value (none: removed).
    std::vector<std::pair<QString, std::optional<QVariant>>> m_changesWhileUnread;
    quint64 m_generation = 0;
    bool m_writeScheduled = false;
    std::shared_ptr<Writer> m_writer;
};

// For tests, and for suites that must not touch the disk.
class InMemoryUserDefaults final : public MapUserDefaults
{
};

} // namespace vossel

Q_DECLARE_METATYPE(vossel::UserDefaults::DateValue)
