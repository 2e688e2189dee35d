#include "VosselCore/Database/NoteRepositoryLocation.h"
#include "VosselCore/Database/NoteStoreError.h"
#include "VosselCore/Database/SQLiteDatabase.h"
#include "VosselCore/Database/VosselSupportDirectory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vossel;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

void makeFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path));
}

void makeFile(const QString &path, const QByteArray &bytes = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database that passes the content checks, or breaks them in one chosen way.
void makeRepository(const QString &folder, qint64 version = 75, const char *notesColumns = nullptr,
                    bool withConnections = true)
{
    QDir().mkpath(folder);
    SQLiteDatabase db(folder + q("/wembi.sqlite"), 0, true);
    db.execute(q("CREATE TABLE notes (") +
               q(notesColumns ? notesColumns : "id, title, body, created_at, updated_at, color, is_pinned, tags") +
               q(")"));
    if (withConnections)
        db.execute(q("CREATE TABLE connections (source_id, target_id, kind, reason, score, is_hidden)"));
    db.execute(q("PRAGMA user_version = ") + QString::number(version));
}

template<typename F>
void expectLocationError(F &&f, NoteRepositoryLocationError expected, const char *what)
{
    try {
        f();
        ADD_FAILURE() << what << ": no error";
    } catch (const NoteRepositoryLocationError &error) {
        EXPECT_EQ(error, expected) << what << ": " << error.errorDescription().toStdString();
    }
}

using Case = NoteRepositoryLocationError::Case;

} // namespace

// --- default data folder ---

TEST(VosselSupportDirectory, EnvironmentOverride)
{
    const std::pair<Environment, std::optional<QString>> cases[] = {
        {{}, std::nullopt},
        {{{q("VOSSEL_DATA_DIR"), q("")}, {q("OSTREL_DATA_DIR"), q("/tmp/x")}}, q("/tmp/x")},
        {{{q("WEMBI_DATA_DIR"), q("~/Notes")}}, q("~/Notes")},
        {{{q("VOSSEL_DATA_DIR"), q("/a")}, {q("OSTREL_DATA_DIR"), q("/b")}, {q("WEMBI_DATA_DIR"), q("/c")}}, q("/a")},
        {{{q("OSTREL_DATA_DIR"), q("/b")}, {q("WEMBI_DATA_DIR"), q("/c")}}, q("/b")},
        {{{q("HOME"), q("/home/x")}}, std::nullopt},
    };
    for (const auto &[environment, expected] : cases)
        EXPECT_EQ(VosselSupportDirectory::override(environment), expected);
}

TEST(VosselSupportDirectory, DefaultFolder)
{
    QTemporaryDir support;
    EXPECT_EQ(VosselSupportDirectory::url({{q("VOSSEL_DATA_DIR"), q("rel/dir")}}, {support.path()}, q("/home/u")),
              q("rel/dir"));
    EXPECT_EQ(VosselSupportDirectory::url({}, {}, q("/home/u")), q("/home/u/.local/share/vossel"));
    EXPECT_EQ(VosselSupportDirectory::url({}, {support.path()}, q("/home/u")), support.path() + q("/vossel"));
    EXPECT_FALSE(QFileInfo::exists(support.path() + q("/vossel"))); // whoever opens the store makes it
}

TEST(VosselSupportDirectory, ApplicationSupportIsTheXDGDataFolder)
{
    QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    EXPECT_EQ(VosselSupportDirectory::applicationSupportFolders(), QStringList{data.path()});
    qputenv("XDG_DATA_HOME", previous);
}

TEST(VosselSupportDirectory, ResolveMovesTheFirstEarlierFolderOnce)
{
    struct Layout
    {
        const char *name;
        QStringList folders;
        QStringList files;
        const char *expected;
        QStringList remaining; // entries of the support folder afterwards
    };
    const Layout layouts[] = {
        {"current exists", {q("vossel"), q("Ostrel")}, {}, "vossel", {q("Ostrel"), q("vossel")}},
        {"both earlier names", {q("Ostrel"), q("Wembi")}, {}, "vossel", {q("Wembi"), q("vossel")}},
        {"earliest name only", {q("Wembi")}, {}, "vossel", {q("vossel")}},
        {"a file in the way", {q("Ostrel")}, {q("vossel")}, "Ostrel", {q("Ostrel"), q("vossel")}},
        {"nothing yet", {}, {}, "vossel", {}},
    };
    for (const Layout &layout : layouts) {
        QTemporaryDir support;
        for (const QString &f : layout.folders)
            makeFolder(support.filePath(f));
        for (const QString &f : layout.files)
            makeFile(support.filePath(f));
        makeFile(support.filePath(layout.folders.value(0, q("."))) + q("/marker"));
        EXPECT_EQ(VosselSupportDirectory::resolve(support.path()), support.filePath(q(layout.expected))) << layout.name;
        QStringList entries = QDir(support.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        entries.removeAll(q("marker"));
        EXPECT_EQ(entries, layout.remaining) << layout.name;
    }
}

// --- chosen folder ---

TEST(NoteRepositoryLocation, SelectedFolder)
{
    QTemporaryDir dir;
    makeFolder(dir.filePath(q("real")));
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(q("real"))).constData(),
                        QFile::encodeName(dir.filePath(q("link"))).constData()),
              0);
    const QString resolvedReal = QFileInfo(dir.filePath(q("real"))).canonicalFilePath();
    InMemoryUserDefaults defaults;
    const QString key = NoteRepositoryLocation::preferenceKey.toString();

    EXPECT_EQ(NoteRepositoryLocation::selectedURL(defaults, {}), std::nullopt);
    EXPECT_NO_THROW(NoteRepositoryLocation::requireValidSelection(defaults));

    defaults.setString(key, dir.filePath(q("link/../link/./")));
    EXPECT_EQ(NoteRepositoryLocation::selectedURL(defaults, {}), resolvedReal);
    EXPECT_NO_THROW(NoteRepositoryLocation::requireValidSelection(defaults));

    EXPECT_EQ(NoteRepositoryLocation::selectedURL(defaults, {{q("VOSSEL_DATA_DIR"), dir.filePath(q("link"))}}),
              resolvedReal);

    for (const QVariant &bad : {QVariant(q("notes/2024")), QVariant(q("")), QVariant(qlonglong(5))}) {
        defaults.setValue(key, bad);
        EXPECT_EQ(NoteRepositoryLocation::selectedURL(defaults, {}), std::nullopt);
        expectLocationError([&] { NoteRepositoryLocation::requireValidSelection(defaults); },
                            NoteRepositoryLocationError(Case::invalidDirectory), "stored choice");
    }
}

TEST(NoteRepositoryLocation, FolderChecks)
{
    QTemporaryDir dir;
    makeRepository(dir.filePath(q("good")));
    makeFolder(dir.filePath(q("empty")));
    makeFolder(dir.filePath(q("dirdb/wembi.sqlite")));
    makeFolder(dir.filePath(q("linked")));
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(q("good/wembi.sqlite"))).constData(),
                        QFile::encodeName(dir.filePath(q("linked/wembi.sqlite"))).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(dir.filePath(q("good"))).constData(),
                        QFile::encodeName(dir.filePath(q("via-link"))).constData()),
              0);

    const QString goodFile = QFileInfo(dir.filePath(q("good"))).canonicalFilePath() + q("/wembi.sqlite");
    EXPECT_EQ(NoteRepositoryLocation::databaseFile(dir.filePath(q("good"))), goodFile);
    EXPECT_EQ(NoteRepositoryLocation::databaseFile(dir.filePath(q("via-link"))), goodFile);

    const std::pair<QString, Case> failures[] = {
        {q("relative/folder"), Case::invalidDirectory},
        {QString(), Case::invalidDirectory},
        {dir.filePath(q("missing")), Case::invalidDirectory},
        {dir.filePath(q("good/wembi.sqlite")), Case::invalidDirectory}, // a file, not a folder
        {dir.filePath(q("empty")), Case::databaseMissing},
        {dir.filePath(q("linked")), Case::databaseIsSymbolicLink},
        {dir.filePath(q("dirdb")), Case::invalidDatabase},
    };
    for (const auto &[folder, expected] : failures)
        expectLocationError([&] { NoteRepositoryLocation::databaseFile(folder); }, NoteRepositoryLocationError(expected),
                            folder.toUtf8().constData());
}

TEST(NoteRepositoryLocation, AccessIsChecked)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind the super-user";
    QTemporaryDir dir;
    makeRepository(dir.filePath(q("ro")));
    ::chmod(QFile::encodeName(dir.filePath(q("ro/wembi.sqlite"))).constData(), 0400);
    expectLocationError([&] { NoteRepositoryLocation::databaseFile(dir.filePath(q("ro"))); },
                        NoteRepositoryLocationError(Case::accessDenied), "read-only file");
}

TEST(NoteRepositoryLocation, ContentChecks)
{
    struct Variant
    {
        const char *name;
        std::function<void(const QString &)> make;
        std::optional<NoteRepositoryLocationError> expected;
    };
    const Variant variants[] = {
        {"valid", [](const QString &f) { makeRepository(f); }, std::nullopt},
        {"oldest version", [](const QString &f) { makeRepository(f, 1); }, std::nullopt},
        {"extra notes column",
         [](const QString &f) { makeRepository(f, 75, "id, title, body, created_at, updated_at, color, is_pinned, tags, x"); },
         std::nullopt},
        {"newer version", [](const QString &f) { makeRepository(f, 76); }, NoteRepositoryLocationError::unsupportedSchema(76)},
        {"version 0", [](const QString &f) { makeRepository(f, 0); }, NoteRepositoryLocationError(Case::invalidDatabase)},
        {"negative version", [](const QString &f) { makeRepository(f, -1); }, NoteRepositoryLocationError(Case::invalidDatabase)},
        {"fresh empty file",
         [](const QString &f) {
             QDir().mkpath(f);
             makeFile(f + q("/wembi.sqlite"));
         },
         NoteRepositoryLocationError(Case::invalidDatabase)},
        {"not a database",
         [](const QString &f) {
             QDir().mkpath(f);
             makeFile(f + q("/wembi.sqlite"), QByteArray(4096, 'x'));
         },
         NoteRepositoryLocationError(Case::invalidDatabase)},
        {"notes without tags",
         [](const QString &f) { makeRepository(f, 75, "id, title, body, created_at, updated_at, color, is_pinned"); },
         NoteRepositoryLocationError(Case::invalidDatabase)},
        {"no connections table", [](const QString &f) { makeRepository(f, 75, nullptr, false); },
         NoteRepositoryLocationError(Case::invalidDatabase)},
    };
    for (const Variant &variant : variants) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(q("repo"));
        variant.make(folder);
        for (bool integrity : {false, true}) {
            try {
                if (integrity)
                    NoteRepositoryLocation::validateExisting(folder);
                else
                    NoteRepositoryLocation::requireExistingDatabase(folder);
                EXPECT_FALSE(variant.expected.has_value()) << variant.name;
            } catch (const NoteRepositoryLocationError &error) {
                ASSERT_TRUE(variant.expected.has_value()) << variant.name << ": " << error.errorDescription().toStdString();
                EXPECT_EQ(error, *variant.expected) << variant.name;
            }
        }
    }
}

TEST(NoteRepositoryLocation, SelectStoresOnlyAValidFolder)
{
    QTemporaryDir dir;
    makeRepository(dir.filePath(q("good")));
    makeFolder(dir.filePath(q("empty")));
    InMemoryUserDefaults defaults;
    const QString key = NoteRepositoryLocation::preferenceKey.toString();
    expectLocationError([&] { NoteRepositoryLocation::select(dir.filePath(q("empty")), defaults); },
                        NoteRepositoryLocationError(Case::databaseMissing), "empty folder");
    EXPECT_FALSE(defaults.value(key).has_value());
    NoteRepositoryLocation::select(dir.filePath(q("good/.")), defaults);
    EXPECT_EQ(defaults.stringValue(key), QFileInfo(dir.filePath(q("good"))).canonicalFilePath());
}

TEST(NoteRepositoryLocation, CreateMakesAPrivateCheckedRepository)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(q("new repo"));
    QString opened;
    const QString made = NoteRepositoryLocation::create(target, [&](const QString &file) {
        opened = file;
        makeRepository(QFileInfo(file).path());
    });
    const QString expected = QFileInfo(dir.path()).canonicalFilePath() + q("/new repo");
    EXPECT_EQ(made, expected);
    EXPECT_EQ(opened, expected + q("/wembi.sqlite"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NO_THROW(NoteRepositoryLocation::validateExisting(made));
}

TEST(NoteRepositoryLocation, CreateRefusesExistingOrUnusablePlaces)
{
    QTemporaryDir dir;
    makeFolder(dir.filePath(q("existing")));
    makeFile(dir.filePath(q("existing/keep")));
    ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(dir.filePath(q("dangling"))).constData()), 0);
    int calls = 0;
    auto creator = [&](const QString &) { ++calls; };
    const std::pair<QString, Case> cases[] = {
        {dir.filePath(q("existing")), Case::destinationExists},
        {dir.filePath(q("dangling")), Case::destinationExists},
        {q("relative"), Case::invalidDirectory},
        {q("/"), Case::invalidDirectory},
        {dir.filePath(q("missing/parent/new")), Case::invalidDirectory},
        {dir.filePath(q("existing/keep/new")), Case::invalidDirectory},
    };
    for (const auto &[folder, expected] : cases)
        expectLocationError([&] { NoteRepositoryLocation::create(folder, creator); },
                            NoteRepositoryLocationError(expected), folder.toUtf8().constData());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(q("existing/keep"))));
}

TEST(NoteRepositoryLocation, FailedCreationRemovesTheFolder)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(q("repo"));
    try {
        NoteRepositoryLocation::create(target, [](const QString &) { throw NoteStoreError::busy(); });
        FAIL();
    } catch (const NoteStoreError &error) {
        EXPECT_EQ(error, NoteStoreError::busy());
    }
    EXPECT_FALSE(QFileInfo::exists(target));

    expectLocationError(
        [&] { NoteRepositoryLocation::create(target, [](const QString &file) { makeRepository(QFileInfo(file).path(), 0); }); },
        NoteRepositoryLocationError(Case::invalidDatabase), "a store that leaves no schema");
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(NoteRepositoryLocationError, Descriptions)
{
    const std::pair<NoteRepositoryLocationError, const char *> cases[] = {
        {NoteRepositoryLocationError::unsupportedSchema(76), "이 저장소의 버전(76)은 현재 vossel에서 열 수 없습니다."},
        {NoteRepositoryLocationError(Case::invalidDirectory), "메모 저장 폴더가 올바르지 않습니다."},
        {NoteRepositoryLocationError(Case::destinationExists), "이미 존재하는 폴더에는 새 저장소를 만들 수 없습니다."},
        {NoteRepositoryLocationError(Case::databaseMissing), "선택한 폴더에 wembi.sqlite가 없습니다."},
        {NoteRepositoryLocationError(Case::databaseIsSymbolicLink), "심볼릭 링크인 메모 데이터베이스는 사용할 수 없습니다."},
        {NoteRepositoryLocationError(Case::accessDenied), "메모 저장소를 읽고 쓸 권한이 없습니다."},
        {NoteRepositoryLocationError(Case::invalidDatabase), "올바른 vossel 메모 저장소가 아닙니다."},
    };
    for (const auto &[error, text] : cases)
        EXPECT_EQ(error.errorDescription(), QString::fromUtf8(text));
}
