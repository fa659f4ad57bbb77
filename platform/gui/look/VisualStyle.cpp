// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/VisualStyle.h"

#include <QByteArray>
#include <QtGlobal>

namespace gui {

// Qt reads QT_STYLE_OVERRIDE once, while the application object is made, after the command
// line's -style and before its own choice; it is taken away again at once, so that the
// programs Veltano starts do not inherit it.
VisualStyleByDefault::VisualStyleByDefault() {
#ifdef _WIN32
  if (!qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE")) {
    chosen_ = qputenv("QT_STYLE_OVERRIDE", "windowsvista");
  }
#endif
}

VisualStyleByDefault::~VisualStyleByDefault() {
  if (chosen_) {
    qunsetenv("QT_STYLE_OVERRIDE");
  }
}

}  // namespace gui
