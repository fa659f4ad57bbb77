// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/Beeper.h"

#include <QApplication>

#include "platform/runtime/ServiceSlot.h"

namespace gui {
namespace {

class QtBeeper final : public Beeper {
 public:
  void Beep() override { QApplication::beep(); }
};

}  // namespace

Beeper& Beeper::Platform() {
  static QtBeeper beeper;
  return beeper;
}

void Beep() { runtime::Current<Beeper>().Beep(); }

}  // namespace gui
