#pragma once

#include <QStringList>
#include <optional>

// The command line on Linux, where a program is also started from a terminal. Veltano itself
// takes no arguments; these answer a user who asks what it is, and refuse what it does not
// know. Qt's own options (-platform, -display, -style, ...) are Qt's: the application object
// takes them out of the arguments as it is made.

// --version and --help (-h) are answered before anything is shown, without a display: the
// text goes to standard output, and the exit code is returned. Nothing is returned otherwise.
std::optional<int> AnswerInformationRequest(int argc, char** argv);

// The one line that refuses what is left once Qt has taken its options (the program's own
// name first), or nothing when nothing is left.
std::optional<QString> RefusalOf(const QStringList& arguments);

// The exit code of a command line that is refused.
inline constexpr int kUsageExitCode = 2;
