// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace testing_support {

// Gives the user the number signs of Germany ("," for decimals, "." between thousands) the way
// the platform keeps them, for as long as it lives: on Linux the locale in the environment, on
// Windows the user's own settings in the registry, put back afterwards. Create it before the
// application object, which reads the signs once.
class GermanNumberSigns {
 public:
  GermanNumberSigns();
  ~GermanNumberSigns();
  GermanNumberSigns(const GermanNumberSigns&) = delete;
  GermanNumberSigns& operator=(const GermanNumberSigns&) = delete;

 private:
  QString decimal_;
  QString thousands_;
};

}  // namespace testing_support
