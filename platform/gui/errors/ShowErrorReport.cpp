// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/errors/ShowErrorReport.h"

#include <string>

#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/services/ProcessTerminator.h"
#include "platform/gui/services/QtText.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/NumberText.h"

using namespace Qt::StringLiterals;

namespace gui {

void ShowErrorReport() {
  // Read once, first of all: nothing below may change what is reported.
  const runtime::ErrorInfo error = runtime::Err();
  // Taken before the box opens, so the report carries the time of the error's report, not of the
  // user's answer.
  const runtime::LocalDateTime now = runtime::Now();

  // A string object rather than the bare array, since + cannot join two literals.
  const std::u16string runtimeName = kRuntimeName;
  const std::u16string lines[] = {
      u"予期しないｴﾗｰが発生しました。できるだけ速くｱﾌﾟﾘｹｰｼｮﾝを終了することを推奨します。",
      u"",
      runtimeName + u"ﾗﾝﾀｲﾑから次のようなｴﾗｰの値が返されました。",
      u"",
      runtimeName + u" ｴﾗｰ番号 : " + runtime::IntegerToText(error.Number),
      runtimeName + u" ｴﾗｰﾒｯｾｰｼﾞ : " + error.Description,
      u"ｴﾗｰ発生元 : " + error.Source,
      u"ﾀﾞｲﾅﾐｯｸ ﾘﾝｸ ﾗｲﾌﾞﾗﾘ ｴﾗｰ ｺｰﾄﾞ : " + runtime::IntegerToText(error.SystemErrorCode),
      u"発生日付時刻 : " + runtime::GeneralDateText(now),
      u"",
      u"ｱﾌﾟﾘｹｰｼｮﾝを今すぐ終了しますか?",
  };
  std::u16string message;
  for (const std::u16string& line : lines) {
    // Compares addresses, not text, because blank lines are equal to each other. The break goes
    // before each line but the first, so 11 lines get 10 breaks and none trails.
    if (&line != &lines[0]) {
      message += u"\r\n";
    }
    message += line;
  }

  // The second button, No, is the default, so a stray Enter keeps the program running.
  const int answer =
      MsgBox(ToQString(message), vbCritical | vbYesNo | vbDefaultButton2, u"ｴﾗｰの通知"_s);
  if (answer == vbYes) {
    End(1);
  }
}

}  // namespace gui
