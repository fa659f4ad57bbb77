// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// What the program says when Qt cannot start it, from what Qt said on the way; and that what Qt
// says during the start, from any thread, is held and then passed on whole.
#include <QTest>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/gui/errors/StartupFailure.h"

using namespace Qt::StringLiterals;

using gui::StartupMessage;

namespace {

// Qt's last word when no platform plug-in could be started.
const QString kNoPlugin =
    u"This application failed to start because no Qt platform plugin could be initialized. "
    u"Reinstalling the application may fix this problem.\n\n"
    u"Available platform plugins are: minimal, offscreen, xcb, wayland.\n"_s;

// "warning: text" and the like, as Qt's message types are written.
QList<StartupMessage> Said(const QStringList& lines) {
  // A prefix that is not in the table gives the map's default value, which is QtDebugMsg, so a
  // misspelt one turns into a debug message without notice.
  static const QMap<QString, QtMsgType> kTypes = {{u"debug"_s, QtDebugMsg},
                                                  {u"info"_s, QtInfoMsg},
                                                  {u"warning"_s, QtWarningMsg},
                                                  {u"critical"_s, QtCriticalMsg}};
  QList<StartupMessage> said;
  for (const QString& line : lines) {
    // Only the first ": " separates type and text; later ones stay in the text, so "debug:
    // linuxfb: opening /dev/fb0" gives "linuxfb: opening /dev/fb0". Each line has to contain one.
    const qsizetype colon = line.indexOf(u": "_s);
    said << StartupMessage{kTypes.value(line.left(colon)), u"qt.qpa"_s, line.mid(colon + 2)};
  }
  return said;
}

// At file scope because a Qt message handler is a plain function and cannot capture, and atomic
// because Qt may call the handler from several threads at once.
std::atomic<int> threadMessagesPassedOn{0};

// Counts only the test's own messages, known by how they begin, so that anything else Qt says
// meanwhile does not change the total.
void CountThreadMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(u"from a thread"_s)) {
    ++threadMessagesPassedOn;
  }
}

}  // namespace

// Covers two parts of the startup failure code. StartupFailureText is a matter of input and
// output: the tables give it what Qt said, the fatal message and the display settings, and compare
// the two lines it makes, Japanese first, then English. StartupFailureExit is tested by its
// lifetime: while it exists messages are held, and once it is gone they reach the handler that was
// installed before it.
class tst_StartupFailure : public QObject {
  Q_OBJECT

 private slots:
  void saysWhatWentWrong_data();
  void saysWhatWentWrong();
  void namesThePlugInAsWritten_data();
  void namesThePlugInAsWritten();
  void holdsWhatEveryThreadSays();
};

// In each row, said is what Qt reported on the way and fatal its last message; display and
// waylandDisplay stand for the variables DISPLAY and WAYLAND_DISPLAY.
void tst_StartupFailure::saysWhatWentWrong_data() {
  QTest::addColumn<QStringList>("said");
  QTest::addColumn<QString>("fatal");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("waylandDisplay");
  QTest::addColumn<QString>("expected");
  const QString noWlDisplay =
      u"critical: Failed to create wl_display (No such file or directory)"_s;
  // Builds the line Qt gives for a plug-in that was found but did not start. It tells the text
  // which plug-in was tried.
  const auto notLoaded = [](const char* plugin) {
    return u"info: Could not load the Qt platform plugin \"%1\" in \"\" even though it was found."_s
        .arg(QLatin1StringView(plugin));
  };

  // The name comes from the warning, and the list after "available" from the end of kNoPlugin.
  QTest::newRow("a plug-in that is not installed")
      << QStringList{u"warning: Could not find the Qt platform plugin \"bogus\" in \"\""_s}
      << kNoPlugin << ":1"
      << ""
      << u"veltano: 画面を扱う Qt のプラグイン「bogus」がありません。\n"
         u"veltano: Qt has no platform plug-in \"bogus\" (QT_QPA_PLATFORM or -platform asks for "
         u"it); available: minimal, offscreen, xcb, wayland.\n"_s;
  // An X display is set as well, but the failure is Wayland's, so the text names the compositor
  // and leaves :1 out.
  QTest::newRow("a compositor that does not answer")
      << QStringList{noWlDisplay, notLoaded("wayland")} << kNoPlugin << ":1"
      << "nobody-here"
      << u"veltano: Wayland の画面 (nobody-here) に接続できません。\n"
         u"veltano: cannot connect to the Wayland compositor \"nobody-here\"; Qt says: Failed to "
         u"create wl_display (No such file or directory)\n"_s;
  QTest::newRow("no compositor at the default socket")
      << QStringList{noWlDisplay, notLoaded("wayland")} << kNoPlugin << ""
      << ""
      << u"veltano: Wayland の画面 (wayland-0) に接続できません。\n"
         u"veltano: cannot connect to the Wayland compositor \"wayland-0\"; Qt says: Failed to "
         u"create wl_display (No such file or directory)\n"_s;
  // Nothing but the "Could not load" line is there to go by, so the name of the plug-in stands
  // where Qt's reason would.
  QTest::newRow("a Wayland plug-in that fails without a word")
      << QStringList{notLoaded("wayland-egl")} << kNoPlugin << ":1"
      << "wayland-1"
      << u"veltano: Wayland の画面 (wayland-1) に接続できません。\n"
         u"veltano: cannot connect to the Wayland compositor \"wayland-1\"; Qt says: "
         u"wayland-egl\n"_s;
  // The display named is the one in Qt's warning, :99, and not the :1 of the display column.
  QTest::newRow("an X display that does not answer")
      << QStringList{u"warning: could not connect to display :99"_s, notLoaded("xcb")} << kNoPlugin
      << ":1"
      << ""
      << u"veltano: 画面 :99 に接続できません。\n"
         u"veltano: cannot connect to the X display :99; Qt says: could not connect to display "
         u":99\n"_s;
  QTest::newRow("no display at all")
      << QStringList{u"warning: could not connect to display "_s, notLoaded("xcb")} << kNoPlugin
      << ""
      << ""
      << u"veltano: 画面に接続できません。デスクトップのセッションから起動してください。\n"
         u"veltano: cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it "
         u"from a desktop session.\n"_s;
  // Qt says the same as in the row above, but here WAYLAND_DISPLAY is set, so the claim that
  // neither variable is would be false. The general text is used instead: plug-in, warning and
  // fatal message joined by "; ", with the warning's trailing space gone and the fatal message cut
  // before its list of plug-ins.
  QTest::newRow("X chosen where only WAYLAND_DISPLAY is set")
      << QStringList{u"warning: could not connect to display "_s, notLoaded("xcb")} << kNoPlugin
      << ""
      << "wayland-0"
      << u"veltano: 画面を扱う Qt のプラグインを起動できません。\n"
         u"veltano: Qt cannot start its platform plug-in: plug-in \"xcb\": could not connect to "
         u"display; This application failed to start because no Qt platform plugin could be "
         u"initialized. Reinstalling the application may fix this problem.\n"_s;
  // The debug and info lines have to be left out; the warning and the fatal message remain, in
  // that order.
  QTest::newRow("another plug-in's warnings, not its debugging")
      << QStringList{u"debug: QFactoryLoader::QFactoryLoader() checking directory path"_s,
                     u"info: EGL device integration plugin keys: (eglfs_kms)"_s,
                     u"warning: QStandardPaths: XDG_RUNTIME_DIR not set"_s}
      << u"Could not find DRM device!"_s << ""
      << ""
      << u"veltano: 画面を扱う Qt のプラグインを起動できません。\n"
         u"veltano: Qt cannot start its platform plug-in: QStandardPaths: XDG_RUNTIME_DIR not "
         u"set; Could not find DRM device!\n"_s;
  // Two things are dropped: the debug line, and the locale warning, although it is a warning and
  // comes first. The critical message and the other warning are kept in the order given.
  QTest::newRow("a plug-in that finds no screen, in a locale that is not UTF-8")
      << QStringList{u"warning: Detected locale \"C\" with character encoding \"ANSI_X3.4-1968\", "
                     u"which is not UTF-8.\nQt depends on a UTF-8 locale, and has switched to "
                     u"\"C.UTF-8\" instead."_s,
                     u"critical: Failed to open framebuffer /dev/fb0 (No such file or directory)"_s,
                     u"debug: linuxfb: opening /dev/fb0"_s,
                     u"warning: linuxfb: Failed to initialize screen"_s}
      << u"Cannot create window: no screens available"_s << ":1"
      << ""
      << u"veltano: 表示できる画面がありません。\n"
         u"veltano: Qt's platform plug-in has no screen to show the program on; Qt says: Failed "
         u"to open framebuffer /dev/fb0 (No such file or directory); linuxfb: Failed to "
         u"initialize screen\n"_s;
}

void tst_StartupFailure::saysWhatWentWrong() {
  QFETCH(QStringList, said);
  QFETCH(QString, fatal);
  QFETCH(QString, display);
  QFETCH(QString, waylandDisplay);
  QFETCH(QString, expected);
  QCOMPARE(gui::StartupFailureText(Said(said), fatal, display, waylandDisplay), expected);
}

void tst_StartupFailure::namesThePlugInAsWritten_data() {
  // What -platform or QT_QPA_PLATFORM said, in the bytes written; the name Qt gives in its
  // message (the bytes read as Latin-1, lowered); the name the two lines give.
  QTest::addColumn<QByteArray>("asked");
  QTest::addColumn<QString>("named");
  QTest::addColumn<QString>("written");
  // clang-format off
#ifndef _WIN32
  // The bytes of a UTF-8 locale, as Linux hands them over; Windows gives its programs the ANSI
  // code page's.
  QTest::newRow("half-width katakana")          << QByteArray("ｸｽ")                        << u"ï½¸ï½½"_s << u"ｸｽ"_s;
  // The bytes C3 A9 read as Latin-1 are "Ã©", and lowering makes that "ã©", whose bytes are no
  // longer UTF-8. The name cannot be decoded back, so it has to be found by comparing with the
  // bytes asked for.
  QTest::newRow("a lead byte Qt lowered")       << QByteArray("é")                          << u"ã©"_s       << u"é"_s;
  // The request has to be split at ";" and cut at the ":" that begins a plug-in's options before
  // the names can be compared.
  QTest::newRow("the second of a list, with options") << QByteArray("xcb;ｸｽ:fontengine=freetype") << u"ï½¸ï½½"_s << u"ｸｽ"_s;
#endif
  QTest::newRow("capitals")                     << QByteArray("Bogus")                      << u"bogus"_s    << u"Bogus"_s;
  // Nothing asked for matches, so the name stays as Qt gave it.
  QTest::newRow("a name that was not asked for") << QByteArray("xcb")                       << u"bogus"_s    << u"bogus"_s;
  // clang-format on
}

void tst_StartupFailure::namesThePlugInAsWritten() {
  QFETCH(QByteArray, asked);
  QFETCH(QString, named);
  QFETCH(QString, written);
  const QList<StartupMessage> said =
      Said({u"warning: Could not find the Qt platform plugin \"%1\" in \"\""_s.arg(named)});
  // Both places in the expected text carry the same number, so one arg() fills the Japanese and
  // the English line.
  QCOMPARE(gui::StartupFailureText(said, kNoPlugin, u":1"_s, QString(), asked),
           u"veltano: 画面を扱う Qt のプラグイン「%1」がありません。\n"
           u"veltano: Qt has no platform plug-in \"%1\" (QT_QPA_PLATFORM or -platform asks for "
           u"it); available: minimal, offscreen, xcb, wayland.\n"_s.arg(written));
}

// Eight threads write 5000 messages each while the start is under way. None may reach the handler
// before the scope ends, and all 40000 have to be there after it: one lost or passed on twice
// changes the count.
void tst_StartupFailure::holdsWhatEveryThreadSays() {
  constexpr int kThreads = 8;
  constexpr int kEach = 5000;
  // Installed before the StartupFailureExit is made, because the held messages go to the handler
  // that was there first.
  const QtMessageHandler before = qInstallMessageHandler(CountThreadMessages);
  threadMessagesPassedOn = 0;
  int whileStarting = 0;
  {
    const gui::StartupFailureExit starting;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([] {
        for (int i = 0; i < kEach; ++i) {
          qWarning("from a thread, message %d", i);
        }
      });
    }
    // Joined inside the scope, so that all messages are written while they are still being held,
    // and because destroying a thread that was not joined ends the process.
    for (std::thread& thread : threads) {
      thread.join();
    }
    // Read while the StartupFailureExit still exists; the closing brace is what passes the
    // messages on.
    whileStarting = threadMessagesPassedOn;
  }
  const int afterwards = threadMessagesPassedOn;
  // Put back before the comparisons, which return from the test when they fail and would leave the
  // counting handler installed.
  qInstallMessageHandler(before);
  QCOMPARE(whileStarting, 0);
  QCOMPARE(afterwards, kThreads * kEach);
}

QTEST_GUILESS_MAIN(tst_StartupFailure)
#include "tst_StartupFailure.moc"
