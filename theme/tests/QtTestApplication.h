#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace vossel::testing {

// One QApplication for the whole test program, made before the first test and destroyed
// after the last, so widgets, fonts and styles work and nothing outlives the program.
class QtApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "vossel-tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

inline ::testing::Environment *const qtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace vossel::testing
