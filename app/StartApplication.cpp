#include "app/StartApplication.h"

#include <QDir>

#include "modules/Module1.h"
#include "platform/gui/errors/Application.h"
#include "platform/gui/errors/NoDisplay.h"
#include "platform/gui/errors/UntrappedError.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/services/QtText.h"
#include "platform/gui/services/QtTranslation.h"
#include "platform/gui/services/ResourcePicture.h"
#include "platform/gui/services/UserLocale.h"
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
