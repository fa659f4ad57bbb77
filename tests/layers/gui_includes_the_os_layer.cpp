// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Refused by the build: the GUI services and the operating-system services are neighbours.
#include "platform/os/Registry.h"
