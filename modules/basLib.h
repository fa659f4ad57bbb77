#pragma once

#include <QPixmap>
#include <QString>

// The shared routines of the application.
namespace basLib {

// The name the unexpected-error report gives the runtime the error came from.
inline constexpr char16_t kRuntimeName[] = u"Veltano";

// Shows the current runtime error in full and asks whether to end the program: Yes ends it
// (exit code 1), No returns to the caller.
void ShowErrorReport();

}  // namespace basLib
