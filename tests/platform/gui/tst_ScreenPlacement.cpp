#include <QTest>

#include "platform/gui/look/ScreenPlacement.h"

class tst_ScreenPlacement : public QObject {
  Q_OBJECT

 private slots:
  void keepsAFrameInsideTheAvailableArea_data();
  void keepsAFrameInsideTheAvailableArea();
};

void tst_ScreenPlacement::keepsAFrameInsideTheAvailableArea_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("placed");
  const QRect hd(0, 0, 1920, 1020);  // 1920 x 1080 less a task bar at the bottom
  // clang-format off
  QTest::newRow("fits: stays")                      << QRect(156, 107, 384, 345)   << QRect(0, 0, 1024, 738)  << QPoint(156, 107);
  QTest::newRow("fits exactly: stays")              << QRect(0, 0, 1024, 738)      << QRect(0, 0, 1024, 738)  << QPoint(0, 0);
  QTest::newRow("below the bottom: up")             << QRect(466, 364, 1150, 988)  << hd                      << QPoint(466, 32);
  QTest::newRow("past the right: left")             << QRect(900, 10, 200, 100)    << QRect(0, 0, 1024, 738)  << QPoint(824, 10);
  QTest::newRow("past both: up and left")           << QRect(900, 700, 200, 100)   << QRect(0, 0, 1024, 738)  << QPoint(824, 638);
  QTest::newRow("above and left of it: in")         << QRect(-20, -5, 200, 100)    << QRect(0, 0, 1024, 738)  << QPoint(0, 0);
  QTest::newRow("taller than the area: its top")    << QRect(100, 50, 400, 900)    << QRect(0, 0, 1024, 738)  << QPoint(100, 0);
  QTest::newRow("wider than the area: its left")    << QRect(100, 50, 1100, 300)   << QRect(0, 0, 1024, 738)  << QPoint(0, 50);
  QTest::newRow("a task bar above: below it")       << QRect(156, 10, 384, 345)    << QRect(0, 30, 1024, 738) << QPoint(156, 30);
  QTest::newRow("a second screen: on it")           << QRect(2000, 900, 400, 300)  << QRect(1920, 0, 1280, 1024) << QPoint(2000, 724);
  // clang-format on
}

void tst_ScreenPlacement::keepsAFrameInsideTheAvailableArea() {
  QFETCH(QRect, frame);
  QFETCH(QRect, available);
  QFETCH(QPoint, placed);
  QCOMPARE(gui::FrameInside(frame, available), placed);
}

QTEST_GUILESS_MAIN(tst_ScreenPlacement)
#include "tst_ScreenPlacement.moc"
