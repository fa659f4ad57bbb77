// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "app/StartApplication.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/CommandLine.h"
#include "modules/Module1.h"
#include "platform/gui/errors/Application.h"
#include "platform/gui/errors/StartupFailure.h"
#include "platform/gui/errors/UntrappedError.h"
#include "platform/gui/look/DesktopColours.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/look/VisualStyle.h"
#include "platform/gui/services/ProcessTerminator.h"
#include "platform/gui/services/QtText.h"
#include "platform/gui/services/QtTranslation.h"
#include "platform/gui/services/ResourcePicture.h"
#include "platform/gui/services/UserLocale.h"
#include "platform/runtime/AppInfo.h"

std::unique_ptr<gui::Application> StartApplication(int& argc, char** argv,
                                                   const MainWindowOptions& mainWindow) {
  std::unique_ptr<gui::Application> app;
  {
    const gui::StartupFailureExit clearly(argc, argv);
    const gui::VisualStyleByDefault visualStyle;
    app = std::make_unique<gui::Application>(argc, argv);
  }
#ifndef _WIN32
  // What Qt left of the command line is nothing Veltano takes.
  if (const std::optional<QString> refusal =
          RefusalOf(QCoreApplication::arguments(), QGuiApplication::platformName())) {
    std::fprintf(stderr, "%s\n", refusal->toLocal8Bit().constData());
    gui::End(kUsageExitCode);
    return app;
  }
#endif
  runtime::SetExecutablePath(
      gui::ToU16(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
  gui::FollowDesktopColours();
  gui::KeepDefaultFormFont();
  QApplication::setWindowIcon(gui::ApplicationIcon());
  gui::ReadUserNumberSigns();
  gui::LoadJapaneseQtTranslation(*app);
  // Left to right whatever the desktop's direction or -reverse: every window is laid out at
  // fixed places, which Qt does not mirror, and Japanese text and the arithmetic read that
  // way. Mirrored, only Qt's own parts moved (a scroll bar to the left) and each caption's
  // trailing "..." went before it. Set after the translation, whose loading sets it again.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  ApplyWhenTheCalculatorShows(mainWindow);
  gui::RunUntrapped(Module1::Main);
  return app;
}
