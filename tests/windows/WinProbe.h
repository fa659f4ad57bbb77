// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// What the Windows probes share, run inside Wine's virtual desktop: windows found by their
// titles, keys pressed as a keyboard presses them, the texts of a window's elements read
// through UI Automation as a screen reader reads them, the screen saved, a file's version
// information read as Windows' Properties dialog reads it. Each wait has a deadline and says
// what it waited for when that passes.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace win_probe {

// A visible top-level window whose title is exactly this one, or nullptr: FindWindow would
// also take other windows whose titles differ only in case. NSIS's pages add a blank to the
// title, which does not count.
HWND FindShown(const wchar_t* title);
HWND WaitForWindow(const wchar_t* title, DWORD timeoutMs = 10000);
bool WaitUntilGone(const wchar_t* title, DWORD timeoutMs = 5000);

// Brings WINDOW to the front and waits until it is the foreground window and its thread's
// keyboard focus is on it or one of its controls, where the keys go; false (and a line saying
// so) when it is not within the time.
bool WaitForForeground(HWND window, DWORD timeoutMs = 5000);

// A key pressed and let go through SendInput, with Alt held around it when asked. Keys reach
// the focus's queue in the order they were pressed, so a caller waits only for what they
// bring about (a text shown, a window).
void Key(WORD key, bool alt = false);
// ASCII digits and capitals, one key each.
void Type(const char* keys);

// The names of WINDOW's text elements (labels), as a UI Automation client in another process
// reads them; empty when UI Automation gives none.
std::vector<std::wstring> Texts(HWND window);
// Waits until one of WINDOW's text elements is named TEXT; false (and a line with what the
// window's texts were) when none is within the time.
bool WaitForText(HWND window, const std::wstring& text, DWORD timeoutMs = 5000);

// The whole virtual desktop as a 24-bit BMP, DIRECTORY\NAME.bmp, once two readings of the
// screen agree (a second at most); nothing when DIRECTORY is empty.
void Screenshot(const std::wstring& directory, const wchar_t* name);

// A text of the file's version information (ProductName, FileVersion, ...) in its first
// translation, as Windows shows it under Properties → Details; empty when it has none.
std::wstring VersionString(const std::wstring& file, const wchar_t* name);

// A text as UTF-8, for printing.
std::string Utf8(const std::wstring& text);

}  // namespace win_probe
