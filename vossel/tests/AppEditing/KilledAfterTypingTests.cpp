// A memo typed into and left alone for 4 seconds is on disk: the program killed outright
// (SIGKILL, no chance to flush anything) loses none of it. The typing runs in a child
// process, this same test program, on a hand-moved clock; the parent kills it as soon as the
// child reports that it stopped typing, so nothing here waits on wall time.

#include "vossel/tests/AppEditing/EditingFixture.h"

#include <QProcess>
#include <csignal>
#include <cstdio>
#include <sys/types.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

const char folderVariable[] = "VOSSEL_KILLED_TYPING_FOLDER";
const char homeVariable[] = "VOSSEL_KILLED_TYPING_HOME";
const char typedMark[] = "vossel-typed-and-waiting";

const QStringList keystrokes = {QStringLiteral("장"), QStringLiteral("장보"), QStringLiteral("장보기 목록"),
                                QStringLiteral("장보기 목록\n우유")};

} // namespace

// The child: opens the library the parent made, types, lets 4 seconds pass on its clock,
// says so, then waits for the kill on standard input.
TEST(KilledAfterTyping, ChildTypesThenWaits)
{
    if (!qEnvironmentVariableIsSet(folderVariable))
        GTEST_SKIP() << "run by KilledAfterTyping.MemoIsIntactAfterSigkill";
    auto preferences = std::make_shared<InMemoryUserDefaults>();
    AppModel model(AppModelParameters::isolated(
        preferences, {{QStringLiteral("VOSSEL_DATA_DIR"), qEnvironmentVariable(folderVariable)}},
        qEnvironmentVariable(homeVariable)));
    ASSERT_TRUE(model.store);
    auto clock = std::make_shared<ManualModelClock>();
    model.clock = clock;
    for (const QString &text : keystrokes) {
        model.updateNote(idNumber(1), true, true, [&](Note &n) { n.body = text; });
        clock->advance(0.3);
    }
    clock->advance(4.0);
    std::printf("%s\n", typedMark);
    std::fflush(stdout);
    std::getchar(); // the parent kills this process here
    std::_Exit(3);  // never reached while the parent works; no clean-up either way
}

TEST_F(AppModelTest, KilledFourSecondsAfterTheLastKeystrokeKeepsTheMemo)
{
    seed([](NoteStore &store) { store.save(memo(1, MemoCanvas::defaultID(), 1'700'000'001, QStringLiteral("old"))); });

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(folderVariable), dataFolder());
    environment.insert(QString::fromLatin1(homeVariable), homeFolder());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KilledAfterTyping.ChildTypesThenWaits")});
    ASSERT_TRUE(child.waitForStarted());

    QByteArray output;
    while (!output.contains(typedMark) && child.waitForReadyRead(120'000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains(typedMark)) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    NoteStore store(databasePath(), 0, false);
    const std::vector<Note> notes = store.notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].body, keystrokes.back());
}
