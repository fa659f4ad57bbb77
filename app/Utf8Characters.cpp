// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "app/Utf8Characters.h"

#ifndef _WIN32
#include <locale.h>
#endif

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kUtf8[] = "C.UTF-8";

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::optional<EnvironmentSetting> Utf8CharactersSetting(const char* lcAll, const char* lcCtype,
                                                        const char* lang) {
  // setlocale()'s order for the characters: LC_ALL, then LC_CTYPE, then LANG; an empty one is
  // not set.
  const char* counts = IsSet(lcAll) ? lcAll : IsSet(lcCtype) ? lcCtype : IsSet(lang) ? lang : "C";
  if (std::strcmp(counts, "C") != 0 && std::strcmp(counts, "POSIX") != 0) {
    return std::nullopt;
  }
  return EnvironmentSetting{counts == lcAll ? "LC_ALL" : "LC_CTYPE", kUtf8};
}

void UseUtf8Characters() {
#ifndef _WIN32
  const std::optional<EnvironmentSetting> setting =
      Utf8CharactersSetting(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  if (!setting) {
    return;
  }
  // A C library without C.UTF-8 would fail the whole setlocale(LC_ALL, "") Qt makes.
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, kUtf8, static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) {
    return;
  }
  freelocale(utf8);
  setenv(setting->Name, setting->Value, 1);
#endif
}
