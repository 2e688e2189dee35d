// Widgets and the clipboard need a QApplication: the shared one for test programs.
#include "theme/tests/QtTestApplication.h"
