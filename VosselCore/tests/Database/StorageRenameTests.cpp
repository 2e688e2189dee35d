#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Database/NoteRepositoryLocation.h"
#include "VosselCore/Database/VosselBundle.h"
#include "VosselCore/Database/VosselStorageRename.h"
#include "VosselCore/Database/VosselURLScheme+Links.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vossel;
namespace Rename = VosselStorageRename;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// A support folder in a temporary folder and in-memory preference domains.
class StorageRenameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        support = QFileInfo(dir.path()).canonicalFilePath();
        defaults = domains.domain(UserDefaults::standardDomainName());
    }

    void folder(const QString &relative) { ASSERT_TRUE(QDir().mkpath(support + q("/") + relative)); }
    void file(const QString &relative)
    {
        QFile f(support + q("/") + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList entries(const QString &relative) const
    {
        return QDir(support + q("/") + relative).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    std::vector<Rename::Move> run()
    {
        return Rename::run(support, *defaults, UserDefaults::standardDomainName(),
                           Rename::calendarSuitePrefix.toString(), domains);
    }
    QString path(const char *relative) const { return support + q("/") + q(relative); }
    bool completed() const { return defaults->boolValue(Rename::completedKey.toString()) == true; }

    QTemporaryDir dir;
    QString support;
    InMemoryUserDefaultsDomains domains;
    std::shared_ptr<UserDefaults> defaults;
};

} // namespace

TEST_F(StorageRenameTest, MovesTheFolderAndRenamesItsRepositories)
{
    folder(q("Ostrel/Ostrel 저장소"));
    folder(q("Ostrel/Ostrel 저장소 2"));
    file(q("Ostrel/wembi.sqlite"));
    auto moves = run();
    EXPECT_EQ(entries(q("vossel")), (QStringList{q("vossel 저장소"), q("vossel 저장소 2"), q("wembi.sqlite")}));
    EXPECT_FALSE(QFileInfo::exists(path("Ostrel")));
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], (Rename::Move{path("Ostrel"), path("vossel")}));
    std::sort(moves.begin() + 1, moves.end(), [](const auto &a, const auto &b) { return a.oldPath < b.oldPath; });
    EXPECT_EQ(moves[1], (Rename::Move{path("Ostrel/Ostrel 저장소"), path("vossel/vossel 저장소")}));
    EXPECT_EQ(moves[2], (Rename::Move{path("Ostrel/Ostrel 저장소 2"), path("vossel/vossel 저장소 2")}));
    EXPECT_TRUE(completed());
    EXPECT_TRUE(run().empty());
}

TEST_F(StorageRenameTest, BothFoldersPresentMovesNothingAndTriesAgainLater)
{
    folder(q("Ostrel/Ostrel 저장소"));
    folder(q("vossel"));
    EXPECT_TRUE(run().empty());
    EXPECT_FALSE(completed());
    EXPECT_TRUE(QFileInfo::exists(path("Ostrel/Ostrel 저장소")));
}

TEST_F(StorageRenameTest, NothingToDoIsMarkedDone)
{
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(completed());
}

TEST_F(StorageRenameTest, TakenNameKeepsTheFolder)
{
    folder(q("Ostrel/Ostrel 저장소"));
    folder(q("Ostrel/vossel 저장소"));
    const auto moves = run();
    EXPECT_EQ(entries(q("vossel")), (QStringList{q("Ostrel 저장소"), q("vossel 저장소")}));
    EXPECT_NE(std::find(moves.begin(), moves.end(), Rename::Move{path("Ostrel/Ostrel 저장소"), path("vossel/Ostrel 저장소")}),
              moves.end());
    EXPECT_NE(std::find(moves.begin(), moves.end(), Rename::Move{path("Ostrel/vossel 저장소"), path("vossel/vossel 저장소")}),
              moves.end());
}

TEST_F(StorageRenameTest, DecomposedNamesAreRecognised)
{
    const QString decomposed = text::nfd(q("Ostrel 저장소 가"));
    ASSERT_NE(decomposed, q("Ostrel 저장소 가"));
    folder(q("Ostrel/") + decomposed);
    const auto moves = run();
    EXPECT_EQ(entries(q("vossel")), QStringList{q("vossel 저장소 가")});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1], (Rename::Move{path("Ostrel/") + decomposed, path("vossel/vossel 저장소 가")}));
}

TEST_F(StorageRenameTest, PathKeyedPreferencesFollowTheMove)
{
    folder(q("Ostrel/Ostrel 저장소"));
    const QString oldHash = Rename::pathHash(path("Ostrel/Ostrel 저장소"));
    const QString newHash = Rename::pathHash(path("vossel/vossel 저장소"));
    const QString oldDatabaseHash = Rename::pathHash(path("Ostrel") + q("/wembi.sqlite"));
    const QString newDatabaseHash = Rename::pathHash(path("vossel") + q("/wembi.sqlite"));
    defaults->setInteger(q("feature.zoom.") + oldHash.left(16), 3);
    defaults->setString(q("feature.full.") + oldHash + q(".v1"), q("x"));
    defaults->setBool(q("backup.") + oldDatabaseHash.left(16), true);
    defaults->setInteger(q("kept.") + oldHash.left(16), 1);
    defaults->setInteger(q("kept.") + newHash.left(16), 2);
    defaults->setString(NoteRepositoryLocation::preferenceKey.toString(), path("Ostrel/Ostrel 저장소"));
    domains.setPersistentDomain(Rename::calendarSuitePrefix.toString() + oldHash, {{q("calendar"), QVariant(q("id"))}});

    run();

    EXPECT_EQ(defaults->integerValue(q("feature.zoom.") + newHash.left(16)), 3);
    EXPECT_EQ(defaults->stringValue(q("feature.full.") + newHash + q(".v1")), q("x"));
    EXPECT_EQ(defaults->boolValue(q("backup.") + newDatabaseHash.left(16)), true);
    EXPECT_EQ(defaults->integerValue(q("kept.") + newHash.left(16)), 2); // never overwritten
    EXPECT_EQ(defaults->integerValue(q("feature.zoom.") + oldHash.left(16)), 3); // old keys stay
    EXPECT_EQ(defaults->stringValue(NoteRepositoryLocation::preferenceKey.toString()), path("vossel/vossel 저장소"));
    EXPECT_EQ(domains.persistentDomain(Rename::calendarSuitePrefix.toString() + newHash),
              (QVariantMap{{q("calendar"), QVariant(q("id"))}}));
    EXPECT_TRUE(domains.exists(Rename::calendarSuitePrefix.toString() + oldHash));
}

TEST_F(StorageRenameTest, UnrelatedChosenFolderIsLeftAlone)
{
    folder(q("Ostrel"));
    defaults->setString(NoteRepositoryLocation::preferenceKey.toString(), q("/somewhere/else"));
    run();
    EXPECT_EQ(defaults->stringValue(NoteRepositoryLocation::preferenceKey.toString()), q("/somewhere/else"));
}

TEST_F(StorageRenameTest, EarliestNamedFolderIsMovedAndItsPreferencesFollow)
{
    folder(q("Wembi/Ostrel 저장소"));
    const QString oldHash = Rename::pathHash(path("Wembi"));
    const QString newHash = Rename::pathHash(path("vossel"));
    defaults->setInteger(q("zoom.") + oldHash.left(16), 7);
    defaults->setString(NoteRepositoryLocation::preferenceKey.toString(), path("Wembi"));
    const auto moves = run();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0], (Rename::Move{path("Wembi"), path("vossel")}));
    EXPECT_EQ(entries(q("vossel")), QStringList{q("vossel 저장소")});
    EXPECT_EQ(defaults->integerValue(q("zoom.") + newHash.left(16)), 7);
    EXPECT_EQ(defaults->stringValue(NoteRepositoryLocation::preferenceKey.toString()), path("vossel"));
}

TEST_F(StorageRenameTest, UnfinishedEarlierMoveIsCompleted)
{
    folder(q("vossel/vossel 저장소"));
    const QString newHash = Rename::pathHash(path("vossel/vossel 저장소"));
    defaults->setInteger(q("a.") + Rename::pathHash(path("Ostrel/vossel 저장소")).left(16), 1);
    defaults->setInteger(q("b.") + Rename::pathHash(path("Wembi/vossel 저장소")).left(16), 2);
    const auto moves = run();
    EXPECT_EQ(moves.front(), (Rename::Move{path("Ostrel"), path("vossel")}));
    EXPECT_EQ(defaults->integerValue(q("a.") + newHash.left(16)), 1);
    EXPECT_EQ(defaults->integerValue(q("b.") + newHash.left(16)), 2);
    EXPECT_TRUE(completed());
}

TEST(VosselStorageRename, PathHashIsLowerCaseSHA256)
{
    EXPECT_EQ(Rename::pathHash(QString()), q("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(Rename::pathHash(q("abc")), q("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_NE(Rename::pathHash(q("é")), Rename::pathHash(text::nfd(q("é"))));
}

TEST(VosselStorageRename, PathForms)
{
    QTemporaryDir dir;
    const QString real = QFileInfo(dir.path()).canonicalFilePath();
    const QString decomposed = dir.path() + q("/./") + text::nfd(q("가"));
    const QStringList forms = Rename::pathForms(decomposed);
    ASSERT_EQ(forms.size(), 6);
    EXPECT_EQ(forms[0], decomposed);
    EXPECT_EQ(forms[1], text::nfc(decomposed));
    EXPECT_EQ(forms[2], decomposed);
    EXPECT_EQ(forms[3], real + q("/") + text::nfd(q("가")));
    EXPECT_EQ(forms[4], real + q("/가"));
    EXPECT_EQ(forms[5], forms[3]);
}

TEST(VosselStorageRename, CopyHashedKeys)
{
    const QString oldHash = QString(64, QLatin1Char('a'));
    const QString newHash = QString(64, QLatin1Char('b'));
    InMemoryUserDefaults defaults;
    const QVariantMap snapshot{{q("short.") + oldHash.left(16), QVariant(qlonglong(1))},
                               {q("full.") + oldHash, QVariant(qlonglong(2))},
                               {q("unrelated"), QVariant(qlonglong(3))},
                               {q("taken.") + oldHash.left(16), QVariant(qlonglong(4))}};
    defaults.setInteger(q("taken.") + newHash.left(16), 5);
    Rename::copyHashedKeys(snapshot, oldHash, newHash, defaults);
    EXPECT_EQ(defaults.integerValue(q("short.") + newHash.left(16)), 1);
    EXPECT_EQ(defaults.integerValue(q("full.") + newHash), 2);
    EXPECT_EQ(defaults.integerValue(q("taken.") + newHash.left(16)), 5);
    EXPECT_EQ(defaults.keys().size(), 3);
}

// --- identifiers ---

TEST(VosselBundle, RecognisesItsIdentifiers)
{
    const std::pair<std::optional<QString>, bool> cases[] = {
        {std::nullopt, false},          {q("com.vossel.vossel"), true}, {q("com.ostrel.ostrel"), true},
        {q("app.wembi.mac"), true},     {q("COM.VOSSEL.VOSSEL"), false}, {q(""), false},
    };
    for (const auto &[identifier, expected] : cases)
        EXPECT_EQ(VosselBundle::isApplication(identifier), expected) << identifier.value_or(q("<none>")).toStdString();
}

TEST(VosselBundle, AdoptsEarlierPreferencesOnce)
{
    InMemoryUserDefaultsDomains domains;
    const QString app = VosselBundle::applicationIdentifier.toString();
    const QString previous = VosselBundle::previousApplicationIdentifier.toString();
    auto defaults = domains.domain(app);
    defaults->setString(q("first"), q("mine"));
    domains.setPersistentDomain(previous, {{q("first"), QVariant(q("theirs"))}, {q("second"), QVariant(qlonglong(2))}});

    EXPECT_EQ(VosselBundle::adoptPreviousPreferences(*defaults, q("other.app"), app, previous, domains), 0);
    EXPECT_EQ(VosselBundle::adoptPreviousPreferences(*defaults, std::nullopt, app, previous, domains), 0);
    EXPECT_FALSE(defaults->value(VosselBundle::preferencesAdoptedKey.toString()).has_value());

    EXPECT_EQ(VosselBundle::adoptPreviousPreferences(*defaults, app, app, previous, domains), 1);
    EXPECT_EQ(defaults->stringValue(q("first")), q("mine"));
    EXPECT_EQ(defaults->integerValue(q("second")), 2);
    EXPECT_EQ(VosselBundle::adoptPreviousPreferences(*defaults, app, app, previous, domains), 0);
}

// --- URL schemes ---

TEST(VosselURLScheme, KnownSchemes)
{
    const std::pair<std::optional<QString>, bool> cases[] = {
        {std::nullopt, false}, {q("vossel"), true}, {q("VOSSEL"), true}, {q("ostrel"), true},
        {q("Wembi"), true},    {q("https"), false}, {q(""), false},
    };
    for (const auto &[scheme, expected] : cases) {
        EXPECT_EQ(VosselURLScheme::isKnownScheme(scheme), expected);
        EXPECT_EQ(VosselURLScheme::accepts(scheme), expected);
    }
}

TEST(VosselURLScheme, CanonicalLinksAndVariants)
{
    EXPECT_TRUE(VosselURLScheme::sameLink(q("ostrel://note/ABC?x=1"), q("WEMBI://note/ABC?x=1")));
    EXPECT_FALSE(VosselURLScheme::sameLink(q("ostrel://note/ABC"), q("ostrel://note/abc")));
    EXPECT_EQ(VosselURLScheme::canonicalLink(q("Wembi://share/youtube?id=1")), q("vossel://share/youtube?id=1"));
    EXPECT_EQ(VosselURLScheme::canonicalLink(q("https://example.com")), q("https://example.com"));
    EXPECT_EQ(VosselURLScheme::canonicalLink(q("not a link")), q("not a link"));
    EXPECT_EQ(VosselURLScheme::variants(q("wembi://note/1")),
              (std::vector<QString>{q("vossel://note/1"), q("ostrel://note/1"), q("wembi://note/1")}));
    EXPECT_EQ(VosselURLScheme::variants(q("https://example.com/a")), std::vector<QString>{q("https://example.com/a")});
    EXPECT_TRUE(VosselURLScheme::isCurrent(q("vossel://note/1")));
    EXPECT_FALSE(VosselURLScheme::isCurrent(q("VOSSEL://note/1")));
    EXPECT_FALSE(VosselURLScheme::isCurrent(q("ostrel://note/1")));
    EXPECT_FALSE(VosselURLScheme::isCurrent(q("note/1")));
}
