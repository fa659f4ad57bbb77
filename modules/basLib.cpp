#include "modules/basLib.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <string>

#include "forms/frmSplash.h"
#include "platform/gui/AutoSizeLabel.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/ResourcePicture.h"
#include "platform/gui/Shape.h"
#include "platform/gui/ShowAndPaint.h"
#include "platform/runtime/AppInfo.h"
#include "platform/runtime/ErrorTrap.h"

#include "platform/gui/MessageBox.h"
#include "platform/gui/ProcessEnd.h"
#include "platform/gui/QtText.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/NumberText.h"

namespace basLib {
namespace {

// The one splash, loaded from ShowSplash until CloseSplash.
QPointer<frmSplash>& Splash() {
  static QPointer<frmSplash> splash;
  return splash;
}

QString VersionNumbers() {
  const runtime::AppInfo& app = runtime::App();
  return u"%1.%2.%3"_qs.arg(app.Major).arg(app.Minor).arg(app.Revision);
}

}  // namespace

std::u16string HelpFilePath(std::u16string_view path, std::u16string_view exeName,
                            char16_t separator) {
  std::u16string file(path);
  if (file.empty() || file.back() != separator) {
    file += separator;
  }
  file += exeName;
  file += u".hlp";
  return file;
}

void SetHelpFile() {
  runtime::WithErrorTrap(
      u"basLib.SetHelpFile",
      [] {
        runtime::AppInfo& app = runtime::App();
        app.HelpFile = HelpFilePath(app.Path, app.ExeName);
      },
      ShowErrorReport);
}

void ShowSplash(std::int16_t loadingMax, std::int16_t titleFontSize) {
  if (Splash().isNull()) {
    Splash() = new frmSplash();
  }
  frmSplash& splash = *Splash();
  const runtime::AppInfo& app = runtime::App();
  splash.lblAppTitle->setCaption(gui::ToQString(app.Title));
  splash.lblVersion->setCaption(u"Ver."_qs + VersionNumbers());
  splash.lblCopyright->setText(gui::ToQString(app.LegalCopyright));
  const QPixmap picture = gui::LoadResPicture(101);
  splash.imgSplash->setPixmap(picture);
  splash.imgSplash->resize(picture.size());
  if (loadingMax != 0) {
    splash.LoadingMaxValue = loadingMax;
    splash.shpLoadingMax->show();
    splash.shpLoadingNow->show();
    splash.shpLoadingNow->resize(0, splash.shpLoadingNow->height());
  }
  if (titleFontSize != 0) {
    QFont font = splash.lblAppTitle->font();
    font.setPointSizeF(titleFontSize);
    splash.lblAppTitle->setFont(font);
  }
  gui::ShowAndPaint(splash);
}

void CloseSplash() {
  runtime::WithErrorTrap(
      u"basLib.CloseSplash", [] { delete Splash().data(); }, ShowErrorReport);
}

void ShowErrorReport() {
  // Read once, first of all: nothing below may change what is reported.
  const runtime::ErrorInfo error = runtime::Err();
  const runtime::LocalDateTime now = runtime::Now();

  const std::u16string runtimeName = kRuntimeName;
  const std::u16string lines[] = {
      u"予期しないｴﾗｰが発生しました。できるだけ速くｱﾌﾟﾘｹｰｼｮﾝを終了することを推奨します。",
      u"",
      runtimeName + u"ﾗﾝﾀｲﾑから次のようなｴﾗｰの値が返されました。",
      u"",
      runtimeName + u" ｴﾗｰ番号 : " + runtime::IntegerToText(error.Number),
      runtimeName + u" ｴﾗｰﾒｯｾｰｼﾞ : " + error.Description,
      u"ｴﾗｰ発生元 : " + error.Source,
      u"ﾀﾞｲﾅﾐｯｸ ﾘﾝｸ ﾗｲﾌﾞﾗﾘ ｴﾗｰ ｺｰﾄﾞ : " + runtime::IntegerToText(error.SystemErrorCode),
      u"発生日付時刻 : " + runtime::GeneralDateText(now),
      u"",
      u"ｱﾌﾟﾘｹｰｼｮﾝを今すぐ終了しますか?",
  };
  std::u16string message;
  for (const std::u16string& line : lines) {
    if (&line != &lines[0]) {
      message += u"\r\n";
    }
    message += line;
  }

  const int answer = gui::MsgBox(gui::ToQString(message),
                                 gui::vbCritical | gui::vbYesNo | gui::vbDefaultButton2,
                                 u"ｴﾗｰの通知"_qs);
  if (answer == gui::vbYes) {
    gui::End(1);
  }
}

}  // namespace basLib
