#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The views need a widget application; the offscreen platform is set by the test runner.
class WidgetApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "vossel";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};
} // namespace

static ::testing::Environment *const widgetEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);
