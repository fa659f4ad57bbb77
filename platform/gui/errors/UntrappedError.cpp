// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/errors/UntrappedError.h"

#include <QString>

#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/services/ProcessTerminator.h"
#include "platform/gui/services/QtText.h"
#include "platform/runtime/ErrorTrap.h"

using namespace Qt::StringLiterals;

namespace gui {

runtime::ErrorInfo CaptureUntrapped() noexcept {
  try {
    return runtime::CaptureCurrentException(u"");
  } catch (...) {
    // Not even the record could be made (no memory): report the bare number.
    runtime::ErrorInfo info;
    info.Number = runtime::ErrorNumber::OutOfMemory;
    return info;
  }
}

void ReportUntrappedError(const runtime::ErrorInfo& error) {
  try {
    runtime::Err() = error;
    MsgBox(u"実行時エラー '%1':\r\n\r\n%2"_s.arg(error.Number).arg(ToQString(error.Description)),
           vbCritical);
  } catch (...) {
    // The box itself failed; ending is all that is left.
  }
  End(1);
}

}  // namespace gui
