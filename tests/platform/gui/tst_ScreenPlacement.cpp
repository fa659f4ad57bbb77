// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QTest>

#include "platform/gui/look/ScreenPlacement.h"

Q_DECLARE_METATYPE(gui::ScreenArea)

class tst_ScreenPlacement : public QObject {
  Q_OBJECT

 private slots:
  void keepsAFrameInsideTheAvailableArea_data();
  void keepsAFrameInsideTheAvailableArea();
  void leavesTheRoomTheAreaHas_data();
  void leavesTheRoomTheAreaHas();
  void findsTheScreenNearestToAFrame_data();
  void findsTheScreenNearestToAFrame();
};

namespace {

gui::ScreenArea Area(QRect available, qreal ratio = 1.0, QPoint origin = {}) {
  return {available, origin, ratio};
}

}  // namespace

void tst_ScreenPlacement::keepsAFrameInsideTheAvailableArea_data() {
  QTest::addColumn<QRect>("client");
  QTest::addColumn<QMargins>("frame");
  QTest::addColumn<gui::ScreenArea>("screen");
  QTest::addColumn<QPoint>("placed");
  const QMargins thin(5, 24, 5, 5);
  const QRect xga(0, 0, 1024, 738);  // 1024 x 768 less a task bar at the bottom
  const QRect hd(0, 0, 1920, 1020);  // 1920 x 1080 less a task bar at the bottom
  // At ratios of 2 and 3 the figures Qt gave for IceWM's 4-pixel frame (5 on Debian 12) and its
  // work area of 1024 x 727 and 1920 x 1020 device pixels, and the dialog of 382 x 321.
  const QRect dialog(156, 129, 382, 321);
  // clang-format off
  QTest::newRow("fits: stays")                   << QRect(161, 131, 374, 316)  << thin       << Area(xga)                                              << QPoint(161, 131);
  QTest::newRow("fits exactly: stays")           << QRect(5, 24, 1014, 709)    << thin       << Area(xga)                                              << QPoint(5, 24);
  QTest::newRow("below the bottom: up")          << QRect(471, 388, 1140, 959) << thin       << Area(hd)                                               << QPoint(471, 56);
  QTest::newRow("past the right: left")          << QRect(905, 34, 190, 71)    << thin       << Area(xga)                                              << QPoint(829, 34);
  QTest::newRow("past both: up and left")        << QRect(905, 724, 190, 71)   << thin       << Area(xga)                                              << QPoint(829, 662);
  QTest::newRow("above and left of it: in")      << QRect(-15, 19, 190, 71)    << thin       << Area(xga)                                              << QPoint(5, 24);
  QTest::newRow("taller than the area: its top") << QRect(105, 74, 390, 871)   << thin       << Area(xga)                                              << QPoint(105, 24);
  QTest::newRow("wider than the area: its left") << QRect(105, 74, 1090, 271)  << thin       << Area(xga)                                              << QPoint(5, 74);
  QTest::newRow("a task bar above: below it")    << QRect(161, 34, 374, 316)   << thin       << Area(QRect(0, 30, 1024, 738))                          << QPoint(161, 54);
  // A panel at the top or the left moves where the area ends as well as where it begins.
  QTest::newRow("a panel above, past the bottom: up")  << QRect(161, 600, 374, 316) << thin << Area(QRect(0, 30, 1024, 738))  << QPoint(161, 447);
  QTest::newRow("a panel left, past the right: left")  << QRect(905, 34, 190, 71)   << thin << Area(QRect(48, 0, 976, 768))  << QPoint(829, 34);
  QTest::newRow("a second screen: on it")        << QRect(2005, 924, 390, 271) << thin       << Area(QRect(1920, 0, 1280, 1024), 1.0, QPoint(1920, 0)) << QPoint(2005, 748);
  QTest::newRow("no frame: to the very edge")    << QRect(900, 700, 200, 100)  << QMargins() << Area(xga)                                              << QPoint(824, 638);
  // 727 device pixels are 363.5 logical ones, given as 364: the frame's bottom at 364 stood at
  // 728. Its sides of 2 may be 4 device pixels, of 3 as many as 6.
  QTest::newRow("ratio 2: a half pixel of area") << dialog << QMargins(2, 12, 2, 2) << Area(QRect(0, 0, 512, 364), 2.0) << QPoint(127, 40);
  QTest::newRow("ratio 2: half-pixel sides")     << dialog << QMargins(3, 12, 3, 3) << Area(QRect(0, 0, 512, 364), 2.0) << QPoint(126, 39);
  // A side of 4 device pixels is 1.33 logical ones, given as 1.
  QTest::newRow("ratio 3: a third of a side")       << dialog                    << QMargins(1, 8, 1, 1) << Area(QRect(0, 0, 640, 340), 3.0) << QPoint(156, 17);
  QTest::newRow("ratio 3: too tall, below the top") << QRect(10, 10, 100, 400)   << QMargins(1, 8, 1, 1) << Area(QRect(0, 0, 640, 340), 3.0) << QPoint(10, 9);
  // At 1.25 the window's own place and height are rounded too: at 522 its 62 pixels would be
  // 653 + 78 device pixels, and its frame's bottom one past the 735 the area may have.
  QTest::newRow("ratio 1.25: its own rounding") << QRect(100, 600, 100, 62) << QMargins(4, 19, 4, 4) << Area(QRect(0, 0, 819, 588), 1.25) << QPoint(100, 521);
  QTest::newRow("ratio 2, fits: stays")         << dialog                   << QMargins(2, 12, 2, 2) << Area(QRect(0, 0, 960, 520), 2.0)  << QPoint(156, 129);
  // clang-format on
}

void tst_ScreenPlacement::keepsAFrameInsideTheAvailableArea() {
  QFETCH(QRect, client);
  QFETCH(QMargins, frame);
  QFETCH(gui::ScreenArea, screen);
  QFETCH(QPoint, placed);
  QCOMPARE(gui::ClientInside(client, frame, screen), placed);
}

void tst_ScreenPlacement::leavesTheRoomTheAreaHas_data() {
  QTest::addColumn<QMargins>("frame");
  QTest::addColumn<gui::ScreenArea>("screen");
  QTest::addColumn<QSize>("room");
  // clang-format off
  QTest::newRow("ratio 1: the area less the frame")     << QMargins(5, 24, 5, 5) << Area(QRect(0, 0, 800, 570))      << QSize(790, 541);
  QTest::newRow("ratio 2: a half pixel less")           << QMargins(2, 12, 2, 2) << Area(QRect(0, 0, 400, 286), 2.0) << QSize(395, 271);
  QTest::newRow("ratio 2, no frame: a half pixel less") << QMargins()            << Area(QRect(0, 0, 400, 300), 2.0) << QSize(399, 299);
  // clang-format on
}

void tst_ScreenPlacement::leavesTheRoomTheAreaHas() {
  QFETCH(QMargins, frame);
  QFETCH(gui::ScreenArea, screen);
  QFETCH(QSize, room);
  QCOMPARE(gui::ClientRoom(frame, screen), room);
}

void tst_ScreenPlacement::findsTheScreenNearestToAFrame_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QList<QRect>>("screens");
  QTest::addColumn<qsizetype>("nearest");
  const QList<QRect> one{QRect(0, 0, 1280, 1024)};
  // 1920 x 1080 and 1280 x 1024 side by side: below the shorter one is a strip of no screen.
  const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  // clang-format off
  QTest::newRow("no screen")                        << QRect(0, 0, 449, 84)        << QList<QRect>() << qsizetype(-1);
  QTest::newRow("far past one screen: that one")    << QRect(99999, 99999, 449, 84) << one           << qsizetype(0);
  QTest::newRow("on the first")                     << QRect(100, 100, 449, 84)    << two            << qsizetype(0);
  QTest::newRow("on the second")                    << QRect(2000, 100, 449, 84)   << two            << qsizetype(1);
  QTest::newRow("across both: the one with more")   << QRect(1800, 100, 449, 84)   << two            << qsizetype(1);
  QTest::newRow("partly below the shorter: it")     << QRect(2751, 996, 449, 84)   << two            << qsizetype(1);
  QTest::newRow("in the strip below it: it")        << QRect(3000, 1050, 449, 84)  << two            << qsizetype(1);
  QTest::newRow("in the strip, by the taller: it")  << QRect(1925, 1060, 449, 84)  << two            << qsizetype(0);
  QTest::newRow("left of both: the first")          << QRect(-900, 500, 449, 84)   << two            << qsizetype(0);
  // clang-format on
}

void tst_ScreenPlacement::findsTheScreenNearestToAFrame() {
  QFETCH(QRect, frame);
  QFETCH(QList<QRect>, screens);
  QFETCH(qsizetype, nearest);
  QCOMPARE(gui::NearestScreen(frame, screens), nearest);
}

QTEST_GUILESS_MAIN(tst_ScreenPlacement)
#include "tst_ScreenPlacement.moc"
