// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/StartApplication.h"
#include "app/Utf8Characters.h"
#include "platform/gui/errors/Application.h"

int main(int argc, char** argv) {
#ifndef _WIN32
  UseUtf8Characters();
  // The command line is answered or refused before anything looks for a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  CommandLine line = ReadCommandLine(arguments);
  if (line.What != CommandLine::Action::Start) {
    return AnswerCommandLine(line, stdout, stderr);
  }
  // Qt keeps the arguments it is given for the life of the application object.
  std::vector<char*> qtArguments;
  for (std::string& argument : line.QtArguments) {
    qtArguments.push_back(argument.data());
  }
  qtArguments.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size()) - 1;
  const std::unique_ptr<gui::Application> app =
      StartApplication(qtArgc, qtArguments.data(), line.MainWindow);
#else
  const std::unique_ptr<gui::Application> app = StartApplication(argc, argv);
#endif
  return QApplication::exec();
}
