#include "vossel/Shell/StickyWindowCoordinator.h"
#include "vossel/Shell/LibraryWindow.h"
#include "vossel/Shell/VosselApp.h"
#include "vossel/tests/Shell/ShellFixture.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace vossel;
using namespace vossel::testing;

namespace {

// A preferences file that exists but whose read fails as the reader says.
struct PreferencesFile
{
    explicit PreferencesFile(std::optional<QString> failure)
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        file.write(R"({"format":"vossel.defaults.v1","values":{}})");
        file.close();
        defaults = std::make_shared<FileUserDefaults>(path(), [failure](const QString &p, QString *error) {
            if (failure) {
                *error = *failure;
                return std::optional<QByteArray>();
            }
            return FileUserDefaults::readFile(p, error);
        });
    }
    QString path() const { return folder.filePath(QStringLiteral("preferences.json")); }

    QTemporaryDir folder;
    std::shared_ptr<FileUserDefaults> defaults;
};

QMessageBox *alertOf(VosselApp &app)
{
    return app.libraryWindow().findChild<QMessageBox *>(QStringLiteral("preferences-unreadable"));
}

} // namespace

TEST(PreferencesReadError, TheUserIsToldOnceAtStartWithTheReason)
{
    PreferencesFile file(QStringLiteral("Permission denied"));
    ASSERT_TRUE(file.defaults->readError());
    FakeModel model;
    model.hooks.preferences = [&] { return std::shared_ptr<UserDefaults>(file.defaults); };
    StickyWindowCoordinator coordinator(StickyWindowCoordinator::PresentationMode::offscreen);
    VosselApp app(nullptr, model.hooks, {}, {}, coordinator);
    app.start();

    QMessageBox *alert = alertOf(app);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->icon(), QMessageBox::Warning);
    EXPECT_EQ(alert->text(), QStringLiteral("설정 파일을 읽지 못했어요."));
    EXPECT_TRUE(alert->informativeText().startsWith(VosselApp::preferencesReadErrorInformation));
    EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("Permission denied")));
    EXPECT_TRUE(alert->informativeText().contains(file.path()));

    // Opening the library window again later shows nothing new.
    alert->done(QMessageBox::Ok);
    delete alert;
    app.openLibraryWindow();
    EXPECT_FALSE(alertOf(app));
}

TEST(PreferencesReadError, NoAlertWhenThePreferencesReadOrLiveInMemory)
{
    PreferencesFile readable(std::nullopt);
    ASSERT_FALSE(readable.defaults->readError());
    for (const std::shared_ptr<UserDefaults> &defaults :
         {std::shared_ptr<UserDefaults>(readable.defaults), std::shared_ptr<UserDefaults>(std::make_shared<InMemoryUserDefaults>())}) {
        FakeModel model;
        model.hooks.preferences = [&] { return defaults; };
        StickyWindowCoordinator coordinator(StickyWindowCoordinator::PresentationMode::offscreen);
        VosselApp app(nullptr, model.hooks, {}, {}, coordinator);
        app.start();
        EXPECT_FALSE(alertOf(app));
    }
}
