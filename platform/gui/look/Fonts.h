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

// Makes DefaultFormFont the application's font, which message boxes and tool tips take, and
// keeps it so: a platform theme sets its own font once the event loop runs (qt6ct), and a
// desktop may change it while the program runs (KDE's and GNOME's settings).
void KeepDefaultFormFont();

}  // namespace gui
