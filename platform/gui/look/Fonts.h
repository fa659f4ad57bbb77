#pragma once

#include <QFont>
#include <QStringList>

namespace gui {

// The Japanese proportional Gothic faces the program asks for, in order; only faces that can be
// present on the platform.
QStringList GothicFamilies();

// The program's Gothic face at the given size.
QFont JapaneseGothicFont(qreal pointSize, bool bold = false);

// The windows' default font: the Gothic face at 9 point.
QFont DefaultFormFont();

}  // namespace gui
