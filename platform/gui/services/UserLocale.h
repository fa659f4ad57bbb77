#pragma once

namespace gui {

// Reads the user's decimal and grouping signs from the platform into the runtime's record.
// Called once at start-up.
void ReadUserNumberSigns();

}  // namespace gui
