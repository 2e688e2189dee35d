#include "vossel/tests/App/AppModelFixture.h"

// Registered before main runs the tests.
static ::testing::Environment *const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new vossel::testing::QtApplicationEnvironment);
