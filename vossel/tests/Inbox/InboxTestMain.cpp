#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Widgets and the clipboard need a QApplication: one for the test program, offscreen.
class InboxApplicationEnvironment : public ::testing::Environment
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

::testing::Environment *const inboxEnvironment =
    ::testing::AddGlobalTestEnvironment(new InboxApplicationEnvironment);

} // namespace
