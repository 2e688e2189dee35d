#include "platform/Defaults/UserDefaults.h"
#include "platform/Defaults/UserDefaultsDomains.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using namespace vossel;

namespace {

// Points the XDG config folder at a temporary folder for the test's life.
class ConfigHome
{
public:
    ConfigHome() : m_previous(qgetenv("XDG_CONFIG_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }
    ~ConfigHome()
    {
        if (m_hadPrevious)
            qputenv("XDG_CONFIG_HOME", m_previous);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

QVariantMap sampleValues()
{
    QVariantMap nested;
    nested.insert(QStringLiteral("count"), QVariant(qlonglong(3)));
    nested.insert(QStringLiteral("ratio"), QVariant(0.25));
    nested.insert(QStringLiteral("list"), QVariantList{QVariant(true), QVariant(QStringLiteral("x"))});
    QVariantMap values;
    values.insert(QStringLiteral("flag"), QVariant(true));
    values.insert(QStringLiteral("big"), QVariant(qlonglong((1LL << 62) + 1)));
    values.insert(QStringLiteral("negative"), QVariant(qlonglong(-42)));
    values.insert(QStringLiteral("whole.double"), QVariant(3.0));
    values.insert(QStringLiteral("fraction"), QVariant(0.1));
    values.insert(QStringLiteral("text"), QVariant(QStringLiteral("메모 12")));
    values.insert(QStringLiteral("numeric.text"), QVariant(QStringLiteral("12")));
    values.insert(QStringLiteral("bytes"), QVariant(QByteArray("\x00\x01\xff", 3)));
    values.insert(QStringLiteral("empty.bytes"), QVariant(QByteArray()));
    values.insert(QStringLiteral("date"), QVariant::fromValue(UserDefaults::DateValue{1700000000.125}));
    values.insert(QStringLiteral("nested"), QVariant(nested));
    values.insert(QStringLiteral("empty.list"), QVariant(QVariantList{}));
    return values;
}

} // namespace

TEST(FileUserDefaults, KeepsEveryValueAndItsTypeAcrossReload)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs/test.json"));
    const QVariantMap values = sampleValues();
    {
        FileUserDefaults defaults(path);
        for (auto it = values.begin(); it != values.end(); ++it)
            defaults.setValue(it.key(), it.value());
    }
    FileUserDefaults reloaded(path);
    EXPECT_EQ(reloaded.keys(), values.keys());
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto v = reloaded.value(it.key());
        ASSERT_TRUE(v.has_value()) << it.key().toStdString();
        EXPECT_EQ(v->metaType(), it.value().metaType()) << it.key().toStdString();
        EXPECT_EQ(*v, it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(reloaded.integerValue(QStringLiteral("big")), (1LL << 62) + 1);
    EXPECT_FALSE(reloaded.integerValue(QStringLiteral("whole.double")).has_value());
    EXPECT_FALSE(reloaded.integerValue(QStringLiteral("numeric.text")).has_value());
    EXPECT_EQ(reloaded.doubleValue(QStringLiteral("whole.double")), 3.0);
    EXPECT_EQ(reloaded.dateValue(QStringLiteral("date")), UserDefaults::DateValue{1700000000.125});
}

TEST(FileUserDefaults, KeepsNonFiniteDoubles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    {
        FileUserDefaults defaults(path);
        defaults.setDouble(QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN());
        defaults.setDouble(QStringLiteral("inf"), std::numeric_limits<double>::infinity());
        defaults.setDouble(QStringLiteral("minf"), -std::numeric_limits<double>::infinity());
    }
    FileUserDefaults reloaded(path);
    EXPECT_TRUE(std::isnan(reloaded.doubleValue(QStringLiteral("nan")).value()));
    EXPECT_EQ(reloaded.doubleValue(QStringLiteral("inf")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(reloaded.doubleValue(QStringLiteral("minf")), -std::numeric_limits<double>::infinity());
}

TEST(FileUserDefaults, FileAndFolderArePrivate)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("made"));
    const QString path = folder + QStringLiteral("/p.json");
    FileUserDefaults defaults(path);
    defaults.setBool(QStringLiteral("a"), true);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(FileUserDefaults, RemovingWritesThrough)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    {
        FileUserDefaults defaults(path);
        defaults.setString(QStringLiteral("a"), QStringLiteral("x"));
        defaults.setString(QStringLiteral("b"), QStringLiteral("y"));
        defaults.removeValue(QStringLiteral("a"));
        defaults.setValue(QStringLiteral("b"), QVariant()); // an invalid value removes too
    }
    EXPECT_TRUE(FileUserDefaults(path).keys().isEmpty());
}

TEST(FileUserDefaults, UnreadableFileIsMovedAsideNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{not json");
    }
    FileUserDefaults defaults(path);
    EXPECT_TRUE(defaults.keys().isEmpty());
    QFile aside(path + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{not json"));
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FileUserDefaults, AFileThatCannotBeReadIsNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    {
        FileUserDefaults first(path);
        first.setString(QStringLiteral("library"), QStringLiteral("/home/me/memos"));
        first.setInteger(QStringLiteral("keep"), 1);
    }
    const QByteArray stored = bytesOf(path);
    ASSERT_FALSE(stored.isEmpty());

    // The file is there but reading fails (permissions, an I/O error, a lock).
    bool readable = false;
    const auto reader = [&](const QString &file, QString *error) -> std::optional<QByteArray> {
        if (!readable) {
            *error = QStringLiteral("Permission denied");
            return std::nullopt;
        }
        return FileUserDefaults::readFile(file, error);
    };
    FileUserDefaults defaults(path, reader);
    EXPECT_EQ(defaults.readError(), QStringLiteral("Permission denied"));
    defaults.setBool(QStringLiteral("started"), true); // every start writes something
    defaults.removeValue(QStringLiteral("keep"));
    defaults.flush();
    EXPECT_EQ(bytesOf(path), stored); // untouched
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".unreadable")));

    // Once it reads, this run's changes go over what it holds.
    readable = true;
    defaults.setInteger(QStringLiteral("later"), 2);
    EXPECT_FALSE(defaults.readError().has_value());
    FileUserDefaults reloaded(path);
    EXPECT_EQ(reloaded.stringValue(QStringLiteral("library")), QStringLiteral("/home/me/memos"));
    EXPECT_EQ(reloaded.boolValue(QStringLiteral("started")), true);
    EXPECT_EQ(reloaded.integerValue(QStringLiteral("later")), 2);
    EXPECT_FALSE(reloaded.value(QStringLiteral("keep")).has_value());
}

TEST(FileUserDefaults, ChangesAreCoalescedIntoOneWriteAndFlushedOnDemand)
{
    int argc = 1;
    char name[] = "defaults";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    FileUserDefaults::writeDelayMilliseconds = 0;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    FileUserDefaults defaults(path);
    for (int i = 0; i < 100; ++i)
        defaults.setInteger(QStringLiteral("selection"), i);
    EXPECT_FALSE(QFileInfo::exists(path)); // nothing written while the change handler runs
    EXPECT_TRUE(defaults.hasPendingChanges());

    // The write runs after the current event-loop turn, on a worker.
    for (int turn = 0; turn < 20 && defaults.writeCount() == 0; ++turn) {
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
    }
    EXPECT_EQ(defaults.writeCount(), 1u);
    EXPECT_FALSE(defaults.hasPendingChanges());
    EXPECT_EQ(FileUserDefaults(path, FileUserDefaults::readFile).integerValue(QStringLiteral("selection")), 99);

    // A change acknowledged just before quitting is written by the flush at quit.
    defaults.setString(QStringLiteral("last"), QStringLiteral("x"));
    FileUserDefaults::flushAll();
    EXPECT_EQ(defaults.writeCount(), 2u);
    EXPECT_EQ(FileUserDefaults(path).stringValue(QStringLiteral("last")), QStringLiteral("x"));
    FileUserDefaults::writeDelayMilliseconds = 100;
}

TEST(FileUserDefaults, MalformedEntryIsDroppedAndOthersKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"format":"vossel.defaults.v1","values":{"good":{"integer":"5"},"bad":{"integer":5},"odd":{"bool":1}}})");
    }
    FileUserDefaults defaults(path);
    EXPECT_EQ(defaults.keys(), QStringList{QStringLiteral("good")});
    EXPECT_EQ(defaults.integerValue(QStringLiteral("good")), 5);
}

struct TypedReadCase
{
    const char *name;
    QVariant stored;
    bool isBool, isInteger, isDouble, isString, isData, isDate, isArray, isDictionary;
};

void PrintTo(const TypedReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class UserDefaultsTypedReads : public ::testing::TestWithParam<TypedReadCase>
{
};

TEST_P(UserDefaultsTypedReads, ReadOnlyTheirOwnType)
{
    const TypedReadCase &c = GetParam();
    InMemoryUserDefaults defaults;
    const QString key = QStringLiteral("k");
    defaults.setValue(key, c.stored);
    EXPECT_EQ(defaults.boolValue(key).has_value(), c.isBool);
    EXPECT_EQ(defaults.integerValue(key).has_value(), c.isInteger);
    EXPECT_EQ(defaults.doubleValue(key).has_value(), c.isDouble);
    EXPECT_EQ(defaults.stringValue(key).has_value(), c.isString);
    EXPECT_EQ(defaults.dataValue(key).has_value(), c.isData);
    EXPECT_EQ(defaults.dateValue(key).has_value(), c.isDate);
    EXPECT_EQ(defaults.arrayValue(key).has_value(), c.isArray);
    EXPECT_EQ(defaults.dictionaryValue(key).has_value(), c.isDictionary);
}

INSTANTIATE_TEST_SUITE_P(
    Types, UserDefaultsTypedReads,
    ::testing::Values(
        TypedReadCase{"bool", QVariant(false), true, false, false, false, false, false, false, false},
        TypedReadCase{"int", QVariant(7), false, true, true, false, false, false, false, false},
        TypedReadCase{"uint", QVariant(7u), false, true, true, false, false, false, false, false},
        TypedReadCase{"double", QVariant(7.5), false, false, true, false, false, false, false, false},
        TypedReadCase{"float", QVariant(7.5f), false, false, true, false, false, false, false, false},
        TypedReadCase{"string", QVariant(QStringLiteral("7")), false, false, false, true, false, false, false, false},
        TypedReadCase{"data", QVariant(QByteArray("7")), false, false, false, false, true, false, false, false},
        TypedReadCase{"date", QVariant::fromValue(UserDefaults::DateValue{7}), false, false, false, false, false, true,
                      false, false},
        TypedReadCase{"stringList", QVariant(QStringList{QStringLiteral("a")}), false, false, false, false, false,
                      false, true, false},
        TypedReadCase{"map", QVariant(QVariantMap{{QStringLiteral("a"), QVariant(1)}}), false, false, false, false,
                      false, false, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UserDefaults, RefusesTypesItCannotKeep)
{
    InMemoryUserDefaults defaults;
    defaults.setValue(QStringLiteral("url"), QVariant(QUrl(QStringLiteral("https://example.invalid"))));
    defaults.setValue(QStringLiteral("list"), QVariant(QVariantList{QVariant(QUrl())}));
    defaults.setValue(QStringLiteral("huge"), QVariant(std::numeric_limits<qulonglong>::max()));
    EXPECT_TRUE(defaults.keys().isEmpty());
}

TEST(UserDefaults, NestedValuesAreNormalized)
{
    InMemoryUserDefaults defaults;
    QVariantHash hash;
    hash.insert(QStringLiteral("n"), QVariant(3));
    defaults.setValue(QStringLiteral("h"), QVariant(hash));
    const auto map = defaults.dictionaryValue(QStringLiteral("h"));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->value(QStringLiteral("n")).metaType().id(), QMetaType::LongLong);
}

TEST(UserDefaultsSuites, LiveInTheConfigFolderAndAreShared)
{
    ConfigHome home;
    EXPECT_EQ(UserDefaults::configFolder(), home.path() + QStringLiteral("/vossel"));
    EXPECT_FALSE(UserDefaults::suiteExists(QStringLiteral("com.example.other")));
    auto a = UserDefaults::suite(QStringLiteral("com.example.other"));
    auto b = UserDefaults::suite(QStringLiteral("com.example.other"));
    a->setInteger(QStringLiteral("n"), 4);
    EXPECT_EQ(b->integerValue(QStringLiteral("n")), 4);
    EXPECT_TRUE(UserDefaults::suiteExists(QStringLiteral("com.example.other")));
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/vossel/com.example.other.json")));

    UserDefaults::standard()->setBool(QStringLiteral("s"), true);
    EXPECT_TRUE(UserDefaults::suiteExists(UserDefaults::standardDomainName()));
    EXPECT_FALSE(a->boolValue(QStringLiteral("s")).has_value());
}

TEST(UserDefaultsSuites, NamesCannotLeaveTheFolder)
{
    ConfigHome home;
    const QString folder = home.path() + QStringLiteral("/vossel/");
    for (const QString &name : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".hidden"),
                               QStringLiteral(".."), QStringLiteral("저장소")}) {
        const QString path = UserDefaults::suitePath(name);
        EXPECT_TRUE(path.startsWith(folder)) << name.toStdString();
        EXPECT_FALSE(path.mid(folder.size()).contains(QLatin1Char('/'))) << name.toStdString();
        EXPECT_FALSE(path.mid(folder.size()).startsWith(QLatin1Char('.'))) << name.toStdString();
    }
    EXPECT_NE(UserDefaults::suitePath(QStringLiteral("a/b")), UserDefaults::suitePath(QStringLiteral("a_b")));
    EXPECT_TRUE(UserDefaults::suitePath(QString()).isEmpty());
}

TEST(InMemoryUserDefaultsDomains, ExistOnceWrittenAndCopyEntries)
{
    InMemoryUserDefaultsDomains domains;
    EXPECT_FALSE(domains.exists(QStringLiteral("d")));
    EXPECT_FALSE(domains.persistentDomain(QStringLiteral("d")).has_value());
    domains.setPersistentDomain(QStringLiteral("d"), QVariantMap{{QStringLiteral("k"), QVariant(1)}});
    EXPECT_TRUE(domains.exists(QStringLiteral("d")));
    EXPECT_EQ(domains.persistentDomain(QStringLiteral("d"))->value(QStringLiteral("k")), QVariant(qlonglong(1)));
    EXPECT_EQ(domains.domain(QStringLiteral("d")), domains.domain(QStringLiteral("d")));
}
