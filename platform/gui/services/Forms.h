// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QWidget>

namespace gui {

// The loaded window of a form class, found among the application's top-level windows; nullptr
// when none is loaded. Every form the program has is a single instance.
template <class Form>
Form* FindForm() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<Form*>(window)) {
      return form;
    }
  }
  return nullptr;
}

}  // namespace gui
