/*
 * Judges a changed text by length alone and never answers Intermediate: maxLength_ characters
 * pass, one more is Invalid and queues a beep and tooltip.
 */
#include "platform/gui/widgets/LengthLimit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QToolTip>

namespace gui {

LengthLimit::LengthLimit(int maxLength, QLineEdit& box)
    : QValidator(&box), maxLength_(maxLength), box_(box) {}

QValidator::State LengthLimit::validate(QString& input, int&) const {
  // Counts UTF-16 units, so a character outside the BMP takes two.
  if (input.size() <= maxLength_) {
    return Acceptable;
  }
  SayRefused();
  return Invalid;
}

QString LengthLimit::RefusalText() const {
  return u"入力できるのは %1 文字までです。"_qs.arg(maxLength_);
}

void LengthLimit::SayRefused() const {
  // Shown once the box has put its text back, outside the edit that is being refused.
  const QPointer<QLineEdit> box(&box_);
  const QString text = RefusalText();
  // With the box as context object, Qt drops the queued call if the box is destroyed first.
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
