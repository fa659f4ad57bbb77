#include "platform/gui/look/Fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace gui {

QStringList GothicFamilies() {
  // MS PGothic is the face the layouts were drawn for. Ume P Gothic (Debian's
  // fonts-horai-umefont) follows its metrics: of the Japanese Gothic faces Debian packages, it
  // is the one in which every fixed text fits its control (the version-up date needs 78 of its
  // field's 79 pixels; IPAPGothic needs 90). Under Wine it comes from the host.
#ifdef _WIN32
  return {u"MS PGothic"_s, u"Ume P Gothic"_s};
#else
  return {u"Ume P Gothic"_s};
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
