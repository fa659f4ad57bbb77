// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gui {

// The name the report gives the runtime the error came from.
inline constexpr char16_t kRuntimeName[] = u"Veltano";

// Shows the current runtime error in full, with the date and time, and asks whether to end the
// program: Yes ends it (exit code 1), No returns to the caller. It sits beside the message box,
// the error record, the clock and End that it is made of, so that every window's error trap
// reaches it directly.
void ShowErrorReport();

}  // namespace gui
