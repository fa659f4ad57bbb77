#include "platform/gui/widgets/NumberBoxInput.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QToolTip>

namespace gui {

namespace {

// A sign the face draws as nothing but room: a space has no ink.
bool DrawnBlank(const QFontMetrics& metrics, QChar sign) {
  return metrics.boundingRect(sign).isEmpty();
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
  // digits where the user's grouping sign is a space); the ideographic space is a blank, as a
  // space is.
  static constexpr struct {
    char16_t Sign;
    char16_t SameMeaning;
  } kSpaces[] = {{0x00A0, 0x202F}, {0x202F, 0x00A0}, {0x3000, u' '}};
  const QFontMetrics metrics(box_.font());
  for (const auto& space : kSpaces) {
    if (input.contains(QChar(space.Sign)) && !DrawnBlank(metrics, QChar(space.Sign)) &&
        DrawnBlank(metrics, QChar(space.SameMeaning))) {
      input.replace(QChar(space.Sign), QChar(space.SameMeaning));
    }
  }
}

QString NumberBoxInput::RefusalText() const {
  return u"入力できるのは %1 文字までです。"_qs.arg(maxLength_);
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
        QApplication::beep();
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
      },
      Qt::QueuedConnection);
}

}  // namespace gui
