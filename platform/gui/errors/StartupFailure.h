// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace gui {

// What Qt said while the application object was being made.
struct StartupMessage {
  QtMsgType Type = QtDebugMsg;
  QString Category;
  QString Text;
};

// What the program says when Qt cannot start its platform plug-in, in Japanese and in English,
// one line each: the real cause as Qt reported it (an unknown plug-in, with those that are
// installed; a plug-in that finds no screen; a Wayland compositor or an X display that does
// not answer), or that there is no display at all. Fatal is Qt's last word, the message it
// would abort with; display and waylandDisplay are the program's DISPLAY and WAYLAND_DISPLAY;
// asked is the plug-in list Qt was given (-platform's value, else QT_QPA_PLATFORM) in the bytes
// the user wrote, so that a plug-in is named as it was written.
QString StartupFailureText(const QList<StartupMessage>& said, const QString& fatal,
                           const QString& display, const QString& waylandDisplay,
                           const QByteArray& asked = {});

// While it lives (around the making of the application object), a start that Qt cannot carry
// out ends with StartupFailureText on standard error and exit code 1, instead of Qt's abort
// (exit code 134) with its advice to reinstall; so does, as it goes, an application object
// that has no screen. Qt's own messages of the attempt, from any thread, are passed on only if
// the start succeeds. Argc and argv are those the application object is given.
class StartupFailureExit {
 public:
  explicit StartupFailureExit(int argc = 0, char** argv = nullptr);
  ~StartupFailureExit();
  StartupFailureExit(const StartupFailureExit&) = delete;
  StartupFailureExit& operator=(const StartupFailureExit&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace gui
