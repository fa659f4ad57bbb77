// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT

#include "ExpectedDesktop.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace testing_support {

// Compares the desktop Qt sees with what the environment says it should be and returns the
// differences joined by "; ", or an empty text if there are none. An expectation whose variable is
// unset is skipped. The application object must exist first, since theme, palette and fonts come
// from it.
QString UnmetDesktopExpectations() {
  QStringList unmet;
  const auto expect = [&unmet](const char* name, const QString& found) {
    if (qEnvironmentVariableIsSet(name) && qEnvironmentVariable(name) != found) {
      unmet << u"%1 is %2, not %3"_s.arg(QLatin1StringView(name), found,
                                         qEnvironmentVariable(name));
    }
  };
  // Both the theme and its font may be null; "none" then stands for the font, and can itself be
  // expected.
  const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
  const QFont* font = theme != nullptr ? theme->font(QPlatformTheme::SystemFont) : nullptr;
  expect("VELTANO_EXPECT_THEME_FONT",
         font != nullptr ? u"%1,%2"_s.arg(font->family()).arg(font->pointSizeF()) : u"none"_s);
  // The style Qt would choose where the program names none: the first the theme offers.
  QStringList styles;
  if (theme != nullptr) {
    styles = theme->themeHint(QPlatformTheme::StyleNames).toStringList();
  }
  expect("VELTANO_EXPECT_THEME_STYLE", styles.isEmpty() ? u"none"_s : styles.first());
  const QPalette palette = QApplication::palette();
  // name() gives "#rrggbb" in lower case, and the comparison is exact, so the variable must be
  // written that way.
  expect("VELTANO_EXPECT_WINDOW", palette.color(QPalette::Window).name());
  expect("VELTANO_EXPECT_WINDOW_TEXT", palette.color(QPalette::WindowText).name());
  const QString faces = qEnvironmentVariable("VELTANO_EXPECT_FACES");
  // A leading minus means the font must be absent: "A,-B" asks for A and forbids B.
  for (QString face : faces.split(u',', Qt::SkipEmptyParts)) {
    const bool wanted = !face.startsWith(u'-');
    if (!wanted) {
      face.remove(0, 1);
    }
    if (QFontDatabase::hasFamily(face) != wanted) {
      unmet << u"VELTANO_EXPECT_FACES: %1 is %2"_s.arg(face, wanted ? u"missing"_s : u"present"_s);
    }
  }
  return unmet.join(u"; "_s);
}

}  // namespace testing_support
