#include "vossel/tests/Shell/ShellFixture.h"

static ::testing::Environment *const widgetEnvironment =
    ::testing::AddGlobalTestEnvironment(new vossel::testing::WidgetApplicationEnvironment);
