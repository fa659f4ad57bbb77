// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT

#include "ExpectedDesktop.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace testing_support {

QString UnmetDesktopExpectations() {
  QStringList unmet;
  const auto expect = [&unmet](const char* name, const QString& found) {
    if (qEnvironmentVariableIsSet(name) && qEnvironmentVariable(name) != found) {
      unmet << u"%1 is %2, not %3"_s.arg(QLatin1StringView(name), found,
                                         qEnvironmentVariable(name));
    }
  };
  const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
  const QFont* font = theme != nullptr ? theme->font(QPlatformTheme::SystemFont) : nullptr;
  expect("VELTANO_EXPECT_THEME_FONT",
         font != nullptr ? u"%1,%2"_s.arg(font->family()).arg(font->pointSizeF()) : u"none"_s);
  const QPalette palette = QApplication::palette();
  expect("VELTANO_EXPECT_WINDOW", palette.color(QPalette::Window).name());
  expect("VELTANO_EXPECT_WINDOW_TEXT", palette.color(QPalette::WindowText).name());
  return unmet.join(u"; "_s);
}

}  // namespace testing_support
