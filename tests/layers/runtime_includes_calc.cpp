// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Refused by the build: the runtime is the bottom layer.
#include "calc/DivisionOutcome.h"
