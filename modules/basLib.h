#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/AppInfo.h"

// The shared routines of the application.
namespace basLib {

// The name the unexpected-error report gives the runtime the error came from.
inline constexpr char16_t kRuntimeName[] = u"Veltano";

// Records the help file beside the executable in AppInfo.HelpFile: Path, a separator unless
// Path already ends in one, ExeName, ".hlp". Nothing opens it.
void SetHelpFile();

// The help file's name for an executable directory and name.
std::u16string HelpFilePath(std::u16string_view path, std::u16string_view exeName,
                            char16_t separator = runtime::kPathSeparator);

// Puts up the splash with title, version and copyright and lets it paint. A non-zero
// loadingMax shows the empty progress bar; a non-zero titleFontSize sets the title's size.
void ShowSplash(std::int16_t loadingMax, std::int16_t titleFontSize);

// Takes the splash down.
void CloseSplash();

// Fills the version-information dialog and shows it modally over the calculator; returns when
// it has been closed. The picture is accepted and not used. An empty description shows the
// product description.
void ShowVersionInfo(const QString& createDate, const QString& updateDate,
                     const QString& versionUpSummary, const QPixmap& picture,
                     const QString& description);

// Shows the current runtime error in full and asks whether to end the program: Yes ends it
// (exit code 1), No returns to the caller.
void ShowErrorReport();

}  // namespace basLib
