// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "forms/frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

#include "platform/gui/look/Contrast.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/look/ScreenPlacement.h"
#include "platform/gui/look/Twips.h"
#include "platform/gui/native/BorderOnly.h"
#include "platform/gui/widgets/AutoSizeLabel.h"
#include "platform/gui/widgets/Shape.h"

using namespace Qt::StringLiterals;

namespace {

// No caption bar, no control box: a thin border only (gui::SetBorderOnly). It is a normal
// top-level window, so it keeps its task-bar button, which has no name.
constexpr Qt::WindowFlags kBorderOnly = Qt::Window | Qt::CustomizeWindowHint;

template <class Label>
Label* MakeLabel(QWidget* form, const char* name) {
  auto* label = new Label(form);
  label->setObjectName(QLatin1StringView(name));
  label->setForegroundRole(QPalette::ButtonText);
  return label;
}

gui::Shape* MakeShape(QWidget* form, const char* name) {
  auto* shape = new gui::Shape(form);
  shape->setObjectName(QLatin1StringView(name));
  shape->hide();
  return shape;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, kBorderOnly),
      lblVersion(MakeLabel<gui::AutoSizeLabel>(this, "lblVersion")),
      shpLoadingMax(MakeShape(this, "shpLoadingMax")),
      lblCopyright(MakeLabel<QLabel>(this, "lblCopyright")),
      imgSplash(MakeLabel<QLabel>(this, "imgSplash")),
      lblAppTitle(MakeLabel<gui::AutoSizeLabel>(this, "lblAppTitle")),
      shpLoadingNow(MakeShape(this, "shpLoadingNow")) {
  setObjectName(u"frmSplash"_s);
  setWindowTitle(QString());
  setFont(gui::DefaultFormFont());
  setFixedSize(gui::TwipsSize(4965, 3000));
  // White, with the labels in the button-text colour; where the desktop's button text is light
  // (a dark or high-contrast scheme) it would vanish on white, and the splash takes the button
  // face that the colour belongs with instead.
  QPalette background = palette();
  const QColor buttonText = background.color(QPalette::ButtonText);
  background.setColor(QPalette::Window, gui::IsReadable(buttonText, Qt::white)
                                            ? QColor(Qt::white)
                                            : background.color(QPalette::Button));
  setPalette(background);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);

  lblVersion->setGeometry(gui::TwipsRect(3840, 1680, 855, 240));
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
  lblVersion->setFont(gui::JapaneseGothicFont(12));

  shpLoadingMax->setGeometry(gui::TwipsRect(2040, 2280, 2775, 135));
  shpLoadingMax->SetBorderColor(palette().color(QPalette::WindowText));

  lblCopyright->setGeometry(gui::TwipsRect(2040, 2520, 2655, 255));
  lblCopyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Takes the size of its picture once it has one.
  imgSplash->setGeometry(gui::TwipsRect(0, 0, 1755, 3000));
  imgSplash->setScaledContents(false);

  lblAppTitle->setGeometry(gui::TwipsRect(2160, 960, 1560, 315));
  lblAppTitle->setFont(gui::JapaneseGothicFont(15.75, true));

  shpLoadingNow->setGeometry(gui::TwipsRect(2040, 2280, 1215, 135));
  shpLoadingNow->SetFillColor(QColor(0x80, 0x80, 0x80));

  // The client area is centred, so the border (the same width on every side) is too. move()
  // would place the border's corner where the client's belongs.
  // On a screen smaller than the splash, its top left corner stays in sight.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect centred(QPoint(), size());
    centred.moveCenter(screen->availableGeometry().center());
    setGeometry(centred);
    gui::KeepOnScreen(*this);
  }
  gui::SetBorderOnly(*this);
}

frmSplash::~frmSplash() = default;
