// Refused by the build: the remainder search may not know about windows.
#include "forms/frmMain.h"
