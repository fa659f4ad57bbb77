// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Refused by the build: the operating-system layer may not call up into the shared routines.
#include "modules/basLib.h"
