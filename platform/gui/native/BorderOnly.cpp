// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/native/BorderOnly.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#endif

using namespace Qt::StringLiterals;

namespace gui {
namespace {

#ifdef _WIN32

// Strips a top-level window down to a thin untitled border by going past Qt to the window system.
// SetBorderOnly picks by platform name at run time, while the build decides which
// SetNativeBorderOnly exists: one edits the Win32 window style, the other writes X11 properties.
// Both call winId(), which creates the native window if there is none yet.
void SetNativeBorderOnly(QWidget& window) {
  const auto handle = reinterpret_cast<HWND>(window.winId());
  // WS_BORDER alone is the one-pixel frame; WS_CAPTION would add the caption bar.
  LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
  // WS_CAPTION includes the WS_BORDER bit, so this also clears the border; the OR that sets it has
  // to come afterwards.
  style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX |
                                  WS_MAXIMIZEBOX);
  style |= WS_POPUP | WS_BORDER;
  SetWindowLongPtrW(handle, GWL_STYLE, style);
  SetWindowTextW(handle, L"");
  // Windows keeps using the old frame measurements until SWP_FRAMECHANGED makes it recalculate
  // them; the zero position and size are ignored because of the NOMOVE and NOSIZE flags.
  SetWindowPos(handle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Qt placed the old, thicker frame around the client area; place the new one.
  window.setGeometry(window.geometry());
}

#else

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  // Waits for the server's answer. The caller owns the reply and releases it with free, which also
  // accepts the null of a failed request.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

void SetNativeBorderOnly(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The Motif hints every X window manager reads: decorations given, and only the border.
  struct {
    std::uint32_t Flags = 2;  // MWM_HINTS_DECORATIONS
    std::uint32_t Functions = 0;
    std::uint32_t Decorations = 2;  // MWM_DECOR_BORDER
    std::int32_t InputMode = 0;
    std::uint32_t Status = 0;
  } hints;
  const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
  // Format 32 with 5 items matches the five 32-bit fields of the struct, so their order and width
  // must stay.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, &hints);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      0, "");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING"), 8, 0, "");
  xcb_flush(connection);
}

#endif

}  // namespace

void SetBorderOnly(QWidget& window) {
  const QString platform = QGuiApplication::platformName();
  if (platform == u"windows"_s || platform == u"xcb"_s) {
    SetNativeBorderOnly(window);
  }
}

}  // namespace gui
