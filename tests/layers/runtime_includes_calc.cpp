// Refused by the build: the runtime is the bottom layer.
#include "calc/DivisionOutcome.h"
