#pragma once

#include <QString>
#include <cstdint>

// The calculator's answer to a failed calculation: one of its five numbered boxes.
struct InputErrorBox {
  QString Title;
  QString Message;
  // The fifth box, for an error nobody expected, is followed by the full error report.
  bool FollowedByReport = false;
};

// The first box whose test holds, in the order: divisor box empty, dividend box empty, error 13,
// error 6, anything else. A box is empty only when its text is exactly "".
InputErrorBox InputErrorBoxFor(const QString& dividendText, const QString& divisorText,
                               std::int32_t errorNumber);
