// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/ErrorInfo.h"

namespace runtime {

// Maps error numbers to fixed Japanese texts, with a general text for unlisted numbers including
// 0, and keeps one shared error record.
std::u16string ErrorDescription(std::int32_t number) {
  switch (number) {
    case ErrorNumber::Overflow:
      return u"オーバーフローしました。";
    case ErrorNumber::OutOfMemory:
      return u"メモリが不足しています。";
    case ErrorNumber::TypeMismatch:
      return u"型が一致しません。";
    case ErrorNumber::ResourceNotFound:
      return u"指定されたリソースが見つかりません。";
    case ErrorNumber::FileNotFound:
      return u"ファイルが見つかりません。";
    case ErrorNumber::Internal:
      return u"内部エラーです。";
    default:
      return u"アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

// Callers get a reference to the same object, so a change lasts until the next write.
ErrorInfo& Err() {
  static ErrorInfo current;
  return current;
}

}  // namespace runtime
