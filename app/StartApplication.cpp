#include "app/StartApplication.h"

#include <QDir>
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

std::unique_ptr<gui::Application> StartApplication(int& argc, char** argv) {
  std::unique_ptr<gui::Application> app;
  {
    const gui::StartupFailureExit clearly;
    const gui::VisualStyleByDefault visualStyle;
    app = std::make_unique<gui::Application>(argc, argv);
  }
#ifndef _WIN32
  // What Qt left of the command line is nothing Veltano takes.
  if (const std::optional<QString> refusal = RefusalOf(QCoreApplication::arguments())) {
    std::fprintf(stderr, "%s\n", refusal->toLocal8Bit().constData());
    gui::End(kUsageExitCode);
    return app;
  }
#endif
  runtime::SetExecutablePath(
      gui::ToU16(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
  gui::FollowDesktopColours();
  QApplication::setFont(gui::DefaultFormFont());
  QApplication::setWindowIcon(gui::ApplicationIcon());
  gui::ReadUserNumberSigns();
  gui::LoadJapaneseQtTranslation(*app);
  gui::RunUntrapped(Module1::Main);
  return app;
}
