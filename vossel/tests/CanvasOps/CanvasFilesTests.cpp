#include "VosselCore/Sync/CanvasFileLocation.h"
#include "vossel/tests/App/AppModelFixture.h"

#include <QFile>
#include <QFileInfo>

using namespace vossel;
using namespace vossel::testing;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A library with the default canvas and one more; store work runs at once and its result
// arrives with the next turn of the event loop.
class CanvasFilesTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        seed([&](NoteStore &store) { other = store.createCanvas().id; });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->canvasServices.runInBackground = [](std::function<void()> work) { work(); };
        model->canvasServices.revealFile = [this](const QString &path) { revealed.push_back(path); };
        model->canvasServices.openFile = [this](const QString &path) { opened.push_back(path); };
        documents = root.filePath(QStringLiteral("documents"));
        writeFile(documents + QStringLiteral("/계획서.txt"), "plan");
    }

    Note add(const QString &path, bool links, const QUuid &canvas = MemoCanvas::defaultID())
    {
        std::optional<Note> added;
        model->addCanvasFile(canvas, path, 100, 200, links, [&](const Note &n) { added = n; });
        processEvents();
        EXPECT_TRUE(added) << qPrintable(model->actionError().value_or(QString()));
        return added.value_or(Note{});
    }

    QUuid other;
    QString documents;
    std::unique_ptr<AppModel> model;
    std::vector<QString> revealed, opened;
};

TEST_F(CanvasFilesTest, AFileOnTheSelectedCanvasIsCopiedAndSelected)
{
    const Note card = add(documents + QStringLiteral("/계획서.txt"), false);
    ASSERT_TRUE(card.file);
    EXPECT_EQ(card.title, QStringLiteral("계획서"));
    EXPECT_EQ(model->canvasSelection.id(), card.id);
    const auto path = model->resolvedFilePath(card.id);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->startsWith(dataFolder() + QStringLiteral("/Files/")));
    EXPECT_EQ(readFile(*path), "plan");
    EXPECT_EQ(model->fileShelf(card.id), AppModelCanvasOperations::CanvasFileShelf::reveal)
        << "without a cloud-drive folder a stored file is only shown";

    const Note elsewhere = add(documents + QStringLiteral("/계획서.txt"), false, other);
    EXPECT_EQ(model->canvasSelection.id(), card.id) << "a file on another canvas leaves the selection";
    EXPECT_TRUE(model->note(elsewhere.id));
}

TEST_F(CanvasFilesTest, AddingToALibraryThatWentAwayCreatesNoDatabase)
{
    ASSERT_TRUE(QFile::remove(databasePath()));
    bool completed = false;
    model->addCanvasFile(MemoCanvas::defaultID(), documents + QStringLiteral("/계획서.txt"), 10, 10, false,
                         [&](const Note &) { completed = true; });
    processEvents();
    EXPECT_FALSE(completed);
    ASSERT_TRUE(model->actionError());
    EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("파일을 넣지 못했어요. ")));
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
}

TEST_F(CanvasFilesTest, ALinkedFileIsFoundAfterARenameAndCanBeStored)
{
    const Note card = add(documents + QStringLiteral("/계획서.txt"), true);
    EXPECT_EQ(model->fileShelf(card.id), AppModelCanvasOperations::CanvasFileShelf::store);
    ASSERT_TRUE(QFile::rename(documents + QStringLiteral("/계획서.txt"), documents + QStringLiteral("/최종.txt")));
    const auto found = model->openableFilePath(card.id);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, documents + QStringLiteral("/최종.txt"));
    EXPECT_EQ(model->note(card.id)->file->linkPath, documents + QStringLiteral("/최종.txt"))
        << "the link follows the file";

    model->storeLinkedCanvasFile(card.id);
    processEvents();
    const auto stored = model->note(card.id)->file;
    EXPECT_FALSE(stored->linkPath);
    EXPECT_EQ(readFile(*model->resolvedFilePath(card.id)), "plan");
    EXPECT_TRUE(QFileInfo::exists(documents + QStringLiteral("/최종.txt"))) << "the user's file stays";
}

TEST_F(CanvasFilesTest, MovingIntoTheCloudDriveMakesTheFileTheApplications)
{
    const QString cloud = root.filePath(QStringLiteral("cloud"));
    QDir().mkpath(cloud);
    preferences->setString(AppModelCanvasOperations::cloudDriveFolderKey, cloud);
    const Note card = add(documents + QStringLiteral("/계획서.txt"), false);
    EXPECT_EQ(model->fileShelf(card.id), AppModelCanvasOperations::CanvasFileShelf::moveToCloudDrive);

    int asked = 0;
    model->canvasServices.confirmCloudDriveMove = [&](const QString &) {
        ++asked;
        return std::optional<bool>();
    };
    model->moveCanvasFileToCloudDrive(card.id);
    processEvents();
    EXPECT_FALSE(model->note(card.id)->file->linkPath) << "cancelled";
    model->canvasServices.confirmCloudDriveMove = [&](const QString &) {
        ++asked;
        return std::optional<bool>(true);
    };
    model->moveCanvasFileToCloudDrive(card.id);
    processEvents();
    const auto moved = *model->note(card.id)->file;
    ASSERT_TRUE(moved.linkPath);
    EXPECT_EQ(*moved.linkPath, cloud + QStringLiteral("/vossel/계획서.txt"));
    EXPECT_EQ(model->fileShelf(card.id), AppModelCanvasOperations::CanvasFileShelf::reveal);
    EXPECT_EQ(asked, 2);
    model->moveCanvasFileToCloudDrive(card.id);
    EXPECT_EQ(asked, 2) << "a file in the cloud drive is not moved again";

    model->deleteCanvasFileData(moved, card.id);
    EXPECT_FALSE(QFileInfo::exists(*moved.linkPath)) << "the moved file was the application's";

    const Note linked = add(documents + QStringLiteral("/계획서.txt"), true);
    model->deleteCanvasFileData(*linked.file, linked.id);
    EXPECT_TRUE(QFileInfo::exists(documents + QStringLiteral("/계획서.txt"))) << "the user's own file stays";
}

TEST_F(CanvasFilesTest, AFailedExportLeavesTheDestinationAsItWas)
{
    const Note card = add(documents + QStringLiteral("/계획서.txt"), true);
    const QString destination = root.filePath(QStringLiteral("export.txt"));
    writeFile(destination, "old");
    model->canvasServices.chooseExportDestination = [&](const QString &name) {
        EXPECT_EQ(name, QStringLiteral("계획서.txt"));
        return std::optional(destination);
    };
    model->exportCanvasFile(card.id);
    processEvents();
    EXPECT_EQ(readFile(destination), "plan");

    writeFile(destination, "old");
    QFile::remove(documents + QStringLiteral("/계획서.txt"));
    model->exportCanvasFile(card.id);
    processEvents();
    ASSERT_TRUE(model->actionError());
    EXPECT_TRUE(model->actionError()->startsWith(QStringLiteral("파일을 내보내지 못했어요. ")));
    EXPECT_EQ(readFile(destination), "old");
}

TEST_F(CanvasFilesTest, ProgramsAndScriptsAreShownNotStarted)
{
    writeFile(documents + QStringLiteral("/run.sh"), "#!/bin/sh\necho hi\n");
    writeFile(documents + QStringLiteral("/app.desktop"), "[Desktop Entry]\nExec=true\n");
    for (const QString &name : {QStringLiteral("run.sh"), QStringLiteral("app.desktop"), QStringLiteral("계획서.txt")}) {
        const Note card = add(documents + u'/' + name, true);
        model->openCanvasFile(card.id);
    }
    EXPECT_EQ(revealed, (std::vector<QString>{documents + QStringLiteral("/run.sh"),
                                              documents + QStringLiteral("/app.desktop")}));
    EXPECT_EQ(opened, std::vector<QString>{documents + QStringLiteral("/계획서.txt")});
}

TEST_F(CanvasFilesTest, PreviewOpensImagesAndPDFsOnlyAndNamesTheirProgram)
{
    writeFile(documents + QStringLiteral("/사진.png"), QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    const Note picture = add(documents + QStringLiteral("/사진.png"), true);
    const Note plan = add(documents + QStringLiteral("/계획서.txt"), true);
    EXPECT_TRUE(model->canOpenInPreview(picture.id));
    EXPECT_FALSE(model->canOpenInPreview(plan.id));

    model->openInPreview(plan.id);
    EXPECT_TRUE(opened.empty()) << "a text file does not go to the viewer";
    model->openInPreview(picture.id);
    EXPECT_EQ(opened, std::vector<QString>{documents + QStringLiteral("/사진.png")});

    QString asked;
    model->canvasServices.defaultApplicationID = [&](const QString &mimeType) {
        asked = mimeType;
        return std::optional<QString>(QStringLiteral("viewer.desktop"));
    };
    EXPECT_EQ(model->fileOpenerName(picture.id), std::nullopt) << "no such desktop entry";
    EXPECT_EQ(asked, QStringLiteral("image/png"));
}

TEST(DesktopEntryName, TheKoreanNameWinsOverThePlainOne)
{
    QTemporaryDir folder;
    const auto entry = [&](const QString &name, const QByteArray &text) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    entry(QStringLiteral("a.desktop"), "[Desktop Entry]\nName=Image Viewer\nName[ko]=이미지 보기\n[Desktop Action x]\nName=Other\n");
    entry(QStringLiteral("b.desktop"), "[Desktop Action x]\nName=Other\n[Desktop Entry]\nName=Document Viewer\n");
    const QStringList folders{folder.path()};
    EXPECT_EQ(AppModelCanvasOperations::desktopEntryName(QStringLiteral("a.desktop"), folders), QStringLiteral("이미지 보기"));
    EXPECT_EQ(AppModelCanvasOperations::desktopEntryName(QStringLiteral("b.desktop"), folders), QStringLiteral("Document Viewer"));
    EXPECT_EQ(AppModelCanvasOperations::desktopEntryName(QStringLiteral("../a.desktop"), folders), std::nullopt);
    EXPECT_EQ(AppModelCanvasOperations::desktopEntryName(QStringLiteral("c.desktop"), folders), std::nullopt);
}
