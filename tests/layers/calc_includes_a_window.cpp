// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Refused by the build: the remainder search may not know about windows.
#include "forms/frmMain.h"
