#include <QDir>
#include <QIcon>

#include "forms/SharedRoutines.h"
#include "modules/Module1.h"
#include "modules/basLib.h"
#include "platform/gui/Application.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/QtText.h"
#include "platform/gui/UntrappedError.h"
#include "platform/gui/UserLocale.h"
#include "platform/runtime/AppInfo.h"

int main(int argc, char** argv) {
  gui::Application app(argc, argv);

  runtime::SetExecutablePath(
      gui::ToU16(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
  // Message boxes and dialogs share the windows' Gothic face and icon.
  QApplication::setFont(gui::DefaultFormFont());
  QApplication::setWindowIcon(QIcon(u":/icon/veltano.png"_qs));
  gui::ReadUserNumberSigns();
  gui::LoadJapaneseQtTranslation(app);
  InstallSharedRoutines({basLib::ShowErrorReport, basLib::ShowVersionInfo});

  gui::RunUntrapped(Module1::Main);
  return QApplication::exec();
}
