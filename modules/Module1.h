// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

class frmMain;

// The start of the program.
namespace Module1 {

// Shows the calculator. Returns once it is on screen; the event loop runs from there.
void Main();

// Loads the calculator hidden, with its version button connected to the version-information
// dialog. The window system owns it from here; closing it ends the process.
frmMain* LoadMainForm();

}  // namespace Module1
