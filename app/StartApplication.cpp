#include "app/StartApplication.h"

#include <QDir>

#include "modules/Module1.h"
#include "platform/gui/Application.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/NoDisplay.h"
#include "platform/gui/QtText.h"
#include "platform/gui/QtTranslation.h"
#include "platform/gui/ResourcePicture.h"
#include "platform/gui/UntrappedError.h"
#include "platform/gui/UserLocale.h"
#include "platform/runtime/AppInfo.h"

std::unique_ptr<gui::Application> StartApplication(int& argc, char** argv) {
  std::unique_ptr<gui::Application> app;
  {
    const gui::NoDisplayExit clearly;
    app = std::make_unique<gui::Application>(argc, argv);
  }
  runtime::SetExecutablePath(
      gui::ToU16(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
  QApplication::setFont(gui::DefaultFormFont());
  QApplication::setWindowIcon(gui::ApplicationIcon());
  gui::ReadUserNumberSigns();
  gui::LoadJapaneseQtTranslation(*app);
  gui::RunUntrapped(Module1::Main);
  return app;
}
