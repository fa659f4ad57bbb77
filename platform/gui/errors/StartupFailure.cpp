#include "platform/gui/errors/NoDisplay.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace gui {
namespace {

struct Held {
  QtMsgType Type;
  QByteArray File;
  int Line;
  QByteArray Function;
  QByteArray Category;
  QString Message;
};

QList<Held>& HeldMessages() {
  static QList<Held> held;
  return held;
}

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    HeldMessages().append(
        {type, context.file, context.line, context.function, context.category, message});
    return;
  }
  // The only fatal error before the application object exists: no window system to show on.
  std::fputs(
      "veltano: 画面に接続できません。デスクトップのセッションから起動してください。\n"
      "veltano: cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY can be used); "
      "start it from a desktop session, or under Xvfb with xvfb-run.\n",
      stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

NoDisplayExit::NoDisplayExit() : previous_(qInstallMessageHandler(WhileStarting)) {
  HeldMessages().clear();
}

NoDisplayExit::~NoDisplayExit() {
  qInstallMessageHandler(previous_);
  for (const Held& held : HeldMessages()) {
    const QMessageLogContext context(held.File.constData(), held.Line, held.Function.constData(),
                                     held.Category.constData());
    if (previous_ != nullptr) {
      previous_(held.Type, context, held.Message);
    } else {
      qt_message_output(held.Type, context, held.Message);
    }
  }
  HeldMessages().clear();
}

}  // namespace gui
