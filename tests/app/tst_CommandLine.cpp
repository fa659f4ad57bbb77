// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The command line on Linux, read before anything looks for a display: what it answers, what it
// refuses (wherever the refused argument stands) and what it passes on to Qt.
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/MainWindowOptions.h"

using namespace Qt::StringLiterals;

// Feeds argument lists to ReadCommandLine and checks the CommandLine that comes back, what
// AnswerCommandLine prints for it and which exit code it returns. Each list starts with the
// program's name, as argv does. All tests but the last are pairs: a _data slot fills a table, and
// QtTest runs the slot of the same name once for each row. Answers go to temporary streams, or to
// a device that is full, and Contents reads the temporary ones back. The last test applies parsed
// options to a real widget, so it depends on the screen it runs on.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// What a stream opened by tmpfile() holds.
QString Contents(std::FILE* stream) {
  // The stream has just been written to, and C allows a switch to reading only after a flush or a
  // repositioning; reading must also start at the first byte.
  std::fflush(stream);
  std::rewind(stream);
  QByteArray bytes;
  char buffer[4096];
  // Each block is appended by the length really read, and a count of 0 ends the loop: 5000 bytes
  // come as 4096, then 904, then 0.
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, stream)) {
    bytes.append(buffer, static_cast<qsizetype>(read));
  }
  // Decoded only when all bytes are in, because a Japanese character takes several bytes in UTF-8
  // and may straddle two blocks.
  return QString::fromUtf8(bytes);
}

// Converts the std::string arguments so that QCOMPARE can set them against the lists in the table.
QStringList QtArgumentsOf(const CommandLine& line) {
  QStringList arguments;
  for (const std::string& argument : line.QtArguments) {
    arguments << QString::fromStdString(argument);
  }
  return arguments;
}

}  // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared,
// using those ending in _data only to fill tables. The class has no fields, so no test leaves
// state in it for the next.
class tst_CommandLine : public QObject {
  Q_OBJECT

 private slots:
  void answersOrRefuses_data();
  void answersOrRefuses();
  void passesQtItsOptions_data();
  void passesQtItsOptions();
  void helpSaysWhatTheOptionsDo_data();
  void helpSaysWhatTheOptionsDo();
  void aWriteErrorIsAnError_data();
  void aWriteErrorIsAnError();
  void takesACaption_data();
  void takesACaption();
  void readsAWindowGeometry_data();
  void readsAWindowGeometry();
  void givesTheCalculatorItsCaptionAndPlace();
};

// Rows with exit code 0 expect text on standard output and nothing on standard error; rows with 2
// expect the reverse.
void tst_CommandLine::answersOrRefuses_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("out");  // the start of standard output
  QTest::addColumn<QString>("err");  // standard error
  // The version is spelled out, so this line has to change together with the program's version.
  const QString version = u"Veltano 1.1.2\n"_s;
  const QString help = u"使い方: veltano [Qt のオプション]\n"_s;
  // Wraps a reason in the text common to all refusals: "unknown option -x" becomes "veltano:
  // unknown option -x (veltano --help lists what it takes)" and a newline.
  const auto refused = [](const QString& why) {
    return u"veltano: %1 (veltano --help lists what it takes)\n"_s.arg(why);
  };
  // clang-format off
  QTest::newRow("--version")                  << QStringList{u"--version"_s}                  << 0 << version << QString();
  QTest::newRow("--help")                     << QStringList{u"--help"_s}                     << 0 << help    << QString();
  QTest::newRow("-h")                         << QStringList{u"-h"_s}                         << 0 << help    << QString();
  QTest::newRow("the first request wins")     << QStringList{u"--version"_s, u"--help"_s}    << 0 << version << QString();
  // Fusion is the value of -style here, so it is not refused as a stray argument the way file.txt
  // is below.
  QTest::newRow("with Qt's options")          << QStringList{u"-style"_s, u"Fusion"_s, u"-h"_s} << 0 << help << QString();
  QTest::newRow("-x")                         << QStringList{u"-x"_s}                         << 2 << QString() << refused(u"unknown option -x"_s);
  QTest::newRow("--bogus")                    << QStringList{u"--bogus"_s}                    << 2 << QString() << refused(u"unknown option --bogus"_s);
  QTest::newRow("--bogus after --version")    << QStringList{u"--version"_s, u"--bogus"_s}    << 2 << QString() << refused(u"unknown option --bogus"_s);
  QTest::newRow("--bogus before --version")   << QStringList{u"--bogus"_s, u"--version"_s}    << 2 << QString() << refused(u"unknown option --bogus"_s);
  // After -- even a known option counts as a plain argument, and the program accepts none.
  QTest::newRow("--version after --")         << QStringList{u"--"_s, u"--version"_s}         << 2 << QString() << refused(u"it takes no arguments, but was given \"--version\""_s);
  QTest::newRow("a file")                     << QStringList{u"file.txt"_s}                   << 2 << QString() << refused(u"it takes no arguments, but was given \"file.txt\""_s);
  QTest::newRow("a lone dash")                << QStringList{u"-"_s}                          << 2 << QString() << refused(u"it takes no arguments, but was given \"-\""_s);
  QTest::newRow("-display without a value")   << QStringList{u"-display"_s}                   << 2 << QString() << refused(u"option -display needs a value"_s);
  QTest::newRow("-style without a value")     << QStringList{u"-style"_s}                     << 2 << QString() << refused(u"option -style needs a value"_s);
  QTest::newRow("-platform without a value")  << QStringList{u"-platform"_s}                  << 2 << QString() << refused(u"option -platform needs a value"_s);
  // An empty value counts as a missing one here, whereas takesACaption expects -qwindowtitle to
  // accept it.
  QTest::newRow("-platform with an empty one") << QStringList{u"-platform"_s, u""_s}          << 2 << QString() << refused(u"option -platform needs a value"_s);
  // The message names the option with the dashes as typed but without the equals sign.
  QTest::newRow("--style= with none")         << QStringList{u"--style="_s}                   << 2 << QString() << refused(u"option --style needs a value"_s);
  QTest::newRow("a value for -reverse")       << QStringList{u"-reverse=yes"_s}               << 2 << QString() << refused(u"option -reverse takes no value"_s);
  QTest::newRow("a value missing before -h")  << QStringList{u"-h"_s, u"-display"_s}          << 2 << QString() << refused(u"option -display needs a value"_s);
  QTest::newRow("-qwindowtitle without a value") << QStringList{u"-qwindowtitle"_s}          << 2 << QString() << refused(u"option -qwindowtitle needs a value"_s);
  QTest::newRow("no geometry")                << QStringList{u"-qwindowgeometry"_s, u"big"_s} << 2 << QString() << refused(u"option -qwindowgeometry takes a geometry such as +100+50, not \"big\""_s);
  // clang-format on
}

void tst_CommandLine::answersOrRefuses() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, out);
  QFETCH(QString, err);
  const CommandLine line = ReadCommandLine(QStringList{u"veltano"_s} + arguments);
  QVERIFY(line.What != CommandLine::Action::Start);
  std::FILE* outStream = std::tmpfile();
  std::FILE* errStream = std::tmpfile();
  QCOMPARE(AnswerCommandLine(line, outStream, errStream), exitCode);
  // Read before the streams are closed, since closing a tmpfile() stream deletes its file.
  const QString printed = Contents(outStream);
  const QString said = Contents(errStream);
  std::fclose(outStream);
  std::fclose(errStream);
  // Any text starts with an empty prefix, so the second condition is needed for refusals: where
  // out is empty, nothing at all may have been printed.
  QVERIFY2(printed.startsWith(out) && (out.isEmpty() == printed.isEmpty()), qPrintable(printed));
  QCOMPARE(said, err);
}

void tst_CommandLine::passesQtItsOptions_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("qt");  // after the program's name
  // clang-format off
  QTest::newRow("none")                   << QStringList{}                                        << QStringList{};
  QTest::newRow("a lone --")              << QStringList{u"--"_s}                                 << QStringList{};
  QTest::newRow("options after a value")  << QStringList{u"-style"_s, u"Fusion"_s, u"-reverse"_s} << QStringList{u"-style"_s, u"Fusion"_s, u"-reverse"_s};
  // Qt's options may be typed with two dashes, but are handed on with one.
  QTest::newRow("two dashes")             << QStringList{u"--platform"_s, u"xcb"_s}               << QStringList{u"-platform"_s, u"xcb"_s};
  // The part after the equals sign becomes an argument of its own, so Qt sees one form whichever
  // was typed.
  QTest::newRow("a value after =")        << QStringList{u"--platform=offscreen"_s}               << QStringList{u"-platform"_s, u"offscreen"_s};
  QTest::newRow("-style=")                << QStringList{u"-style=Fusion"_s}                      << QStringList{u"-style"_s, u"Fusion"_s};
  // What follows -display is its value whatever it looks like, so this -h asks for no help and the
  // calculator starts.
  QTest::newRow("a value that looks like an option") << QStringList{u"-display"_s, u"-h"_s}      << QStringList{u"-display"_s, u"-h"_s};
  // Both options are taken out along with their values, and -nograb after them still gets through.
  QTest::newRow("the calculator's caption and place are not Qt's")
      << QStringList{u"-qwindowtitle"_s, u"Rechner"_s, u"-qwindowgeometry"_s, u"+10+20"_s, u"-nograb"_s}
      << QStringList{u"-nograb"_s};
  // clang-format on
}

void tst_CommandLine::passesQtItsOptions() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, qt);
  const CommandLine line = ReadCommandLine(QStringList{u"veltano"_s} + arguments);
  QCOMPARE(line.What, CommandLine::Action::Start);
  // The program's name stays in front, so a row with an empty qt list still expects one argument.
  QCOMPARE(QtArgumentsOf(line), QStringList{u"veltano"_s} + qt);
}

void tst_CommandLine::helpSaysWhatTheOptionsDo_data() {
  // Lines the help must hold as they stand: each says what the program does.
  QTest::addColumn<QString>("line");
  QTest::newRow("a place from the right and bottom, as X11 counts it")
      << u"  -qwindowgeometry +X+Y      where the calculator opens (-X-Y: from the right and "
         u"bottom)"_s;
  // The 2 promised here is the exit code that the refused rows of answersOrRefuses_data expect, so
  // the two must change together.
  QTest::newRow("the exit status of a refused command line")
      << u"its answer or is ended after an error, 2 for a command line it does not take."_s;
}

void tst_CommandLine::helpSaysWhatTheOptionsDo() {
  QFETCH(QString, line);
  std::FILE* outStream = std::tmpfile();
  std::FILE* errStream = std::tmpfile();
  QCOMPARE(AnswerCommandLine(ReadCommandLine({u"veltano"_s, u"--help"_s}), outStream, errStream),
           0);
  const QString help = Contents(outStream);
  std::fclose(outStream);
  std::fclose(errStream);
  // Splitting at newlines makes the match a whole line, so leading blanks and column spacing count
  // too.
  QVERIFY2(help.split(u'\n').contains(line), qPrintable(help));
}

void tst_CommandLine::aWriteErrorIsAnError_data() {
  QTest::addColumn<QString>("request");
  QTest::newRow("--version") << u"--version"_s;
  QTest::newRow("--help") << u"--help"_s;
}

void tst_CommandLine::aWriteErrorIsAnError() {
  QFETCH(QString, request);
  // On Linux /dev/full can be opened like any file, but writes to it fail with ENOSPC. Short
  // output may sit in the stream's buffer until a flush, so the failure has to surface before
  // AnswerCommandLine returns.
  std::FILE* full = std::fopen("/dev/full", "w");
  QVERIFY(full != nullptr);
  std::FILE* errStream = std::tmpfile();
  // The result is kept so that both streams are closed before QCOMPARE, which leaves the function
  // on a mismatch.
  const int exitCode = AnswerCommandLine(ReadCommandLine({u"veltano"_s, request}), full, errStream);
  std::fclose(full);
  const QString said = Contents(errStream);
  std::fclose(errStream);
  QCOMPARE(exitCode, 1);
  QCOMPARE(said, u"veltano: write error: No space left on device\n"_s);
}

void tst_CommandLine::takesACaption_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("title");
  // clang-format off
  QTest::newRow("a caption")               << QStringList{u"-qwindowtitle"_s, u"Rechner"_s} << u"Rechner"_s;
  QTest::newRow("an empty caption")        << QStringList{u"-qwindowtitle"_s, u""_s}        << u""_s;
  QTest::newRow("an empty caption after =") << QStringList{u"--qwindowtitle="_s}            << u""_s;
  // -title sets the same caption as -qwindowtitle. The empty argument is used up as its value, and
  // -nograb is read as the next option.
  QTest::newRow("X11's -title, empty")     << QStringList{u"-title"_s, u""_s, u"-nograb"_s} << u""_s;
  // clang-format on
}

void tst_CommandLine::takesACaption() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, title);
  const CommandLine line = ReadCommandLine(QStringList{u"veltano"_s} + arguments);
  QCOMPARE(line.What, CommandLine::Action::Start);
  // An empty caption must stay distinct from no caption, so presence is checked first; a failure
  // returns here, before the optional is dereferenced.
  QVERIFY(line.MainWindow.Title.has_value());
  QCOMPARE(*line.MainWindow.Title, title);
}

void tst_CommandLine::readsAWindowGeometry_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("read");  // width height x y, "-" for none; "none" for no geometry
  // clang-format off
  QTest::newRow("a place")                   << "+10+20"         << "- - +10 +20";
  // -0 is not +0: it means flush with the far edge, which is why the side is kept in a flag apart
  // from the number.
  QTest::newRow("from the right and bottom") << "-0-5"           << "- - -0 -5";
  QTest::newRow("a size and a place")        << "=400x300+10-20" << "400 300 +10 -20";
  QTest::newRow("a size")                    << "400X300"        << "400 300 - -";
  QTest::newRow("a width alone")             << "400"            << "none";
  QTest::newRow("one offset")                << "+10"            << "none";
  QTest::newRow("words")                     << "big"            << "none";
  QTest::newRow("something after")           << "+10+20x"        << "none";
  QTest::newRow("empty")                     << ""               << "none";
  // clang-format on
}

void tst_CommandLine::readsAWindowGeometry() {
  QFETCH(QString, text);
  QFETCH(QString, read);
  const std::optional<WindowGeometry> geometry = ParseWindowGeometry(text);
  // A row that expects a geometry fails on this comparison, and the return keeps the code below
  // from using an empty optional.
  if (!geometry) {
    QCOMPARE(u"none"_s, read);
    return;
  }
  const auto number = [](std::optional<int> value) {
    return value ? QString::number(*value) : u"-"_s;
  };
  // The number carries no sign of its own: 20 with fromFar set is written "-20", and without it
  // "+20". A lone "-" stands for a missing offset.
  const auto offset = [](std::optional<int> value, bool fromFar) {
    return value ? (fromFar ? u"-"_s : u"+"_s) + QString::number(*value) : u"-"_s;
  };
  QCOMPARE(QStringList({number(geometry->Width), number(geometry->Height),
                        offset(geometry->X, geometry->XFromRight),
                        offset(geometry->Y, geometry->YFromBottom)})
               .join(u' '),
           read);
}

void tst_CommandLine::givesTheCalculatorItsCaptionAndPlace() {
  QWidget window;
  // The fixed size is what lets the test show that the 100x100 asked for below leaves the window's
  // size alone.
  window.setFixedSize(439, 55);
  // Spans all screens of the virtual desktop; both expected places are reckoned from its corners.
  const QRect desktop = window.screen()->virtualGeometry();
  MainWindowOptions options;
  options.Title = u"Rechner"_s;
  options.Geometry = ParseWindowGeometry(u"100x100+10+20"_s);
  options.ApplyTo(window);
  QCOMPARE(window.windowTitle(), u"Rechner"_s);
  QCOMPARE(window.pos(), desktop.topLeft() + QPoint(10, 20));
  QCOMPARE(window.size(), QSize(439, 55));
  options.Geometry = ParseWindowGeometry(u"-0-5"_s);
  options.ApplyTo(window);
  // The far corner is that of the frame, not of the contents. On an 800x600 desktop at the origin,
  // whose bottom right is (799, 599), "-0-5" puts it at (799, 594).
  QCOMPARE(window.frameGeometry().bottomRight(), desktop.bottomRight() - QPoint(0, 5));
}

// Supplies main() with the application object that the QWidget in the last test needs. The moc
// output is included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
