// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "forms/frmAbout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <cstddef>

#include "platform/gui/errors/ShowErrorReport.h"
#include "platform/gui/look/Contrast.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/look/ScreenPlacement.h"
#include "platform/gui/look/Twips.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/services/QtText.h"
#include "platform/gui/widgets/AutoSizeLabel.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramLauncher.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryValue.h"
#include "platform/runtime/ErrorTrap.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ServiceSlot.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

// Locked, borderless, on the button face: a text the user can select and copy, not edit.
QLineEdit* MakeReadOnlyField(QWidget* dialog, const char* name) {
  auto* field = new QLineEdit(dialog);
  field->setObjectName(QLatin1StringView(name));
  field->setReadOnly(true);
  field->setFrame(false);
  field->setBackgroundRole(QPalette::Button);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  field->setPalette(palette);
  return field;
}

QPlainTextEdit* MakeMultiLineField(QWidget* dialog, const char* name) {
  auto* field = new QPlainTextEdit(dialog);
  field->setObjectName(QLatin1StringView(name));
  field->setReadOnly(true);
  field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  field->setFocusPolicy(Qt::StrongFocus);
  field->setTabChangesFocus(true);
  return field;
}

template <class Label = QLabel>
Label* MakeLabel(QWidget* dialog, const char* name, const QString& caption) {
  auto* label = new Label(dialog);
  label->setObjectName(QLatin1StringView(name));
  label->setText(caption);
  label->setAutoFillBackground(true);
  return label;
}

QPushButton* MakeButton(QWidget* dialog, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, dialog);
  button->setObjectName(QLatin1StringView(name));
  button->setAutoDefault(true);
  return button;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, kFixedDialog),
      imgIcon(new QLabel(this)),
      txtTitle(MakeReadOnlyField(this, "txtTitle")),
      txtVersion(MakeReadOnlyField(this, "txtVersion")),
      txtDescription(MakeMultiLineField(this, "txtDescription")),
      Label1(MakeLabel(this, "Label1", u"作成日:"_s)),
      txtCreateDate(MakeReadOnlyField(this, "txtCreateDate")),
      Label3(MakeLabel(this, "Label3", u"最終ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ日:"_s)),
      txtUpdateDate(MakeReadOnlyField(this, "txtUpdateDate")),
      lblHistory(
          MakeLabel<gui::AutoSizeLabel>(this, "lblHistory", u"今回のﾊﾞｰｼﾞｮﾝｱｯﾌﾟ概要(&V) :"_s)),
      txtVersionUp(MakeMultiLineField(this, "txtVersionUp")),
      cmdOK(MakeButton(this, "cmdOK", u"OK"_s)),
      lblDisclaimer(
          MakeLabel(this, "lblDisclaimer",
                    u"このｿﾌﾄを使用した結果について、作者は一切の責任を負わないこととします。"_s)),
      cmdSysInfo(MakeButton(this, "cmdSysInfo", u"ｼｽﾃﾑ情報(&S)..."_s)),
      lblCopyright(MakeLabel(this, "lblCopyright", QString())) {
  setObjectName(u"frmAbout"_s);
  setFont(gui::DefaultFormFont());
  imgIcon->setObjectName(u"imgIcon"_s);
  lblCopyright->setFont(gui::JapaneseGothicFont(9, true));
  placeControls();
  gui::FollowScreens(*this, [this] { placeControls(); });
  // Not centred over the main window: the client area opens at a fixed place on the screen
  // of the calculator, as far as the screen has room for it there.
  gui::PlaceOnScreen(*this, QPoint(gui::Twips(2340), gui::Twips(1935)));

  // A multi-line field that is only shown: no border, button face, no scroll bars, and its text
  // as far from its edge as a line edit's (2 pixels; a document keeps 4 by default).
  txtDescription->setFrameShape(QFrame::NoFrame);
  txtDescription->document()->setDocumentMargin(2);
  txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette face = txtDescription->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Button));
  txtDescription->setPalette(face);

  txtVersionUp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // The access key of a label goes to the next control in tab order that takes the focus,
  // here txtTitle. Made txtTitle's buddy, the label would also become its caption for screen
  // readers, which then call the title field "今回のﾊﾞｰｼﾞｮﾝｱｯﾌﾟ概要"; its buddy is a hidden
  // stand-in that hands the focus on.
  auto* nextInTabOrder = new QWidget(this);
  nextInTabOrder->setObjectName(u"lblHistoryTarget"_s);
  nextInTabOrder->setFocusPolicy(Qt::StrongFocus);
  nextInTabOrder->setFocusProxy(txtTitle);
  nextInTabOrder->hide();
  lblHistory->setBuddy(nextInTabOrder);
  // What a screen reader names each field by: the caption beside it where there is one.
  txtTitle->setAccessibleName(u"ﾀｲﾄﾙ"_s);
  txtVersion->setAccessibleName(u"ﾊﾞｰｼﾞｮﾝ"_s);
  txtDescription->setAccessibleName(u"説明"_s);
  Label1->setBuddy(txtCreateDate);
  Label3->setBuddy(txtUpdateDate);
  txtVersionUp->setAccessibleName(u"今回のﾊﾞｰｼﾞｮﾝｱｯﾌﾟ概要"_s);

  // Black, unless the desktop's face is dark (a dark or high-contrast scheme): then the text
  // colour that belongs with that face.
  QPalette disclaimer = lblDisclaimer->palette();
  if (gui::IsReadable(Qt::black, disclaimer.color(lblDisclaimer->backgroundRole()))) {
    disclaimer.setColor(QPalette::WindowText, Qt::black);
  }
  lblDisclaimer->setPalette(disclaimer);
  lblDisclaimer->setWordWrap(true);
  lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Screen readers skip a dialog's loose Japanese text; OK, where the focus goes to leave,
  // carries the disclaimer as its description, which they read with the button.
  cmdOK->setAccessibleDescription(lblDisclaimer->text());
#ifdef _WIN32
  cmdSysInfo->setToolTip(u"Microsoft ｼｽﾃﾑ情報を起動します"_s);
#else
  // The tool started here is the desktop's own (hardinfo2, hardinfo or kinfocenter).
  cmdSysInfo->setToolTip(u"ｼｽﾃﾑ情報を起動します"_s);
#endif
  // Read as its words, not "(S) dot dot dot"; its Alt+S comes from the caption's access key.
  cmdSysInfo->setAccessibleName(u"ｼｽﾃﾑ情報"_s);

  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

  QWidget* const tabOrder[] = {txtVersionUp, cmdOK,          cmdSysInfo,    txtTitle,
                               txtVersion,   txtDescription, txtCreateDate, txtUpdateDate};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
  txtVersionUp->setFocus();
}

frmAbout::~frmAbout() = default;

void frmAbout::placeControls() {
  const gui::TwipsScale twips{gui::LayoutDpiOf(*this)};
  setFixedSize(twips.Size(5730, 4815));
  imgIcon->setGeometry(twips.Rect(240, 240, 480, 480));
  txtTitle->setGeometry(twips.Rect(1080, 240, 4455, 270));
  txtVersion->setGeometry(twips.Rect(1080, 600, 4455, 270));
  txtDescription->setGeometry(twips.Rect(1080, 960, 4455, 495));
  Label1->setGeometry(twips.Rect(240, 1576, 615, 255));
  txtCreateDate->setGeometry(twips.Rect(960, 1560, 1215, 270));
  Label3->setGeometry(twips.Rect(2640, 1560, 1575, 255));
  txtUpdateDate->setGeometry(twips.Rect(4320, 1560, 1215, 270));
  lblHistory->setGeometry(twips.Rect(240, 1920, 2190, 180));
  lblHistory->adjustSize();
  txtVersionUp->setGeometry(twips.Rect(240, 2160, 5295, 1695));
  cmdOK->setGeometry(twips.Rect(4245, 3945, 1380, 345));
  lblDisclaimer->setGeometry(twips.Rect(240, 4080, 3165, 420));
  cmdSysInfo->setGeometry(twips.Rect(4245, 4395, 1380, 345));
  lblCopyright->setGeometry(twips.Rect(240, 4560, 3855, 255));
}

void frmAbout::reject() { cmdOK->click(); }

void frmAbout::cmdOK_Click() {
  runtime::WithErrorTrap(
      u"frmAbout.cmdOK_Click", [this] { done(QDialog::Accepted); }, gui::ShowErrorReport);
}

void frmAbout::cmdSysInfo_Click() {
  runtime::WithErrorTrap(
      u"frmAbout.cmdSysInfo_Click", [this] { StartSysInfo(); }, gui::ShowErrorReport);
}

void frmAbout::StartSysInfo() {
  const auto unavailable = [] {
    gui::MsgBox(u"現時点ではｼｽﾃﾑ情報を使用できません"_s, gui::vbOKOnly);
  };
  runtime::WithErrorTrap(
      u"frmAbout.StartSysInfo",
      [&] {
        QString command;
        QString value;
        if (GetKeyValue(os::kHKeyLocalMachine, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s,
                        u"PATH"_s, value) != 0) {
          command = value;
        } else if (GetKeyValue(os::kHKeyLocalMachine,
                               u"SOFTWARE\\Microsoft\\Shared Tools Location"_s, u"MSINFO"_s,
                               value) != 0 &&
                   runtime::Current<os::FileSystem>().FileExists(
                       gui::ToU16(value + u"\\MSINFO32.EXE"_s))) {
          command = value + u"\\MSINFO32.EXE"_s;
        } else {
          unavailable();
          return;
        }
        const std::int32_t error =
            runtime::Current<os::ProgramLauncher>().Start(gui::ToU16(command));
        if (error != 0) {
          throw runtime::RuntimeError(runtime::ErrorNumber::FileNotFound, u"frmAbout.StartSysInfo",
                                      error);
        }
      },
      unavailable);
}

std::int16_t frmAbout::GetKeyValue(std::uint32_t rootKey, const QString& keyName,
                                   const QString& valueName, QString& value) {
  std::int16_t result = 0;
  runtime::WithErrorTrap(
      u"frmAbout.GetKeyValue",
      [&] {
        const os::RegistryValue read =
            os::ReadRegistryValue(rootKey, gui::ToU16(keyName), gui::ToU16(valueName));
        switch (read.Result) {
          case os::RegistryValue::Outcome::Read:
            value = gui::ToQString(read.Text);
            result = -1;
            break;
          case os::RegistryValue::Outcome::Missing:
            value.clear();
            break;
          case os::RegistryValue::Outcome::UnsupportedType:
            // Not read: the lookup goes on to the next place, and the value stays as it was.
            break;
        }
      },
      gui::ShowErrorReport);
  return result;
}
