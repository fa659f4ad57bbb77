/*
 * Builds the Gothic font from a family list that Qt tries in order, with a sans-serif hint for
 * when none is installed.
 */
#include "platform/gui/Fonts.h"

#include <QStringList>

namespace gui {

QFont JapaneseGothicFont(qreal pointSize, bool bold) {
  QFont font;
  font.setFamilies({u"ＭＳ Ｐゴシック"_qs, u"MS PGothic"_qs, u"IPAPGothic"_qs,
                    u"Noto Sans CJK JP"_qs, u"IPAexGothic"_qs, u"VL PGothic"_qs});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont DefaultFormFont() { return JapaneseGothicFont(9); }

}  // namespace gui
