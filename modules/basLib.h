// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/errors/ShowErrorReport.h"
#include "platform/runtime/AppInfo.h"

// The shared routines of the application.
namespace basLib {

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

// The unexpected-error report. Its body lives in platform/gui, beside the message box and End it
// is made of, so that the windows below this module call the same routine.
using gui::ShowErrorReport;

}  // namespace basLib
