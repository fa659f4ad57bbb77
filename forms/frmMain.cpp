// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "forms/frmMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "calc/DivideWithRemainder.h"
#include "platform/gui/errors/ShowErrorReport.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/look/ScreenPlacement.h"
#include "platform/gui/look/Twips.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/services/MousePointer.h"
#include "platform/gui/services/ProcessTerminator.h"
#include "platform/gui/services/QtText.h"
#include "platform/gui/services/ResourcePicture.h"
#include "platform/gui/widgets/Announcement.h"
#include "platform/gui/widgets/CopyableLabel.h"
#include "platform/gui/widgets/NumberBoxInput.h"
#include "platform/runtime/AppInfo.h"
#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/ErrorTrap.h"
#include "platform/runtime/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::WindowFlags kFixedSingleWithMinimize =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Far above any number a person types: the largest double written out has 309 digits, the
// smallest 340 after the point. Pasting megabytes into a box froze the window while Qt laid
// them out.
constexpr int kLongestText = 1000;

QLineEdit* MakeNumberBox(QWidget* form, const char* name, const QString& accessibleName) {
  auto* box = new QLineEdit(form);
  box->setObjectName(QLatin1StringView(name));
  box->setAccessibleName(accessibleName);
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The box's limit refuses whole what would pass it. Qt's own maximum length, one character
  // beyond, cuts what comes in before the box looks at it: a paste of megabytes then goes no
  // further than that character (Qt records every inserted character for undo).
  box->setValidator(new gui::NumberBoxInput(kLongestText, *box));
  box->setMaxLength(kLongestText + 1);
  return box;
}

// The result as it reads aloud: "3 余り 1" for 3...1, which speech would read as
// "3 dot dot dot 1"; the remainder as it is written.
QString SpokenResult(QString resultText) { return resultText.replace(u"..."_s, u" 余り "_s); }

struct InputErrorBox {
  QString Title;
  QString Message;
  // The fifth box, for an error nobody expected, is followed by the full error report.
  bool FollowedByReport = false;
};

// The first box whose test holds, in the order: divisor box empty, dividend box empty, error 13,
// error 6, anything else. A box is empty only when its text is exactly "".
InputErrorBox InputErrorBoxFor(const QString& dividendText, const QString& divisorText,
                               std::int32_t errorNumber) {
  if (divisorText.isEmpty()) {
    return {u"ｴﾗｰ1"_s, u"割る数を入力してください。"_s};
  }
  if (dividendText.isEmpty()) {
    return {u"ｴﾗｰ2"_s, u"割られる数を入力してください。"_s};
  }
  if (errorNumber == runtime::ErrorNumber::TypeMismatch) {
    return {u"ｴﾗｰ3"_s, u"数値を入力してください。"_s};
  }
  if (errorNumber == runtime::ErrorNumber::Overflow) {
    return {u"ｴﾗｰ4"_s, u"計算できません。"_s};
  }
  return {u"ｴﾗｰ5"_s, u"予期しないｴﾗｰが発生しました。[OK]でｴﾗｰの内容を表示します。"_s, true};
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, kFixedSingleWithMinimize),
      txtWa(MakeNumberBox(this, "txtWa", u"割られる数"_s)),
      Label1(new QLabel(u"÷"_s, this)),
      txtWr(MakeNumberBox(this, "txtWr", u"割る数"_s)),
      lblA(new gui::CopyableLabel(this)),
      cmdKe(new QPushButton(u"="_s, this)),
      cmdAbout(new QPushButton(u"ﾊﾞｰｼﾞｮﾝ情報(&A)..."_s, this)),
      resultSpoken_(new gui::Announcement(*this)) {
  setObjectName(u"frmMain"_s);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(gui::ToQString(runtime::App().Title));
  setWindowIcon(gui::ApplicationIcon());
  setFont(gui::DefaultFormFont());

  Label1->setObjectName(u"Label1"_s);
  lblA->setObjectName(u"lblA"_s);
  lblA->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblA->setTextFormat(Qt::PlainText);
  cmdKe->setObjectName(u"cmdKe"_s);
  cmdAbout->setObjectName(u"cmdAbout"_s);
  placeControls();
  gui::FollowScreens(*this, [this] { placeControls(); });
  // What a screen reader says for the two buttons: what "=" does, and the version button
  // without its "(A)..." spelled out (its Alt+A comes from the caption's access key).
  cmdKe->setAccessibleName(u"計算"_s);
  cmdAbout->setAccessibleName(u"ﾊﾞｰｼﾞｮﾝ情報"_s);

  // "=" is the default button. Outside a dialog Qt does not route Enter to it, so each box
  // forwards its Return (and keypad Enter); an input method's commit arrives as an input-method
  // event, not as a Return, and does not calculate.
  cmdKe->setDefault(true);
  cmdKe->setAutoDefault(true);
  cmdAbout->setAutoDefault(true);
  connect(txtWa, &QLineEdit::returnPressed, cmdKe, &QPushButton::click);
  connect(txtWr, &QLineEdit::returnPressed, cmdKe, &QPushButton::click);
  connect(cmdKe, &QPushButton::clicked, this, &frmMain::cmdKe_Click);
  connect(cmdAbout, &QPushButton::clicked, this, &frmMain::cmdAbout_Click);
  // The result is copied by mouse (select it, or its context menu's コピー(C)) or, where the
  // focus is, by Ctrl+C in a box with nothing selected; a screen reader says what was copied.
  lblA->AnswerCopyIn(*txtWa);
  lblA->AnswerCopyIn(*txtWr);
  connect(lblA, &gui::CopyableLabel::Copied, this, [this](const QString& copied) {
    resultSpoken_->Announce(SpokenResult(copied) + u" をコピーしました"_s);
  });

  setTabOrder(txtWa, txtWr);
  setTabOrder(txtWr, cmdKe);
  setTabOrder(cmdKe, cmdAbout);
  txtWa->setFocus();
  gui::PrepareHourglassAfterFirstPaint(*this);
}

frmMain::~frmMain() = default;

void frmMain::placeControls() {
  const gui::TwipsScale twips{gui::LayoutDpiOf(*this)};
  setFixedSize(twips.Size(6585, 825));
  txtWa->setGeometry(twips.Rect(120, 120, 1095, 270));
  Label1->setGeometry(twips.Rect(1320, 120, 255, 255));
  txtWr->setGeometry(twips.Rect(1560, 120, 1095, 270));
  lblA->setGeometry(twips.Rect(3120, 120, 3375, 255));
  cmdKe->setGeometry(twips.Rect(2760, 120, 255, 255));
  cmdAbout->setGeometry(twips.Rect(4920, 480, 1575, 320));
}

void frmMain::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

void frmMain::cmdKe_Click() {
  runtime::WithErrorTrap(
      u"frmMain.cmdKe_Click",
      [this] {
        gui::SetMousePointer(*this, gui::vbHourglass);
        const calc::DivisionOutcome outcome = calc::DivideWithRemainder(
            gui::ToU16(txtWa->text()), gui::ToU16(txtWr->text()), runtime::UserNumberSigns());
        if (!outcome.Succeeded()) {
          throw runtime::RuntimeError(outcome.Error());
        }
        const QString result = gui::ToQString(outcome.Result().Text);
        lblA->setText(result);
        resultSpoken_->Announce(SpokenResult(result));
        gui::SetMousePointer(*this, gui::vbDefault);
      },
      [this] {
        gui::SetMousePointer(*this, gui::vbDefault);
        ShowInputError();
      });
}

void frmMain::ShowInputError() {
  // The boxes are read again now, after the error.
  const InputErrorBox box = InputErrorBoxFor(txtWa->text(), txtWr->text(), runtime::Err().Number);
  gui::MsgBox(box.Message, gui::vbCritical, box.Title);
  if (box.FollowedByReport) {
    gui::ShowErrorReport();
  }
}

void frmMain::cmdAbout_Click() {
  runtime::WithErrorTrap(
      u"frmMain.cmdAbout_Click",
      [this] {
        emit VersionInfoRequested(
            u"不明"_s, u"2003/01/29/木"_s,
            u"ActiveXｺﾝﾄﾛｰﾙ各種を不要に。\r\n"
            u"ﾒﾆｭｰﾊﾞｰを廃止し、ﾊﾞｰｼﾞｮﾝ情報をﾎﾞﾀﾝ操作による表示に。ﾍﾙﾌﾟを廃止。"_s,
            QPixmap(), QString());
      },
      gui::ShowErrorReport);
}

void frmMain::Form_Unload() { gui::End(0); }
