// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "modules/basLib.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmSplash.h"
#include "platform/gui/look/Pictures.h"
#include "platform/gui/services/Forms.h"
#include "platform/gui/services/QtText.h"
#include "platform/gui/services/ResourcePicture.h"
#include "platform/gui/services/ShowAndPaint.h"
#include "platform/gui/widgets/AutoSizeLabel.h"
#include "platform/gui/widgets/Shape.h"
#include "platform/runtime/AppInfo.h"
#include "platform/runtime/ErrorTrap.h"

using namespace Qt::StringLiterals;

namespace basLib {
namespace {

// The one splash, loaded from ShowSplash until CloseSplash.
QPointer<frmSplash>& Splash() {
  // The guarded pointer turns null when the splash is deleted, so ShowSplash can tell a splash
  // that is up from one that is gone.
  static QPointer<frmSplash> splash;
  return splash;
}

QString VersionNumbers() {
  const runtime::AppInfo& app = runtime::App();
  return u"%1.%2.%3"_s.arg(app.Major).arg(app.Minor).arg(app.Revision);
}

// A read-only field shows the start of its text, as a user reads it.
void ShowField(QLineEdit& field, const QString& text) {
  field.setText(text);
  field.setCursorPosition(0);
}

}  // namespace

std::u16string HelpFilePath(std::u16string_view path, std::u16string_view exeName,
                            char16_t separator) {
  std::u16string file(path);
  // The empty test must come first, as back() needs at least one character. With '/' as separator,
  // "/opt/calc" and "Calc" give "/opt/calc/Calc.hlp", "/opt/calc/" gives the same without a
  // doubled separator, and an empty path gives "/Calc.hlp".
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
  // A call while the splash is still up refills that window instead of loading a second one.
  if (Splash().isNull()) {
    Splash() = new frmSplash();
  }
  frmSplash& splash = *Splash();
  const runtime::AppInfo& app = runtime::App();
  splash.lblAppTitle->setCaption(gui::ToQString(app.Title));
  splash.lblVersion->setCaption(u"Ver."_s + VersionNumbers());
  splash.lblCopyright->setText(gui::ToQString(app.LegalCopyright));
  const QPixmap picture =
      gui::ScaledForLayout(gui::LoadResPicture(101), splash.devicePixelRatioF());
  splash.imgSplash->setPixmap(picture);
  // The label is laid out in logical units while the pixmap counts device pixels: at a pixel ratio
  // of 2, a picture 200 pixels wide needs a label 100 wide.
  splash.imgSplash->resize(picture.deviceIndependentSize().toSize());
  // Both bar shapes are hidden when the splash is made, so with 0, as Main passes, no bar appears.
  if (loadingMax != 0) {
    splash.LoadingMaxValue = loadingMax;
    splash.shpLoadingMax->show();
    splash.shpLoadingNow->show();
    // Only the width goes to 0; the filled part keeps its height and left edge, ready to grow
    // inside the frame.
    splash.shpLoadingNow->resize(0, splash.shpLoadingNow->height());
  }
  if (titleFontSize != 0) {
    // Changing a copy of the label's own font keeps its family and bold weight; Main's 12 replaces
    // the design size of 15.75 points.
    QFont font = splash.lblAppTitle->font();
    font.setPointSizeF(titleFontSize);
    splash.lblAppTitle->setFont(font);
  }
  gui::ShowAndPaint(splash);
}

void CloseSplash() {
  // Deleting also clears the guarded pointer. With no splash up the pointer is null, and the
  // delete does nothing.
  const auto unload = [] { delete Splash().data(); };
  runtime::WithErrorTrap(u"basLib.CloseSplash", unload, ShowErrorReport);
}

void ShowVersionInfo(const QString& createDate, const QString& updateDate,
                     const QString& versionUpSummary, const QPixmap& /*picture*/,
                     const QString& description) {
  runtime::WithErrorTrap(
      u"basLib.ShowVersionInfo",
      [&] {
        frmMain* calculator = gui::FindForm<frmMain>();
        // Loaded afresh at every opening, so it always starts from its design values. Held
        // by a guarded pointer: its parent may go while the dialog's own loop runs.
        const QPointer<frmAbout> about = new frmAbout(calculator);
        const runtime::AppInfo& app = runtime::App();
        const QString title = gui::ToQString(app.Title);
        about->setWindowTitle(title + u" のﾊﾞｰｼﾞｮﾝ情報"_s);
        // Without a calculator the dialog has no parent and its icon is left as loaded.
        if (calculator != nullptr) {
          about->imgIcon->setPixmap(calculator->windowIcon().pixmap(
              about->imgIcon->size(), about->imgIcon->devicePixelRatioF()));
        }
        ShowField(*about->txtTitle, title);
        ShowField(*about->txtVersion, u"ﾊﾞｰｼﾞｮﾝ "_s + VersionNumbers());
        about->txtDescription->setPlainText(gui::ForDisplay(
            description.isEmpty() ? gui::ToQString(app.FileDescription) : description));
        ShowField(*about->txtCreateDate, createDate);
        ShowField(*about->txtUpdateDate, updateDate);
        about->txtVersionUp->setPlainText(gui::ForDisplay(versionUpSummary));
        about->lblCopyright->setText(gui::ToQString(app.LegalCopyright));
        about->exec();
        // If the calculator was destroyed while exec ran, it took its child dialog with it and the
        // pointer is null, so nothing is deleted twice. Otherwise the closed dialog would stay in
        // memory as long as its parent.
        delete about.data();
      },
      ShowErrorReport);
}

}  // namespace basLib
