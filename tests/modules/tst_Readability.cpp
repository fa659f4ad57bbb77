// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Every text of every window stands out from what is behind it by at least 4.5:1: the colour
// the control draws its text in against the colour the window shows behind it, read from its
// pixels (a transparent label shows its window's background). Under the desktop's own colours (the
// suite runs again with the gtk3 platform theme, light and dark, and under Wine with a
// high-contrast scheme) and under the dark and high-contrast palettes that desktops give their
// programs.
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "ExpectedDesktop.h"
#include "MeasuringMessageBox.h"
#include "ModalAnswer.h"
#include "ScopedNumberSigns.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmSplash.h"
#include "modules/Module1.h"
#include "modules/basLib.h"
#include "platform/gui/errors/ShowErrorReport.h"
#include "platform/gui/look/Contrast.h"
#include "platform/gui/look/DesktopColours.h"
#include "platform/gui/services/Forms.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/runtime/ErrorInfo.h"

using namespace Qt::StringLiterals;

using testing_support::ModalAnswer;

namespace {

// The palettes desktops give programs, as QPalette roles: a dark scheme (GNOME's Adwaita dark
// through the gtk3 platform theme, KDE's Breeze Dark), and Windows' high-contrast schemes.
QPalette PaletteOf(const QString& name) {
  QPalette palette = QApplication::palette();
  const auto set = [&palette](QColor window, QColor text, QColor base, QColor highlight,
                              QColor highlighted) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Window, window);
      palette.setColor(group, QPalette::Button, window);
      palette.setColor(group, QPalette::WindowText, text);
      palette.setColor(group, QPalette::ButtonText, text);
      palette.setColor(group, QPalette::Base, base);
      palette.setColor(group, QPalette::Text, text);
      palette.setColor(group, QPalette::Highlight, highlight);
      palette.setColor(group, QPalette::HighlightedText, highlighted);
    }
  };
  if (name == u"dark"_s) {
    set(QColor(0x32, 0x32, 0x32), QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24),
        QColor(0x30, 0x8C, 0xC6), QColor(0xF0, 0xF0, 0xF0));
  } else if (name == u"high contrast, white on black"_s) {
    set(Qt::black, Qt::white, Qt::black, QColor(0x1A, 0xEB, 0xFF), Qt::black);
  } else if (name == u"high contrast, black on white"_s) {
    set(Qt::white, Qt::black, Qt::white, QColor(0x37, 0x00, 0x6E), Qt::white);
  }
  return palette;
}

// Where a control draws its text, in its own coordinates: inside any frame or bevel.
QRect TextArea(const QWidget& control) {
  if (auto* button = qobject_cast<const QPushButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(&control)) {
    return edit->viewport()->geometry();
  }
  return control.contentsRect().adjusted(2, 2, -2, -2);
}

// The colour a control draws its text in, from its palette as it stands.
QColor TextColour(const QWidget& control) {
  if (qobject_cast<const QLineEdit*>(&control) != nullptr ||
      qobject_cast<const QPlainTextEdit*>(&control) != nullptr) {
    return control.palette().color(QPalette::Text);
  }
  if (qobject_cast<const QPushButton*>(&control) != nullptr) {
    return control.palette().color(QPalette::ButtonText);
  }
  return control.palette().color(control.foregroundRole());
}

// The contrast of a control's text with what is behind it on screen: the commonest colour of
// the pixels where the text stands. (The text's own pixels are no measure: a stroke that falls
// between two pixels shows half its colour in each, though the eye reads it whole.)
double MeasuredContrast(const QImage& window, const QWidget& control) {
  const QRect area =
      TextArea(control).translated(control.mapTo(control.window(), QPoint())) & window.rect();
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++counts[window.pixel(x, y)];
    }
  }
  QRgb background = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  return gui::ContrastRatio(TextColour(control), QColor(background));
}

bool HasText(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    return !label->text().isEmpty();
  }
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) {
    return !edit->text().isEmpty();
  }
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(&control)) {
    return !edit->toPlainText().isEmpty();
  }
  return qobject_cast<const QPushButton*>(&control) != nullptr;
}

struct Lowest {
  double Contrast = 21.0;
  QString Control;
};

// The least readable text of a window on screen.
Lowest LeastReadable(QWidget& window) {
  const QImage image = window.grab().toImage();
  Lowest lowest;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible() || !HasText(*control) ||
        control->objectName().startsWith(u"qt_scrollarea"_s)) {
      continue;
    }
    const double contrast = MeasuredContrast(image, *control);
    if (contrast < lowest.Contrast) {
      const QString name = control->objectName();
      lowest = {contrast,
                name.isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : name};
    }
  }
  return lowest;
}

}  // namespace

class tst_Readability : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyTextStandsOut_data();
  void everyTextStandsOut();
};

void tst_Readability::initTestCase() {
  // A run under a theme or a colour scheme says what it must find (see CMakeLists.txt).
  const QString unmet = testing_support::UnmetDesktopExpectations();
  QVERIFY2(unmet.isEmpty(), qPrintable(unmet));
  // As start-up does.
  gui::FollowDesktopColours();
}

void tst_Readability::everyTextStandsOut_data() {
  QTest::addColumn<QString>("palette");
  QTest::newRow("the desktop's own colours") << "desktop";
#ifndef _WIN32
  // Windows gives a program its colours with its visual style: it runs again with Windows'
  // own high-contrast schemes instead.
  QTest::newRow("dark") << "dark";
  QTest::newRow("high contrast, white on black") << "high contrast, white on black";
  QTest::newRow("high contrast, black on white") << "high contrast, black on white";
#endif
}

void tst_Readability::everyTextStandsOut() {
  QFETCH(QString, palette);
  const QPalette before = QApplication::palette();
  QApplication::setPalette(PaletteOf(palette));
  const testing_support::ScopedNumberSigns japanese({u'.', u','});
  QMap<QString, Lowest> seen;

  basLib::ShowSplash(0, 12);
  seen[u"splash"_s] = LeastReadable(*gui::FindForm<frmSplash>());
  basLib::CloseSplash();

  frmMain* calculator = Module1::LoadMainForm();
  calculator->show();
  QVERIFY(QTest::qWaitForWindowExposed(calculator));
  calculator->findChild<QLineEdit*>("txtWa")->setText(u"7"_s);
  calculator->findChild<QLineEdit*>("txtWr")->setText(u"2"_s);
  calculator->findChild<QPushButton*>("cmdKe")->click();
  seen[u"main window"_s] = LeastReadable(*calculator);

  {
    const ModalAnswer answer([&](QWidget& modal) {
      seen[u"version dialog"_s] = LeastReadable(modal);
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    calculator->findChild<QPushButton*>("cmdAbout")->click();
    QCOMPARE(answer.Failure(), QString());
  }
  QStringList boxesMeasured;
  QStringList boxFailures;
  {
    testing_support::MeasuringMessageBox boxes(
        [&](const gui::MessageBoxRequest& request, QMessageBox& box) {
          seen[u"box "_s + request.Title] = LeastReadable(box);
        });
    calculator->findChild<QLineEdit*>("txtWr")->clear();
    calculator->findChild<QPushButton*>("cmdKe")->click();
    runtime::Err() = {7, u"メモリが不足しています。", u"frmMain.cmdKe_Click", 0};
    gui::ShowErrorReport();
    boxesMeasured = boxes.Measured;
    boxFailures = boxes.Failures;
  }
  delete calculator;
  QApplication::setPalette(before);
  QVERIFY2(boxFailures.isEmpty(), qPrintable(boxFailures.join(u", "_s)));
  QCOMPARE(boxesMeasured.join(u", "_s), u"ｴﾗｰ1, ｴﾗｰの通知"_s);

  QStringList unreadable;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    qInfo("%s: %s, lowest %.1f:1 (%s)", qPrintable(palette), qPrintable(it.key()), it->Contrast,
          qPrintable(it->Control));
    if (it->Contrast < gui::kReadableContrast) {
      unreadable << u"%1 %2 %3:1"_s.arg(it.key(), it->Control).arg(it->Contrast, 0, 'f', 1);
    }
  }
  QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", "_s)));
}

QTEST_MAIN(tst_Readability)
#include "tst_Readability.moc"
