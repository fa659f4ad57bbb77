// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <span>

#include "platform/os/FileSystem.h"
#include "platform/os/LinuxSystemInformationTool.h"
#include "platform/os/ProgramLauncher.h"
#include "platform/os/Registry.h"
#include "platform/os/SystemCodePage.h"

using namespace Qt::StringLiterals;

namespace {

std::u16string U16(const QString& text) { return text.toStdU16String(); }

// Only a view: the array must outlive the span and stay unchanged while it is used.
std::span<const std::byte> AsBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const std::byte*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

}  // namespace

// Runs the Linux side of platform/os against real files and processes. Tests that start a program
// copy LAUNCH_TARGET into a temporary folder and read the ".ran" file it leaves beside itself,
// since Start() only reports whether the start worked. Some tests change state of the whole
// process, such as the current directory, signal handling or the signal mask, and put it back
// before they end.
class tst_LinuxBackend : public QObject {
  Q_OBJECT

 private slots:
  void startsExactlyTheNamedFile();
  void startsTheToolWithNothingOfVeltanosStart();
  void reportsAProgramThatCannotStart_data();
  void reportsAProgramThatCannotStart();
  void findsOnlyRegularFilesByTheirExactName();
  void answersOnlyTheToolLookup();
  void findsTheMostSpecificTool_data();
  void findsTheMostSpecificTool();
  void decodesTheSystemCodePage_data();
  void decodesTheSystemCodePage();
};

void tst_LinuxBackend::startsExactlyTheNamedFile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // Any shell that saw this name would run the touch commands in the current directory.
  QVERIFY(QDir(dir.path()).mkdir(u"dir with space"_s));
  const QString program =
      dir.filePath(u"dir with space/tool; touch INJECTED $(touch INJECTED2) `touch INJECTED3` &"_s);
  // QFile::copy() carries the permissions over, so the copy can be executed.
  QVERIFY(QFile::copy(QStringLiteral(LAUNCH_TARGET), program));
  const QString before = QDir::currentPath();
  // An injected touch would create its files in the current directory, which is now the folder
  // that is listed at the end.
  QDir::setCurrent(dir.path());

  const std::int32_t error = os::ProgramLauncher::Platform().Start(U16(program));

  QCOMPARE(error, 0);
  // Opens the file anew on each call and gives an empty array until it exists, so it can be polled
  // while the started program is still running.
  const auto seen = [&] {
    QFile ran(program + u".ran"_s);
    return ran.open(QIODevice::ReadOnly) ? ran.readAll().trimmed() : QByteArray();
  };
  // It ran with no arguments: the name was not split into words either.
  QVERIFY(QTest::qWaitFor([&] { return seen().split(' ').value(0) == "1"; }));
  QCOMPARE(seen().split(' ').value(0), QByteArray("1"));
  QDir::setCurrent(before);
  // The ".ran" file lies beside the program, inside "dir with space", so the top folder must hold
  // that one entry. INJECTED or its like would show up as a second.
  const QStringList everything =
      QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  QCOMPARE(everything, QStringList{u"dir with space"_s});
}

// Ignored signals, the signal mask and descriptors without close-on-exec all survive an exec. The
// test gives itself one or more of each, starts the tool and reads what the tool found. Had
// everything been passed on, the line would hold at least 2 ignored, 1 blocked and 1 open
// descriptor.
void tst_LinuxBackend::startsTheToolWithNothingOfVeltanosStart() {
  // What a start from a shell's background can leave Veltano with: SIGINT and SIGQUIT
  // ignored, a signal blocked, and descriptors of its parent's that are not close-on-exec.
  QTemporaryDir dir;
  const QString program = dir.filePath(u"tool"_s);
  QVERIFY(QFile::copy(QStringLiteral(LAUNCH_TARGET), program));
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction oldInt = {};
  struct sigaction oldQuit = {};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigset_t oldMask;
  // Blocks SIGUSR1 on top of what is already blocked and keeps the old mask for the restore below.
  sigprocmask(SIG_BLOCK, &usr1, &oldMask);
  const int inherited = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC

  const std::int32_t error = os::ProgramLauncher::Platform().Start(U16(program));

  ::close(inherited);
  // Everything is undone before the first comparison, since a failing QCOMPARE would return and
  // leave later tests with the changed signals.
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  QCOMPARE(error, 0);
  QFile ran(program + u".ran"_s);
  // The file exists for a moment before its line is written, so its size is checked too.
  QVERIFY(QTest::qWaitFor([&] { return ran.exists() && ran.size() > 0; }));
  QVERIFY(ran.open(QIODevice::ReadOnly));
  // One argument, no signal ignored or blocked, no descriptor beyond 0, 1 and 2.
  QCOMPARE(ran.readAll().trimmed(), QByteArray("1 0 0 0"));
}

void tst_LinuxBackend::reportsAProgramThatCannotStart_data() {
  QTest::addColumn<QString>("program");
  // The errno value that Start() is expected to return.
  QTest::addColumn<int>("error");
  // clang-format off
  QTest::newRow("missing")                                 << "/nonexistent/msinfo32" << 2;   // ENOENT
  QTest::newRow("empty")                                   << ""                      << 2;
  QTest::newRow("a directory")                             << "/tmp"                  << 13;  // EACCES
  // The file exists but has no execute bit, which gives the same EACCES as a directory.
  QTest::newRow("not executable")                          << "plain.txt"             << 13;
  // A script without "#!" is no program; no shell is asked to run it instead.
  QTest::newRow("executable text")                         << "script.sh"             << 8;   // ENOEXEC
  // The current directory is then a temporary folder without a file called sh, so ENOENT shows
  // that the one on PATH was not taken.
  QTest::newRow("relative names are not searched on PATH") << "sh"                    << 2;
  // clang-format on
}

void tst_LinuxBackend::reportsAProgramThatCannotStart() {
  QFETCH(QString, program);
  QFETCH(int, error);
  const QString before = QDir::currentPath();
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  // Both files hold a shell command that would leave INJECTED behind. Each QFile is closed at the
  // end of its turn, which matters because Linux refuses to execute a file that is still open for
  // writing.
  for (const char* name : {"plain.txt", "script.sh"}) {
    QFile file(QString::fromLatin1(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("touch INJECTED\n");
  }
  // Only script.sh becomes executable, which separates the ENOEXEC row from the EACCES one.
  QFile::setPermissions(u"script.sh"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A dot marks the two files created above and gives them a full path; other names are passed as
  // they stand. An absolute name in a new row must therefore contain no dot, as filePath() expects
  // relative names.
  const QString path = program.contains(u'.') ? dir.filePath(program) : program;
  QCOMPARE(os::ProgramLauncher::Platform().Start(U16(path)), error);
  // Gives a shell started by mistake time to create the file before its absence is checked.
  QTest::qWait(50);
  QVERIFY(!QFile::exists(u"INJECTED"_s));
  QDir::setCurrent(before);
}

void tst_LinuxBackend::findsOnlyRegularFilesByTheirExactName() {
  QTemporaryDir dir;
  QFile file(dir.filePath(u"MSINFO32.EXE"_s));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  os::FileSystem& files = os::FileSystem::Platform();
  QVERIFY(files.FileExists(U16(dir.filePath(u"MSINFO32.EXE"_s))));
  QVERIFY(!files.FileExists(U16(dir.filePath(u"msinfo32.exe"_s))));
  // Both patterns would match MSINFO32.EXE if wildcards were expanded; here they are plain names
  // of files that do not exist.
  QVERIFY(!files.FileExists(U16(dir.filePath(u"MSINFO*.EXE"_s))));
  QVERIFY(!files.FileExists(U16(dir.filePath(u"MSINFO3?.EXE"_s))));
  QVERIFY(!files.FileExists(U16(dir.path())));
  QVERIFY(!files.FileExists(u""));
}

void tst_LinuxBackend::answersOnlyTheToolLookup() {
  os::Registry& registry = os::Registry::Platform();
  os::RegKey key = 0;
  // A key that merely resembles the tool's, under the right root, is reported as missing.
  QCOMPARE(registry.OpenKey(os::kHKeyLocalMachine, u"SOFTWARE\\Microsoft\\Shared Tools Location", 0,
                            os::kKeyRead, key),
           os::kErrorFileNotFound);
  // The tool's key under another root (HKEY_CURRENT_USER) is not the tool's key.
  constexpr std::uint32_t kHKeyCurrentUser = 0x80000001;
  QCOMPARE(registry.OpenKey(kHKeyCurrentUser, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", 0,
                            os::kKeyRead, key),
           os::kErrorFileNotFound);
  // Key names are matched without regard to case, as in a Windows registry.
  QCOMPARE(registry.OpenKey(os::kHKeyLocalMachine, u"software\\microsoft\\shared tools\\msinfo", 0,
                            os::kKeyRead, key),
           os::kErrorSuccess);
  std::byte buffer[1024];
  std::uint32_t type = 0;
  // The length goes in as the size of the buffer and comes out as the number of bytes returned, so
  // it is set again before the second query.
  std::uint32_t length = sizeof buffer;
  QCOMPARE(registry.QueryValue(key, u"OTHER", type, buffer, length), os::kErrorFileNotFound);
  length = sizeof buffer;
  const std::int32_t result = registry.QueryValue(key, u"PATH", type, buffer, length);
  // Either outcome is right, depending on whether the machine has a suitable program installed.
  if (result == os::kErrorSuccess) {
    // Only when a system-information program is installed: then it is its full path.
    QCOMPARE(type, os::kRegSz);
    // The returned length includes the closing NUL, which is left out of the path.
    const QString path = QString::fromUtf8(reinterpret_cast<const char*>(buffer), length - 1);
    QVERIFY2(QFileInfo(path).isExecutable() && path.startsWith(u'/'), qPrintable(path));
  } else {
    QCOMPARE(result, os::kErrorFileNotFound);
  }
  QCOMPARE(registry.CloseKey(key), os::kErrorSuccess);
}

// The order of preference is hardinfo2, hardinfo, kinfocenter.
void tst_LinuxBackend::findsTheMostSpecificTool_data() {
  // What a root holds, each file executable unless it ends in " (not executable)"; the path
  // found in it.
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QString>("found");
  QTest::newRow("hardinfo2 and hardinfo side by side")
      << QStringList{u"usr/bin/hardinfo"_s, u"usr/bin/hardinfo2"_s, u"usr/bin/kinfocenter"_s}
      << u"usr/bin/hardinfo2"_s;
  // The program's rank counts before the folder's: hardinfo2 wins although hardinfo lies in a
  // folder that is searched earlier.
  QTest::newRow("hardinfo2 in a later folder than hardinfo")
      << QStringList{u"usr/bin/hardinfo"_s, u"usr/local/bin/hardinfo2"_s}
      << u"usr/local/bin/hardinfo2"_s;
  QTest::newRow("hardinfo before kinfocenter")
      << QStringList{u"usr/bin/kinfocenter"_s, u"bin/hardinfo"_s} << u"bin/hardinfo"_s;
  QTest::newRow("a hardinfo2 that cannot run")
      << QStringList{u"usr/bin/hardinfo2 (not executable)"_s, u"usr/bin/hardinfo"_s}
      << u"usr/bin/hardinfo"_s;
  // An executable with an unknown name is not accepted, and the result is an empty path.
  QTest::newRow("none") << QStringList{u"usr/bin/msinfo32"_s} << QString();
}

void tst_LinuxBackend::findsTheMostSpecificTool() {
  QFETCH(QStringList, installed);
  QFETCH(QString, found);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString notExecutable = u" (not executable)"_s;
  for (const QString& entry : installed) {
    // Takes the marker off a copy of the entry: "usr/bin/hardinfo2 (not executable)" creates
    // usr/bin/hardinfo2 below the root.
    const QString path = root.filePath(QString(entry).remove(notExecutable));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (!entry.endsWith(notExecutable)) {
      permissions |= QFile::ExeOwner;
    }
    QVERIFY(file.setPermissions(permissions));
  }
  // The search runs below the temporary root, so programs installed on the machine do not affect
  // the rows.
  const std::string tool = os::FindSystemInformationTool(root.path().toStdString());
  // The empty case is kept apart because filePath() of an empty name gives the root folder itself.
  QCOMPARE(QString::fromStdString(tool), found.isEmpty() ? QString() : root.filePath(found));
}

void tst_LinuxBackend::decodesTheSystemCodePage_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  // clang-format off
  QTest::newRow("ASCII") << QByteArray("C:\\Tools") << u"C:\\Tools"_s;
  QTest::newRow("Japanese") << QByteArray("ｼｽﾃﾑ情報") << u"ｼｽﾃﾑ情報"_s;
  // Four bytes become one character above U+FFFF, which takes two UTF-16 units.
  QTest::newRow("outside the BMP") << QByteArray("\xF0\x9F\x98\x80") << u"\U0001F600"_s;
  // The literal is split because "\xFFb" would be read as one longer hexadecimal escape.
  QTest::newRow("invalid byte") << QByteArray( "a\xFF" "b") << u"a\uFFFDb"_s;
  // The first two bytes of a three-byte sequence give one replacement character each.
  QTest::newRow("truncated sequence") << QByteArray("\xE6\x83") << u"\uFFFD\uFFFD"_s;
  // Decoded loosely, these two bytes would give "/", so a path separator could appear from bytes
  // that do not contain one.
  QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << u"\uFFFD\uFFFD"_s;
  // The bytes would stand for U+D800, half of a surrogate pair, which UTF-8 does not allow.
  QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << u"\uFFFD\uFFFD\uFFFD"_s;
  // clang-format on
}

void tst_LinuxBackend::decodesTheSystemCodePage() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdU16String(os::DecodeSystemCodePage(AsBytes(bytes))), text);
  if (!text.contains(QChar(0xFFFD))) {
    QCOMPARE(QByteArray::fromStdString(os::EncodeSystemCodePage(U16(text))), bytes);
  }
}

QTEST_GUILESS_MAIN(tst_LinuxBackend)
#include "tst_LinuxBackend.moc"
