/*
 * Chooses the message box for a failed calculation from the two input texts and the error number.
 */
#include "forms/InputErrorBox.h"

#include "platform/runtime/ErrorInfo.h"

InputErrorBox InputErrorBoxFor(const QString& dividendText, const QString& divisorText,
                               std::int32_t errorNumber) {
  // Both boxes empty gives ｴﾗｰ1; errorNumber is not looked at until both hold text.
  if (divisorText.isEmpty()) {
    return {u"ｴﾗｰ1"_qs, u"割る数を入力してください。"_qs};
  }
  if (dividendText.isEmpty()) {
    return {u"ｴﾗｰ2"_qs, u"割られる数を入力してください。"_qs};
  }
  if (errorNumber == runtime::ErrorNumber::TypeMismatch) {
    return {u"ｴﾗｰ3"_qs, u"数値を入力してください。"_qs};
  }
  if (errorNumber == runtime::ErrorNumber::Overflow) {
    return {u"ｴﾗｰ4"_qs, u"計算できません。"_qs};
  }
  return {u"ｴﾗｰ5"_qs, u"予期しないｴﾗｰが発生しました。[OK]でｴﾗｰの内容を表示します。"_qs, true};
}
