#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Card sizes are measured with fonts: the program needs a GUI application object.
class GuiApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "vossel";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace

// Registered before main runs the tests.
static ::testing::Environment *const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);
