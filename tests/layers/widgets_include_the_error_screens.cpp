// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Refused by the build: the GUI layer's rooms see only the rooms they link, and the controls
// know nothing of the error screens.
#include "platform/gui/errors/ShowErrorReport.h"
