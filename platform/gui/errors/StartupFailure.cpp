#include "platform/gui/errors/StartupFailure.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace gui {
namespace {

struct Held {
  StartupMessage Said;
  QByteArray File;
  int Line;
  QByteArray Function;
  QByteArray Category;
};

QList<Held>& HeldMessages() {
  static QList<Held> held;
  return held;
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

QString Lines(const QString& japanese, const QString& english) {
  return u"veltano: "_s + japanese + u"\nveltano: "_s + english + u'\n';
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    HeldMessages().append({{type, QString::fromUtf8(context.category), message},
                           context.file,
                           context.line,
                           context.function,
                           context.category});
    return;
  }
  QList<StartupMessage> said;
  for (const Held& held : HeldMessages()) {
    said << held.Said;
  }
  const QString text = StartupFailureText(said, message, qEnvironmentVariable("DISPLAY"),
                                          qEnvironmentVariable("WAYLAND_DISPLAY"));
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

QString StartupFailureText(const QList<StartupMessage>& said, const QString& fatal,
                           const QString& display, const QString& waylandDisplay) {
  const QString available =
      QRegularExpression(u"Available platform plugins are: ([^\\n]*?)\\.?\\s*$"_s)
          .match(fatal)
          .captured(1);
  const QString unknown =
      Find(said, u"Could not find the Qt platform plugin \"([^\"]*)\""_s).Caught;
  if (!unknown.isEmpty()) {
    return Lines(u"画面を扱う Qt のプラグイン「%1」がありません。"_s.arg(unknown),
                 u"Qt has no platform plug-in \"%1\" (QT_QPA_PLATFORM or -platform asks for it); "
                 u"available: %2."_s.arg(unknown, available));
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
  QString why = failedPlugin.isEmpty() ? QString() : u"plug-in \"%1\": "_s.arg(failedPlugin);
  for (const StartupMessage& message : said) {
    if (message.Type != QtDebugMsg && message.Type != QtInfoMsg) {
      why += message.Text.trimmed() + u"; "_s;
    }
  }
  why += fatal.section(u'\n', 0, 0).trimmed();
  return Lines(u"画面を扱う Qt のプラグインを起動できません。"_s,
               u"Qt cannot start its platform plug-in: %1"_s.arg(why));
}

StartupFailureExit::StartupFailureExit() : previous_(qInstallMessageHandler(WhileStarting)) {
  HeldMessages().clear();
}

StartupFailureExit::~StartupFailureExit() {
  qInstallMessageHandler(previous_);
  for (const Held& held : HeldMessages()) {
    const QMessageLogContext context(held.File.constData(), held.Line, held.Function.constData(),
                                     held.Category.constData());
    if (previous_ != nullptr) {
      previous_(held.Said.Type, context, held.Said.Text);
    } else {
      qt_message_output(held.Said.Type, context, held.Said.Text);
    }
  }
  HeldMessages().clear();
}

}  // namespace gui
