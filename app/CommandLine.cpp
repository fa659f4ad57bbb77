#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>

#include "platform/runtime/AppInfo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char kHelp[] =
    "使い方: veltano [Qt のオプション]\n"
    "Usage: veltano [Qt options]\n"
    "\n"
    "割られる数を割る数で割り、商と余りを 3...1 のように示す電卓です。\n"
    "A calculator that divides without dividing and shows quotient and remainder as 3...1.\n"
    "\n"
    "  -h, --help               this text\n"
    "  --version                the version\n"
    "\n"
    "Qt's options, among them:\n"
    "  -platform NAME[:OPTIONS] the window system plug-in (xcb, wayland, offscreen)\n"
    "  -display DISPLAY         the X display to show on\n"
    "  -style NAME              the widget style (Fusion, Windows)\n"
    "  -reverse                 right-to-left layout\n"
    "  -qwindowgeometry GEOMETRY, -qwindowtitle TITLE, -platformtheme NAME\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 when the program cannot start or is ended\n"
    "after an error, 2 for a command line it does not take. See veltano(1).\n";

bool Is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

}  // namespace

std::optional<int> AnswerInformationRequest(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (Is(argv[i], "--version")) {
      const runtime::AppInfo& app = runtime::App();
      std::printf("%s %d.%d.%d\n", QString::fromStdU16String(app.Title).toUtf8().constData(),
                  app.Major, app.Minor, app.Revision);
      return 0;
    }
    if (Is(argv[i], "--help") || Is(argv[i], "-h")) {
      std::fputs(kHelp, stdout);
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<QString> RefusalOf(const QStringList& arguments) {
  if (arguments.size() <= 1) {
    return std::nullopt;
  }
  const QString& first = arguments.at(1);
  const QString what = first.startsWith(u'-')
                           ? u"unknown option %1"_s.arg(first)
                           : u"it takes no arguments, but was given \"%1\""_s.arg(first);
  return u"veltano: %1 (veltano --help lists what it takes)"_s.arg(what);
}
