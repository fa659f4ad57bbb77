// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// What the Windows probes share, run inside Wine's virtual desktop: windows found by their
// titles, keys pressed as a keyboard presses them, the screen saved, a file's version
// information read as Windows' Properties dialog reads it.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace win_probe {

// A visible top-level window whose title is exactly this one, or nullptr: FindWindow would
// also take other windows whose titles differ only in case. NSIS's pages add a blank to the
// title, which does not count.
HWND FindShown(const wchar_t* title);
HWND WaitForWindow(const wchar_t* title, DWORD timeoutMs = 10000);
bool WaitUntilGone(const wchar_t* title, DWORD timeoutMs = 5000);

// A key pressed and let go through SendInput, with Alt held around it when asked.
void Key(WORD key, bool alt = false);
// ASCII digits and capitals, one key each.
void Type(const char* keys);

// The whole virtual desktop as a 24-bit BMP, DIRECTORY\NAME.bmp; nothing when DIRECTORY is
// empty.
void Screenshot(const std::wstring& directory, const wchar_t* name);

// A text of the file's version information (ProductName, FileVersion, ...) in its first
// translation, as Windows shows it under Properties → Details; empty when it has none.
std::wstring VersionString(const std::wstring& file, const wchar_t* name);

// A text as UTF-8, for printing.
std::string Utf8(const std::wstring& text);

}  // namespace win_probe
