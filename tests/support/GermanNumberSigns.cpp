// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "GermanNumberSigns.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace testing_support {
namespace {

#ifdef _WIN32
// Switches the decimal and thousands signs to German ones. On Windows the constructor must read
// both current strings before it overwrites them, because the destructor writes those back;
// elsewhere it sets LC_ALL for this process.
constexpr wchar_t kInternational[] = L"Control Panel\\International";

QString ReadSetting(const wchar_t* name) {
  wchar_t value[16] = {};
  // The size is in bytes, not characters. The buffer starts zeroed, so a missing setting reads as
  // empty text.
  DWORD size = sizeof value;
  RegGetValueW(HKEY_CURRENT_USER, kInternational, name, RRF_RT_REG_SZ, nullptr, value, &size);
  return QString::fromWCharArray(value);
}

void WriteSetting(const wchar_t* name, const QString& value) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kInternational, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    const std::wstring text = value.toStdWString();
    // The length counts the closing NUL, in bytes: "," is two characters, so 4 bytes are stored.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
}
#endif

}  // namespace

GermanNumberSigns::GermanNumberSigns() {
#ifdef _WIN32
  decimal_ = ReadSetting(L"sDecimal");
  thousands_ = ReadSetting(L"sThousand");
  WriteSetting(L"sDecimal", u","_s);
  WriteSetting(L"sThousand", u"."_s);
#else
  qputenv("LC_ALL", "de_DE.UTF-8");
#endif
}

GermanNumberSigns::~GermanNumberSigns() {
#ifdef _WIN32
  WriteSetting(L"sDecimal", decimal_);
  WriteSetting(L"sThousand", thousands_);
#endif
}

}  // namespace testing_support
