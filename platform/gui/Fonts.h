#pragma once

#include <QFont>

namespace gui {

// The program's Gothic face at the given size: the family its layouts were drawn with first,
// then the Japanese proportional Gothic fonts of Windows and Linux.
QFont JapaneseGothicFont(qreal pointSize, bool bold = false);

// The windows' default font: the Gothic face at 9 point.
QFont DefaultFormFont();

}  // namespace gui
