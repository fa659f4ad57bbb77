// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// Qt on Linux depends on characters in UTF-8: where the locale's are not, Qt 6.8 switches
// LC_CTYPE to UTF-8 itself and says so on stderr ("Detected locale "C" with character
// encoding "ANSI_X3.4-1968", which is not UTF-8 ..."), and Qt 6.4 goes on in ASCII. Where the
// user chose no locale for characters, Veltano gives Qt C.UTF-8 before Qt reads the
// environment, and leaves the user's numbers and messages as they were.

// The variable to set, and its value, for what the environment names (each null or empty when
// unset): nothing where LC_ALL, LC_CTYPE or LANG, the first set, names a locale other than C;
// LC_CTYPE=C.UTF-8 where none is set or the one that counts is LC_CTYPE's or LANG's "C" or
// "POSIX"; LC_ALL=C.UTF-8 for LC_ALL=C, as LC_ALL outranks LC_CTYPE (C.UTF-8 writes numbers
// and messages as C does).
struct EnvironmentSetting {
  const char* Name;
  const char* Value;
};
std::optional<EnvironmentSetting> Utf8CharactersSetting(const char* lcAll, const char* lcCtype,
                                                        const char* lang);

// Applies Utf8CharactersSetting to this process's environment, where the C library has
// C.UTF-8. Before the application object is made.
void UseUtf8Characters();
