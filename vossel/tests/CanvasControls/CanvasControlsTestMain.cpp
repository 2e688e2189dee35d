// The widgets need one QApplication for the test program.
#include "theme/tests/QtTestApplication.h"
