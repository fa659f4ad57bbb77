#pragma once

#include "platform/runtime/NumberText.h"

class QLocale;

namespace gui {

// How numbers are written in a locale, as the conversions take it.
runtime::NumberSigns NumberSignsOf(const QLocale& locale);

// Reads how the user writes numbers from the platform into the runtime's record: the decimal
// and grouping signs, the locale's digits and the size of its groups (NumberSignsOf the system
// locale). Called once at start-up.
void ReadUserNumberSigns();

}  // namespace gui
