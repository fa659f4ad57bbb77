#include "platform/gui/look/Fonts.h"

#include <QStringList>

namespace gui {

QStringList GothicFamilies() {
  // MS PGothic is the face the layouts were drawn for. Ume P Gothic (Debian's
  // fonts-horai-umefont) follows its metrics: of the Japanese Gothic faces Debian packages, it
  // is the one in which every fixed text fits its control (the version-up date needs 78 of its
  // field's 79 pixels; IPAPGothic needs 90). Under Wine it comes from the host.
#ifdef _WIN32
  return {u"MS PGothic"_qs, u"Ume P Gothic"_qs};
#else
  return {u"Ume P Gothic"_qs};
#endif
}

QFont JapaneseGothicFont(qreal pointSize, bool bold) {
  QFont font;
  font.setFamilies(GothicFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont DefaultFormFont() { return JapaneseGothicFont(9); }

}  // namespace gui
