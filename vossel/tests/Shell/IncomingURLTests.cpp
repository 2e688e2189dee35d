#include "VosselCore/Base/URLComponents.h"
#include "vossel/Platform/SingleInstance.h"
#include "vossel/Shell/VosselIncomingURL.h"
#include "vossel/tests/Shell/ShellFixture.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

using namespace vossel;
using namespace vossel::testing;
using Case = VosselIncomingURL::Result::Case;

namespace {
struct URLFixture : ::testing::Test
{
    FakeModel model;
    QStringList imported;
    std::vector<QUuid> created;
    bool failVideo = false;
    QStringList calls;

    URLFixture()
    {
        model.hooks.importSharedCanvasFile = [this](const QString &path) { imported << path; };
        model.hooks.importSharedCanvasLink = [this](const QString &link) { imported << link; };
        model.hooks.canvasShareDownloadURL = [](const QString &link) {
            return link.startsWith(u"vossel://canvas?url=https");
        };
        model.hooks.createVideoMemo = [this](const YouTubeVideo &, const QString &title, const QUuid &id,
                                             std::optional<QPointF>) -> std::optional<QUuid> {
            if (failVideo)
                return std::nullopt;
            created.push_back(id);
            Note note;
            note.id = id;
            note.title = title;
            model.notes[id] = note;
            return id;
        };
        model.hooks.showLibrary = [this](LibraryDestination d) {
            calls << (d == LibraryDestination::archive ? "archive" : "canvas");
        };
        model.hooks.selectNote = [this](const std::optional<QUuid> &) { calls << "select"; };
    }
};

const QString shareID = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
QString shareURL()
{
    return QStringLiteral("vossel://share/youtube?id=%1&url=https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3DdQw4w9WgXcQ&title=%EB%85%B8%EB%9E%98")
        .arg(shareID);
}
} // namespace

TEST_F(URLFixture, MemoLinksAreCheckedRuleByRule)
{
    const QUuid id = model.addNote();
    const QString uuid = id.toString(QUuid::WithoutBraces).toUpper();
    const QString longValue(2049, u'a');
    const std::vector<std::pair<QString, bool>> cases = {
        {"vossel://note/" + uuid, true},
        {"VOSSEL://NOTE/" + uuid, true},
        {"wembi://note/" + uuid.toLower(), true},
        {"vossel://note/" + uuid + "?event=E1&installation=I1", true},
        {"vossel://note/" + uuid + "?event=E1&event=E2", false},
        {"vossel://note/" + uuid + "?other=1", false},
        {"vossel://note/" + uuid + "?event=1&installation=2&x=3", false},
        {"vossel://note/" + uuid + "?event=" + longValue, false},
        {"vossel://note/" + uuid + "#top", false},
        {"vossel://note:80/" + uuid, false},
        {"vossel://me@note/" + uuid, false},
        {"vossel://note/" + uuid + "/more", false},
        {"vossel://note/" + uuid + "?installation=" + QString(500, u'b'), false}, // over 512 bytes
        {"vossel://note/" + QUuid::createUuid().toString(QUuid::WithoutBraces), false},
        {"https://note/" + uuid, false},
        {"vossel://notes/" + uuid, false},
    };
    for (const auto &[url, accepted] : cases) {
        const auto result = VosselIncomingURL::handle(url, model.hooks);
        EXPECT_EQ(result.kind, accepted ? Case::calendarNote : Case::rejected) << url.toStdString();
        if (accepted) {
            EXPECT_EQ(result.noteID, id);
        }
    }
}

TEST_F(URLFixture, CanvasFilesAndLinksGoToTheImport)
{
    EXPECT_EQ(VosselIncomingURL::handle("file:///tmp/a.VOSSEL", model.hooks).kind, Case::sharedCanvas);
    EXPECT_EQ(VosselIncomingURL::handle("file:///tmp/a.txt", model.hooks).kind, Case::rejected);
    EXPECT_EQ(VosselIncomingURL::handle("vossel://canvas?url=https%3A%2F%2Fx", model.hooks).kind, Case::sharedCanvas);
    EXPECT_EQ(imported, (QStringList{"/tmp/a.VOSSEL", "vossel://canvas?url=https%3A%2F%2Fx"}));
}

TEST_F(URLFixture, ASharedVideoDeliveredTwiceMakesOneMemo)
{
    const auto first = VosselIncomingURL::handle(shareURL(), model.hooks);
    ASSERT_EQ(first.kind, Case::sharedNote);
    EXPECT_EQ(first.noteID->toString(QUuid::WithoutBraces).toUpper(), shareID);
    const auto second = VosselIncomingURL::handle(shareURL(), model.hooks);
    EXPECT_EQ(second, first);
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(model.notes[*first.noteID].title, "노래");
    EXPECT_EQ(calls, (QStringList{"canvas", "select", "canvas", "select"}));

    model.notes[*first.noteID].archivedAt = Date::fromSecondsSince1970(1);
    calls.clear();
    VosselIncomingURL::handle(shareURL(), model.hooks);
    EXPECT_EQ(calls.front(), "archive");
}

TEST_F(URLFixture, AVideoThatCannotBeStoredIsAFailedShare)
{
    failVideo = true;
    EXPECT_EQ(VosselIncomingURL::handle(shareURL(), model.hooks).kind, Case::failedShare);
    EXPECT_TRUE(calls.isEmpty());
}

TEST(SingleInstance, ALaterLaunchHandsItsURLsToTheRunningOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("socket");
    EXPECT_FALSE(SingleInstance::forwardToRunningInstance({"vossel://x"}, path));
    SingleInstance running;
    ASSERT_TRUE(running.listen(path));
    QList<QStringList> received;
    QEventLoop loop;
    QObject::connect(&running, &SingleInstance::received, [&](const QStringList &urls) {
        received << urls;
        if (received.size() == 3)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a guard, not a wait: the loop ends on delivery
    EXPECT_TRUE(SingleInstance::forwardToRunningInstance({"vossel://note/A", "file:///tmp/b.vossel"}, path));
    EXPECT_TRUE(SingleInstance::forwardToRunningInstance({}, path));
    loop.exec();
    EXPECT_EQ(received, (QList<QStringList>{{"vossel://note/A"}, {"file:///tmp/b.vossel"}, {}}));

    EXPECT_EQ(SingleInstance::urlsFromArguments({"vossel", "--launched-at-login", "vossel://note/A", "/tmp/c d.vossel"}),
              (QStringList{"vossel://note/A", "file:///tmp/c%20d.vossel"}));
}

#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/VosselURLReceiver.h"

#include <QMessageBox>
#include <QPushButton>

TEST_F(URLFixture, AFailedShareOffersARetryAndASuccessDismissesTheAlert)
{
    StickyWindowCoordinator coordinator(StickyWindowCoordinator::PresentationMode::offscreen);
    int libraryOpened = 0;
    VosselURLReceiver receiver(model.hooks, coordinator, [&] { ++libraryOpened; });
    std::vector<std::optional<QString>> actionErrors;
    model.hooks.setActionError = [&](const std::optional<QString> &t) { actionErrors.push_back(t); };

    failVideo = true;
    receiver.open(shareURL());
    EXPECT_EQ(receiver.failedShare(), shareURL());
    ASSERT_TRUE(receiver.failureAlert());
    EXPECT_EQ(receiver.failureAlert()->text(), "영상 메모를 저장하지 못했어요");
    EXPECT_EQ(libraryOpened, 1);

    // Retrying while storing still fails shows the alert again.
    receiver.failureAlert()->findChild<QPushButton *>("failed-share-retry")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(actionErrors.size(), 1u);
    EXPECT_EQ(receiver.failedShare(), shareURL());
    ASSERT_TRUE(receiver.failureAlert());

    // A success (here the same link, now storable) while the alert is up dismisses it.
    failVideo = false;
    receiver.open(shareURL());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(receiver.failedShare());
    EXPECT_FALSE(receiver.failureAlert());
    EXPECT_EQ(created.size(), 1u);

    // A memo link opens the memo's window; a rejected one opens nothing.
    const QUuid id = model.addNote();
    receiver.open("vossel://note/" + id.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(coordinator.window(id));
    receiver.open("vossel://note/" + id.toString(QUuid::WithoutBraces) + "#x");
    EXPECT_EQ(coordinator.openNoteIDs().size(), 1u);
}
