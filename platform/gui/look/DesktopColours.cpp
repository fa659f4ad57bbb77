#include "platform/gui/look/DesktopColours.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "platform/gui/look/Contrast.h"

namespace gui {

void FollowDesktopColours() {
  const bool themed =
      QApplication::style()->name().compare(u"windowsvista"_qs, Qt::CaseInsensitive) == 0;
  const bool lightText =
      !IsReadable(QApplication::palette().color(QPalette::ButtonText), Qt::white);
  if (themed && lightText) {
    QApplication::setStyle(QStyleFactory::create(u"Windows"_qs));
  }
}

}  // namespace gui
