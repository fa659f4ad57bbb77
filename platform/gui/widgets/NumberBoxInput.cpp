// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/widgets/NumberBoxInput.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QToolTip>

#include "platform/gui/services/Beeper.h"

using namespace Qt::StringLiterals;

namespace gui {

namespace {

// A sign the face draws as nothing but room: no more ink than its plain space has (none on
// Linux; Windows' font engine gives a space a box of one pixel).
bool DrawnBlank(const QFontMetrics& metrics, QChar sign) {
  const QRect ink = metrics.boundingRect(sign);
  const QRect space = metrics.boundingRect(QChar(u' '));
  return ink.width() <= space.width() && ink.height() <= space.height();
}

}  // namespace

NumberBoxInput::NumberBoxInput(int maxLength, QLineEdit& box)
    : QValidator(&box), maxLength_(maxLength), box_(box) {}

QValidator::State NumberBoxInput::validate(QString& input, int&) const {
  if (input.size() > maxLength_) {
    SayRefused();
    return Invalid;
  }
  ShowSpacesBlank(input);
  return Acceptable;
}

void NumberBoxInput::ShowSpacesBlank(QString& input) const {
  // The no-break space and the narrow no-break space mean the same to a number (either groups
  // digits where the user's grouping sign is a space), and a plain space before a digit means
  // what they do; the ideographic space is a blank, as a space is. The first of its stand-ins
  // that the face draws blank takes a sign's place.
  static constexpr struct {
    char16_t Sign;
    char16_t StandIns[2];
  } kSpaces[] = {{0x00A0, {0x202F, u' '}}, {0x202F, {0x00A0, u' '}}, {0x3000, {u' ', u' '}}};
  const QFontMetrics metrics(box_.font());
  for (const auto& space : kSpaces) {
    if (!input.contains(QChar(space.Sign)) || DrawnBlank(metrics, QChar(space.Sign))) {
      continue;
    }
    for (char16_t standIn : space.StandIns) {
      if (DrawnBlank(metrics, QChar(standIn))) {
        input.replace(QChar(space.Sign), QChar(standIn));
        break;
      }
    }
  }
}

QString NumberBoxInput::RefusalText() const {
  return u"入力できるのは %1 文字までです。"_s.arg(maxLength_);
}

void NumberBoxInput::SayRefused() const {
  // Shown once the box has put its text back, outside the edit that is being refused.
  const QPointer<QLineEdit> box(&box_);
  const QString text = RefusalText();
  QMetaObject::invokeMethod(
      &box_,
      [box, text] {
        if (box.isNull()) {
          return;
        }
        Beep();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
      },
      Qt::QueuedConnection);
}

}  // namespace gui
