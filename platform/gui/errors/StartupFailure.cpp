// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/errors/StartupFailure.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace Qt::StringLiterals;

namespace gui {
namespace {

// What Qt says when it has no screen for the first window, and aborts.
const QString kNoScreens = u"Cannot create window: no screens available"_s;

struct HeldMessage {
  StartupMessage Said;
  QByteArray File;
  int Line;
  QByteArray Function;
  QByteArray Category;
};

// What Qt has said during the start. Qt logs from whichever thread runs into something (the
// xcb plug-in has an event thread of its own), so the messages are held under a lock; once the
// start is over, a message that still reaches the handler goes on to the one before it.
struct Holding {
  std::mutex Lock;
  QList<HeldMessage> Messages;
  bool Active = false;
  QtMessageHandler Previous = nullptr;
  // The -platform value of the command line, read before Qt takes it out of argv.
  QByteArray PlatformArgument;
};

Holding& Hold() {
  static Holding holding;
  return holding;
}

void Pass(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context,
          const QString& message) {
  if (handler != nullptr) {
    handler(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}

// The first message that matches a pattern: the message, trimmed, and what the pattern's first
// group caught; both empty when no message matches.
struct Found {
  QString Message;
  QString Caught;
};

Found Find(const QList<StartupMessage>& said, const QString& pattern) {
  const QRegularExpression expression(pattern);
  for (const StartupMessage& message : said) {
    const QRegularExpressionMatch match = expression.match(message.Text);
    if (match.hasMatch()) {
      return {message.Text.trimmed(), match.captured(1)};
    }
  }
  return {};
}

// Qt's warnings and errors, each trimmed and followed by "; ": its debugging and information
// lines are no word to the user.
QString Warnings(const QList<StartupMessage>& said) {
  QString warnings;
  for (const StartupMessage& message : said) {
    // Where the locale is not UTF-8 (no LANG at all, as in many containers) Qt says so and
    // takes C.UTF-8 itself; that is no cause of a start that failed.
    if (message.Text.startsWith(u"Detected locale \""_s)) {
      continue;
    }
    if (message.Type != QtDebugMsg && message.Type != QtInfoMsg) {
      warnings += message.Text.trimmed() + u"; "_s;
    }
  }
  return warnings;
}

// Qt reads the plug-in list as Latin-1 and lowers the case of each name before it names it,
// so a name written in UTF-8 comes back garbled: "ｸｽ" as "ï½¸ï½½", "é" as "ã©" (its first byte
// read as "Ã" and lowered), which no decoding undoes. The name as written is the one of the
// list asked for that Qt's reading turns into Qt's name.
QString AsWritten(const QString& named, const QByteArray& asked) {
  for (const QByteArray& entry : asked.split(';')) {
    const QByteArray name = entry.split(':').front();
    if (QString::fromLatin1(name).toLower() == named) {
      return QString::fromLocal8Bit(name);
    }
  }
  return named;
}

QString Lines(const QString& japanese, const QString& english) {
  return u"veltano: "_s + japanese + u"\nveltano: "_s + english + u'\n';
}

[[noreturn]] void EndWith(const QString& fatal) {
  QList<StartupMessage> said;
  QByteArray asked;
  {
    const std::lock_guard<std::mutex> lock(Hold().Lock);
    for (const HeldMessage& held : Hold().Messages) {
      said << held.Said;
    }
    asked = Hold().PlatformArgument;
  }
  // Qt takes -platform over QT_QPA_PLATFORM.
  if (asked.isNull()) {
    asked = qgetenv("QT_QPA_PLATFORM");
  }
  const QString text = StartupFailureText(said, fatal, qEnvironmentVariable("DISPLAY"),
                                          qEnvironmentVariable("WAYLAND_DISPLAY"), asked);
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    EndWith(message);
  }
  std::unique_lock<std::mutex> lock(Hold().Lock);
  if (!Hold().Active) {
    const QtMessageHandler previous = Hold().Previous;
    lock.unlock();
    Pass(previous, type, context, message);
    return;
  }
  Hold().Messages.append({{type, QString::fromUtf8(context.category), message},
                          context.file,
                          context.line,
                          context.function,
                          context.category});
}

}  // namespace

QString StartupFailureText(const QList<StartupMessage>& said, const QString& fatal,
                           const QString& display, const QString& waylandDisplay,
                           const QByteArray& asked) {
  const QString available =
      QRegularExpression(u"Available platform plugins are: ([^\\n]*?)\\.?\\s*$"_s)
          .match(fatal)
          .captured(1);
  const QString unknown =
      AsWritten(Find(said, u"Could not find the Qt platform plugin \"([^\"]*)\""_s).Caught, asked);
  if (!unknown.isEmpty()) {
    return Lines(u"画面を扱う Qt のプラグイン「%1」がありません。"_s.arg(unknown),
                 u"Qt has no platform plug-in \"%1\" (QT_QPA_PLATFORM or -platform asks for it); "
                 u"available: %2."_s.arg(unknown, available));
  }
  if (fatal == kNoScreens) {
    QString why = Warnings(said);
    why.chop(2);
    return Lines(
        u"表示できる画面がありません。"_s,
        u"Qt's platform plug-in has no screen to show the program on; Qt says: %1"_s.arg(why));
  }
  const QString wayland = Find(said, u"wl_display"_s).Message;
  const QString failedPlugin =
      Find(said, u"Could not load the Qt platform plugin \"([^\"]*)\""_s).Caught;
  if (failedPlugin.startsWith(u"wayland"_s) || !wayland.isEmpty()) {
    const QString socket = waylandDisplay.isEmpty() ? u"wayland-0"_s : waylandDisplay;
    return Lines(u"Wayland の画面 (%1) に接続できません。"_s.arg(socket),
                 u"cannot connect to the Wayland compositor \"%1\"; Qt says: %2"_s.arg(
                     socket, wayland.isEmpty() ? failedPlugin : wayland));
  }
  // Qt names the display it tried, or none when DISPLAY is not set.
  const Found xcb = Find(said, u"could not connect to display ?(\\S*)"_s);
  if (!xcb.Message.isEmpty() && !xcb.Caught.isEmpty()) {
    return Lines(u"画面 %1 に接続できません。"_s.arg(xcb.Caught),
                 u"cannot connect to the X display %1; Qt says: %2"_s.arg(xcb.Caught, xcb.Message));
  }
  if (!xcb.Message.isEmpty() && display.isEmpty() && waylandDisplay.isEmpty()) {
    return Lines(u"画面に接続できません。デスクトップのセッションから起動してください。"_s,
                 u"cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it "
                 u"from a desktop session."_s);
  }
  // Anything else Qt reports: its own words, first the plug-in's.
  const QString plugin =
      failedPlugin.isEmpty() ? QString() : u"plug-in \"%1\": "_s.arg(failedPlugin);
  return Lines(u"画面を扱う Qt のプラグインを起動できません。"_s,
               u"Qt cannot start its platform plug-in: %1"_s.arg(
                   plugin + Warnings(said) + fatal.section(u'\n', 0, 0).trimmed()));
}

StartupFailureExit::StartupFailureExit(int argc, char** argv) {
  // As Qt reads it: the last -platform (or --platform) and the argument after it.
  QByteArray platformArgument;
  for (int i = 1; i + 1 < argc; ++i) {
    if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) {
      platformArgument = QByteArray(argv[++i]);
    }
  }
  {
    const std::lock_guard<std::mutex> lock(Hold().Lock);
    Hold().Messages.clear();
    Hold().Active = true;
    Hold().PlatformArgument = platformArgument;
  }
  previous_ = qInstallMessageHandler(WhileStarting);
  const std::lock_guard<std::mutex> lock(Hold().Lock);
  Hold().Previous = previous_;
}

StartupFailureExit::~StartupFailureExit() {
  // A platform plug-in that finds no screen (linuxfb without a frame buffer) lets the
  // application object be made, and Qt would abort at the first window.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
      QGuiApplication::screens().isEmpty()) {
    EndWith(kNoScreens);
  }
  qInstallMessageHandler(previous_);
  QList<HeldMessage> held;
  {
    const std::lock_guard<std::mutex> lock(Hold().Lock);
    Hold().Active = false;
    held.swap(Hold().Messages);
  }
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(message.File.constData(), message.Line,
                                     message.Function.constData(), message.Category.constData());
    Pass(previous_, message.Said.Type, context, message.Said.Text);
  }
}

}  // namespace gui
