// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT

// The Japanese face the windows are drawn in: chosen by the program in a fixed order, from what
// the machine has, and said once on stderr where nothing has Japanese glyphs (the suite runs
// again with a font configuration that sees DejaVu alone: see CMakeLists.txt).
#include <QFontInfo>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/gui/look/Fonts.h"

using namespace Qt::StringLiterals;

class tst_Fonts : public QObject {
  Q_OBJECT

 private slots:
  void asksForThePlatformsFacesInOrder();
  void choosesTheFirstFacePresent_data();
  void choosesTheFirstFacePresent();
  void leavesOutBitmapAndVerticalFaces_data();
  void leavesOutBitmapAndVerticalFaces();
  void choosesFromTheMachinesFaces();
};

void tst_Fonts::asksForThePlatformsFacesInOrder() {
#ifdef _WIN32
  QCOMPARE(gui::GothicFamilies(), QStringList({u"MS PGothic"_s, u"Yu Gothic UI"_s, u"Meiryo UI"_s,
                                               u"MS UI Gothic"_s, u"Ume P Gothic"_s}));
#else
  QCOMPARE(gui::GothicFamilies(), QStringList({u"Ume P Gothic"_s}));
#endif
}

void tst_Fonts::choosesTheFirstFacePresent_data() {
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QStringList>("withJapanese");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<bool>("databaseAsked");
  const QStringList windows = {u"Arial"_s, u"Courier"_s, u"Tahoma"_s};
  // clang-format off
  QTest::newRow("MS PGothic before all")
      << windows + QStringList{u"MS UI Gothic"_s, u"Meiryo UI"_s, u"Yu Gothic UI"_s, u"MS PGothic"_s}
      << QStringList{u"MS UI Gothic"_s} << u"MS PGothic"_s << false;
  QTest::newRow("then Yu Gothic UI")
      << windows + QStringList{u"MS UI Gothic"_s, u"Meiryo UI"_s, u"Yu Gothic UI"_s}
      << QStringList{u"MS UI Gothic"_s} << u"Yu Gothic UI"_s << false;
  QTest::newRow("then Meiryo UI")
      << windows + QStringList{u"MS UI Gothic"_s, u"Meiryo UI"_s}
      << QStringList{u"MS UI Gothic"_s} << u"Meiryo UI"_s << false;
  QTest::newRow("then MS UI Gothic")
      << windows + QStringList{u"MS UI Gothic"_s}
      << QStringList{u"MS UI Gothic"_s} << u"MS UI Gothic"_s << false;
  QTest::newRow("then Ume P Gothic")
      << windows + QStringList{u"IPAPGothic"_s, u"Ume P Gothic"_s}
      << QStringList{u"IPAPGothic"_s, u"Ume P Gothic"_s} << u"Ume P Gothic"_s << false;
  QTest::newRow("then the database's first face with Japanese glyphs")
      << windows + QStringList{u"IPAGothic"_s, u"IPAPGothic"_s}
      << QStringList{u"IPAPGothic"_s, u"IPAGothic"_s} << u"IPAPGothic"_s << true;
  QTest::newRow("none with Japanese glyphs")
      << windows << QStringList() << QString() << true;
  // clang-format on
}

void tst_Fonts::choosesTheFirstFacePresent() {
  QFETCH(QStringList, installed);
  QFETCH(QStringList, withJapanese);
  QFETCH(QString, chosen);
  QFETCH(bool, databaseAsked);
  // The order Windows is asked in; Linux asks for its first entry alone.
  const QStringList order = {u"MS PGothic"_s, u"Yu Gothic UI"_s, u"Meiryo UI"_s, u"MS UI Gothic"_s,
                             u"Ume P Gothic"_s};
  bool asked = false;
  QCOMPARE(gui::ChooseJapaneseFace(
               order, [&](const QString& face) { return installed.contains(face); },
               [&] {
                 asked = true;
                 return withJapanese;
               }),
           chosen);
  // Listing the faces with Japanese glyphs reads every face: done only when it is needed.
  QCOMPARE(asked, databaseAsked);
}

void tst_Fonts::leavesOutBitmapAndVerticalFaces_data() {
  QTest::addColumn<QStringList>("withJapanese");
  QTest::addColumn<QStringList>("bitmaps");
  QTest::addColumn<QStringList>("drawable");
  // clang-format off
  QTest::newRow("Wine's bitmap face before the scalable ones")
      << QStringList{u"FixedSys"_s, u"IPAGothic"_s, u"IPAPGothic"_s} << QStringList{u"FixedSys"_s}
      << QStringList{u"IPAGothic"_s, u"IPAPGothic"_s};
  QTest::newRow("a face for vertical writing beside its own")
      << QStringList{u"@MS UI Gothic"_s, u"MS UI Gothic"_s} << QStringList()
      << QStringList{u"MS UI Gothic"_s};
  QTest::newRow("bitmap faces alone")
      << QStringList{u"FixedSys"_s, u"Terminal"_s} << QStringList{u"FixedSys"_s, u"Terminal"_s}
      << QStringList();
  // clang-format on
}

void tst_Fonts::leavesOutBitmapAndVerticalFaces() {
  QFETCH(QStringList, withJapanese);
  QFETCH(QStringList, bitmaps);
  QFETCH(QStringList, drawable);
  QCOMPARE(gui::DrawableFamilies(withJapanese,
                                 [&](const QString& face) { return !bitmaps.contains(face); }),
           drawable);
}

void tst_Fonts::choosesFromTheMachinesFaces() {
  // The face this run's machine must give ("none" where no face has Japanese glyphs).
  const QString expected = qEnvironmentVariable("VELTANO_EXPECT_JAPANESE_FACE");
#ifdef _WIN32
  QVERIFY(expected.isEmpty());
  QVERIFY(!gui::JapaneseFace().isEmpty());
  QCOMPARE(QFontInfo(gui::DefaultFormFont()).family(), gui::JapaneseFace());
#else
  QVERIFY2(!expected.isEmpty(), "VELTANO_EXPECT_JAPANESE_FACE is not set");
  // What the choice writes on stderr, asked for several times as the windows do.
  QTemporaryFile said;
  QVERIFY(said.open());
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(said.handle(), STDERR_FILENO);
  const QString face = gui::JapaneseFace();
  const QString drawn = QFontInfo(gui::DefaultFormFont()).family();
  gui::JapaneseGothicFont(15.75, true);
  gui::JapaneseFace();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  said.seek(0);
  const QString text = QString::fromUtf8(said.readAll());
  if (expected == u"none"_s) {
    QCOMPARE(face, QString());
    QCOMPARE(text,
             u"veltano: no font with Japanese glyphs is installed: Japanese texts show as "
             "boxes; install a Japanese font (on Debian: fonts-horai-umefont)\n"_s);
  } else {
    QCOMPARE(face, expected);
    QCOMPARE(drawn, expected);
    QCOMPARE(text, QString());
  }
#endif
}

QTEST_MAIN(tst_Fonts)
#include "tst_Fonts.moc"
