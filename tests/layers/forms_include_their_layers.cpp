// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Built like the refused ones, from the forms layer, including what that layer may include: it
// shows that the refusals come from the layering and not from the way the probes are built.
#include "calc/DivideWithRemainder.h"
#include "forms/frmMain.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/os/Registry.h"
#include "platform/runtime/AppInfo.h"
