#pragma once

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Store/NoteStore.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/AppModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vossel::testing {

// The model is a main-thread Qt object: one application object for the test program.
class QtApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "vossel";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

// Runs queued invocations and zero-length timers.
inline void processEvents(int milliseconds = 0)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QUuid idNumber(int n)
{
    return *parseUUID(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline Note memo(int n, const QUuid &canvasID = MemoCanvas::defaultID(), double createdAt = 1'700'000'000,
                 const QString &body = QString())
{
    Note note;
    note.id = idNumber(n);
    note.title = QStringLiteral("memo %1").arg(n);
    note.body = body;
    note.createdAt = Date{createdAt};
    note.updatedAt = Date{createdAt};
    note.canvasID = canvasID;
    return note;
}

// A goal controller that records what the model asks of it.
class RecordingGoalController : public GoalController
{
public:
    using GoalController::GoalController;
    void reload(NoteStore &store) override
    {
        ++reloads;
        if (onReload)
            onReload(store);
    }
    int reloads = 0;
    std::function<void(NoteStore &)> onReload;
};

// Each test gets its own data folder, home folder and in-memory preferences; the real
// home and preferences are never read.
class AppModelTest : public ::testing::Test
{
public:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString dataFolder() const { return root.filePath(QStringLiteral("library")); }
    QString homeFolder() const { return root.filePath(QStringLiteral("home")); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/wembi.sqlite"); }

    // The data folder named by the environment, as tests and previews run the program.
    AppModelParameters parameters(Environment environment = {})
    {
        if (environment.empty())
            environment = {{QStringLiteral("VOSSEL_DATA_DIR"), dataFolder()}};
        auto p = AppModelParameters::isolated(preferences, std::move(environment), homeFolder());
        p.makeGoalController = [this](std::shared_ptr<UserDefaults> defaults, const QString &path) {
            auto controller = std::make_unique<RecordingGoalController>(std::move(defaults), path);
            goalController = controller.get();
            if (onGoalReload)
                controller->onReload = onGoalReload;
            return controller;
        };
        return p;
    }

    std::unique_ptr<AppModel> makeModel() { return std::make_unique<AppModel>(parameters()); }
    std::unique_ptr<AppModel> makeModel(AppModelParameters p) { return std::make_unique<AppModel>(std::move(p)); }

    // Writes a library before the model opens it.
    void seed(const std::function<void(NoteStore &)> &write)
    {
        QDir().mkpath(dataFolder());
        NoteStore store(databasePath(), 0, true);
        write(store);
    }

    QTemporaryDir root;
    std::shared_ptr<InMemoryUserDefaults> preferences = std::make_shared<InMemoryUserDefaults>();
    RecordingGoalController *goalController = nullptr;
    std::function<void(NoteStore &)> onGoalReload;
};

} // namespace vossel::testing
