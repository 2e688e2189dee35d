#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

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
    // Called with the mutex held, after the map changed.
    virtual void didChange() {}
    QVariantMap m_values;
    mutable QMutex m_mutex;
};

// Persists to one JSON file, rewritten atomically on every change.
class FileUserDefaults final : public MapUserDefaults
{
public:
    explicit FileUserDefaults(QString path);
    const QString &path() const { return m_path; }

private:
    void didChange() override { save(); }
    void load();
    void save() const;
    QString m_path;
};

// For tests, and for suites that must not touch the disk.
class InMemoryUserDefaults final : public MapUserDefaults
{
};

} // namespace vossel

Q_DECLARE_METATYPE(vossel::UserDefaults::DateValue)
