// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gui {

// Sounds the desktop's warning beep. The platform's own asks Qt for it; tests install one that
// counts the beeps, which no test could hear.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;

  static Beeper& Platform();
};

// Beeps through the current beeper.
void Beep();

}  // namespace gui
