// The layers paint with fonts and the ghost is a window: one QApplication for the program.
#include "theme/tests/QtTestApplication.h"
