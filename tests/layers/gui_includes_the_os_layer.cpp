// Refused by the build: the GUI services and the operating-system services are neighbours.
#include "platform/os/Registry.h"
