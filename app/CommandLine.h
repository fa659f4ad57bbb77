// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindowOptions.h"

// The command line on Linux, where a program is also started from a terminal. Veltano itself
// takes no arguments; --version and --help answer a user who asks what it is, Qt's own options
// (-platform, -display, -style, ...) are passed on to Qt, and anything else is refused, wherever
// it stands, before a display is looked for. "--" ends the options: nothing may follow it.
struct CommandLine {
  enum class Action {
    Start,        // start the program, with QtArguments
    ShowVersion,  // print the version and end
    ShowHelp,     // print the help and end
    Refuse,       // print Refusal and end with kUsageExitCode
  };

  Action What = Action::Start;
  // The line that refuses the command line, without the program's name before it.
  QString Refusal;
  // What Qt is given: the program's name, then Qt's options, each as "-name" and its value in
  // the next argument however the user wrote it (--platform=xcb becomes -platform xcb).
  std::vector<std::string> QtArguments;
  // -qwindowtitle and -qwindowgeometry, which Qt would give the first window shown (the
  // splash): they are the calculator's.
  MainWindowOptions MainWindow;
};

// Reads the command line (the program's name first), as the user typed it.
CommandLine ReadCommandLine(const QStringList& arguments);

// Prints the answer to a command line that ends the program without starting it (the version
// and the help on out, a refusal on err) and returns the exit code: 0, kUsageExitCode for a
// refusal, 1 when the answer could not be written (a full disk, a closed pipe), which is said
// on err. Not for Action::Start.
int AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);

// The one line that refuses what the application object left of the arguments (the program's
// own name first): options of Qt that the platform in use does not take, such as -display on
// Wayland. Nothing when nothing is left.
std::optional<QString> RefusalOf(const QStringList& arguments, const QString& platform);

// The exit code of a command line that is refused.
inline constexpr int kUsageExitCode = 2;
