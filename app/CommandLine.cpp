// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <cerrno>
#include <cstring>

#include "platform/runtime/AppInfo.h"

using namespace Qt::StringLiterals;

namespace {

// Turns the program's arguments into a CommandLine and answers the ones that end the program
// without starting it. ReadCommandLine walks the list once and sorts options with two lookups,
// WindowOptionNamed and QtOptionNamed: the calculator's caption and place go to MainWindow, Qt's
// options to QtArguments, and the first argument that fits nowhere returns through Refused.
// AnswerCommandLine then acts on What and gives the exit code. RefusalOf stands apart from both:
// it works on what the application object left of its arguments.
constexpr char kHelp[] =
    "使い方: veltano [Qt のオプション]\n"
    "Usage: veltano [Qt options]\n"
    "\n"
    "割られる数を割る数で割り、商と余りを 3...1 のように示す電卓です。\n"
    "A calculator that divides without dividing and shows quotient and remainder as 3...1.\n"
    "\n"
    "  -h, --help                 this text\n"
    "  --version                  the version\n"
    "\n"
    "Qt's options, among them:\n"
    "  -platform NAME[:OPTIONS]   the window system plug-in (xcb, wayland, offscreen)\n"
    "  -display DISPLAY           the X display to show on\n"
    "  -style NAME                the widget style (Fusion, Windows)\n"
    "  -platformtheme NAME        the desktop's theme plug-in (gtk3, qt6ct)\n"
    "  -qwindowgeometry +X+Y      where the calculator opens (-X-Y: from the right and bottom)\n"
    "  -qwindowtitle TITLE        the calculator's caption\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 when the program cannot start, cannot write\n"
    "its answer or is ended after an error, 2 for a command line it does not take.\n"
    "See veltano(1).\n";

// The options of Qt 6 on Linux (QGuiApplication, QApplication and the xcb plug-in), each taken
// with one dash or two, and whether a value follows. Qt takes them out of the arguments as the
// application object is made; an option Qt does not know would be left for Veltano to refuse.
struct QtOption {
  const char16_t* Name;
  // Decides whether ReadCommandLine consumes the next argument. With a wrong false, the xcb of
  // "-platform xcb" would be refused as a stray argument; with a wrong true, a flag would swallow
  // the option after it.
  bool TakesValue;
};

constexpr QtOption kQtOptions[] = {
    {u"platform", true},      {u"platformpluginpath", true},
    {u"platformtheme", true}, {u"plugin", true},
    {u"display", true},       {u"style", true},
    {u"stylesheet", true},    {u"session", true},
    {u"name", true},          {u"visual", true},
    {u"qwindowicon", true},   {u"icon", true},
    {u"qmljsdebugger", true}, {u"reverse", false},
    {u"widgetcount", false},  {u"testability", false},
    {u"nograb", false},       {u"dograb", false},
    {u"qdebug", false},       {u"qdevel", false},
};

// Qt's options that Veltano applies to the calculator itself; -geometry and -title are their
// X11 names.
enum class WindowOption { Title, Geometry };

// Takes the name without dashes or "=value". None of these four names is in kQtOptions, so they
// are never handed to Qt.
std::optional<WindowOption> WindowOptionNamed(const QString& name) {
  if (name == u"qwindowtitle"_s || name == u"title"_s) {
    return WindowOption::Title;
  }
  if (name == u"qwindowgeometry"_s || name == u"geometry"_s) {
    return WindowOption::Geometry;
  }
  return std::nullopt;
}

// The match is exact and case-sensitive. The pointer goes into the constant table, so it stays
// valid; nullptr means the name is not in it.
const QtOption* QtOptionNamed(const QString& name) {
  for (const QtOption& option : kQtOptions) {
    if (name == QStringView(option.Name)) {
      return &option;
    }
  }
  return nullptr;
}

// Starts from a fresh CommandLine, so options gathered before the bad argument are dropped.
CommandLine Refused(const QString& why) {
  CommandLine line;
  line.What = CommandLine::Action::Refuse;
  line.Refusal = why + u" (veltano --help lists what it takes)"_s;
  return line;
}

// Writes text and makes sure it arrived: a full disk or a closed pipe is an error to report.
bool Written(const char* text, std::FILE* out) {
  // fputs may only fill the buffer, so a full disk can show first at fflush; without the flush the
  // failure would pass unseen.
  return std::fputs(text, out) >= 0 && std::fflush(out) == 0 && std::ferror(out) == 0;
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  CommandLine line;
  if (!arguments.isEmpty()) {
    line.QtArguments.push_back(arguments.front().toStdString());
  }
  // Held back until the loop ends, so that a bad argument further on still wins: "--version
  // --bogus" is refused. Of several such options the first counts.
  std::optional<CommandLine::Action> answer;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == u"--"_s) {
      // The end of the options; what follows would be an argument of the program's own.
      if (i + 1 < arguments.size()) {
        return Refused(u"it takes no arguments, but was given \"%1\""_s.arg(arguments.at(i + 1)));
      }
      break;
    }
    if (argument == u"--version"_s || argument == u"--help"_s || argument == u"-h"_s) {
      if (!answer) {
        answer = argument == u"--version"_s ? CommandLine::Action::ShowVersion
                                            : CommandLine::Action::ShowHelp;
      }
      continue;
    }
    // A lone "-" and an empty argument count as arguments, not options.
    if (!argument.startsWith(u'-') || argument == u"-"_s) {
      return Refused(u"it takes no arguments, but was given \"%1\""_s.arg(argument));
    }
    // -name, --name, -name=value, --name=value.
    const QString written = argument.section(u'=', 0, 0);
    // "--platform=xcb" gives written "--platform" and name "platform". At most two dashes go, so
    // "---platform" leaves "-platform", which is unknown.
    const QString name = written.mid(written.startsWith(u"--"_s) ? 2 : 1);
    const bool glued = argument.contains(u'=');
    const std::optional<WindowOption> windowOption = WindowOptionNamed(name);
    const QtOption* qtOption = QtOptionNamed(name);
    if (!windowOption && qtOption == nullptr) {
      return Refused(u"unknown option %1"_s.arg(written));
    }
    if (qtOption != nullptr && !qtOption->TakesValue) {
      if (glued) {
        return Refused(u"option %1 takes no value"_s.arg(written));
      }
      line.QtArguments.push_back(u"-%1"_s.arg(name).toStdString());
      continue;
    }
    std::optional<QString> given;
    if (glued) {
      // Everything after the first "=", later ones included: "-stylesheet=a=b" gives "a=b".
      given = argument.section(u'=', 1);
    } else if (i + 1 < arguments.size()) {
      // Taken whatever it looks like, since "-qwindowgeometry -0-0" has a value that starts with a
      // dash. So "--help" or "--" right after such an option is its value too. Moving i on keeps
      // the loop from reading it again.
      given = arguments.at(++i);
    }
    // A caption may be empty, as Qt takes it; an empty plug-in, display or style names none.
    if (!given || (given->isEmpty() && windowOption != WindowOption::Title)) {
      return Refused(u"option %1 needs a value"_s.arg(written));
    }
    const QString& value = *given;
    // A repeated caption or geometry replaces the earlier one, while repeated Qt options are all
    // passed on in their order.
    if (windowOption == WindowOption::Title) {
      line.MainWindow.Title = value;
    } else if (windowOption == WindowOption::Geometry) {
      line.MainWindow.Geometry = ParseWindowGeometry(value);
      if (!line.MainWindow.Geometry) {
        // Both texts go into one arg() call, which fills the places in a single pass; a "%1" typed
        // inside the value stays as it is.
        return Refused(
            u"option %1 takes a geometry such as +100+50, not \"%2\""_s.arg(written, value));
      }
    } else {
      line.QtArguments.push_back(u"-%1"_s.arg(name).toStdString());
      line.QtArguments.push_back(value.toStdString());
    }
  }
  // Without an answer, What keeps its default, Start.
  if (answer) {
    line.What = *answer;
  }
  return line;
}

int AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
  bool written = true;
  switch (line.What) {
    case CommandLine::Action::ShowVersion: {
      const runtime::AppInfo& app = runtime::App();
      const QByteArray version = u"%1 %2.%3.%4\n"_s.arg(QString::fromStdU16String(app.Title))
                                     .arg(app.Major)
                                     .arg(app.Minor)
                                     .arg(app.Revision)
                                     .toUtf8();
      written = Written(version.constData(), out);
      break;
    }
    case CommandLine::Action::ShowHelp:
      written = Written(kHelp, out);
      break;
    case CommandLine::Action::Refuse:
      std::fprintf(err, "veltano: %s\n", line.Refusal.toLocal8Bit().constData());
      // Returns here, past the write check below, which is for the answers on out.
      return kUsageExitCode;
    case CommandLine::Action::Start:
      break;
  }
  if (!written) {
    std::fprintf(err, "veltano: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

std::optional<QString> RefusalOf(const QStringList& arguments, const QString& platform) {
  // The program's own name does not count as left over.
  if (arguments.size() <= 1) {
    return std::nullopt;
  }
  // Only the first leftover is named. The text carries "veltano: " itself, unlike
  // CommandLine::Refusal, which gets it from AnswerCommandLine.
  return u"veltano: the %1 platform does not take %2 (veltano --help lists what it takes)"_s.arg(
      platform, arguments.at(1));
}
