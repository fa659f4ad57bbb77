// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The Windows backend of platform/os against a real registry, file system and CreateProcessW
// (Wine's, on the build machine, with a Japanese system code page).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/FileSystem.h"
#include "platform/os/ProgramLauncher.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryValue.h"
#include "platform/os/SystemCodePage.h"

using namespace Qt::StringLiterals;

// Lets a test data column hold an Outcome. It has to stand outside any namespace.
Q_DECLARE_METATYPE(os::RegistryValue::Outcome)

namespace {

// The same key in two forms: the narrow one for the direct Windows calls that prepare and clean
// up, the UTF-16 one for the backend under test. Both must name the same key.
constexpr char kTestKey[] = "SOFTWARE\\VeltanoTest";
constexpr char16_t kTestKey16[] = u"SOFTWARE\\VeltanoTest";

// Writes through the Windows API itself, not the backend, so the tests compare the backend with
// independently stored data. The size decides whether a text's NUL is handed over: "C:\\Tools" is
// 8 bytes without it and 9 with it.
void SetValue(const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  // Opens the key if it exists and creates it otherwise, so the values can be written in any
  // order.
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                  nullptr);
  RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

// What one pass through Query() found. Type, Data and Closed keep their initial values when the
// key cannot be opened.
struct Read {
  std::int32_t Result = -1;
  std::uint32_t Type = 0;
  QByteArray Data;
  bool Closed = false;
};

// Goes through the backend's open, query and close in turn. Result holds the code of the step that
// failed, or 0, and the key is closed even when the query fails.
Read Query(std::u16string_view keyName, std::u16string_view valueName) {
  os::Registry& registry = os::Registry::Platform();
  Read read;
  os::RegKey key = 0;
  read.Result = registry.OpenKey(os::kHKeyLocalMachine, keyName, 0, os::kKeyRead, key);
  if (read.Result != 0) {
    return read;
  }
  // The size matters to the tests: the value "Fits" fills these 1024 bytes exactly and "TooLong"
  // needs one more.
  std::byte buffer[1024];
  std::uint32_t length = sizeof buffer;
  read.Result = registry.QueryValue(key, valueName, read.Type, buffer, length);
  if (read.Result == 0) {
    // Built with an explicit length, so NULs inside or at the end of the data are kept.
    read.Data = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(length));
  }
  read.Closed = registry.CloseKey(key) == 0;
  return read;
}

std::u16string U16(const QString& text) { return text.toStdU16String(); }

// Windows lets a started program come to the front when its starter is in front, as Veltano is
// when its button is pressed. This window puts the test there.
class ForegroundWindow {
 public:
  // Uses the predefined STATIC class, so no window class has to be registered. Coming to the front
  // can take a while or be refused, so the constructor waits up to two seconds and leaves the
  // verdict to InFront().
  ForegroundWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"starter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    SetForegroundWindow(window_);
    [[maybe_unused]] const bool inFront =
        QTest::qWaitFor([this] { return GetForegroundWindow() == window_; }, 2000);
  }
  ~ForegroundWindow() { DestroyWindow(window_); }
  // A copy would destroy the same window a second time.
  ForegroundWindow(const ForegroundWindow&) = delete;
  ForegroundWindow& operator=(const ForegroundWindow&) = delete;

  bool InFront() const { return GetForegroundWindow() == window_; }

 private:
  HWND window_;
};

// Waits up to ten seconds for the started program's ".ran" file to exist and have content. An
// empty string means that it did not appear or could not be opened.
QString ReadMarker(const QString& program) {
  QFile marker(program + u".ran"_s);
  if (!QTest::qWaitFor([&] { return marker.exists() && marker.size() > 0; }, 10000) ||
      !marker.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromLatin1(marker.readAll()).trimmed();
}

}  // namespace

// Runs the Windows side of platform/os against the system itself. Qt Test calls initTestCase()
// first and cleanupTestCase() last, so the registry tests share one set of values under
// HKEY_LOCAL_MACHINE and need the right to write there. The start tests copy
// win_launch_target.exe, expected beside the test program, into a temporary folder and judge the
// start by the marker file it leaves.
class tst_WindowsBackend : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void queriesTheRealRegistry();
  void readsValuesAsText_data();
  void readsValuesAsText();
  void usesCodePage932();
  void findsOnlyNormalFilesByTheirExactName();
  void startsExactlyTheNamedProgramInAWindowInFront();
  void refusesANameWithANulInside();
  void reportsAProgramThatCannotStart();
};

void tst_WindowsBackend::initTestCase() {
  // Eight characters and the NUL.
  SetValue("WithNul", REG_SZ, "C:\\Tools", 9);
  SetValue("WithoutNul", REG_SZ, "C:\\Tools", 8);
  SetValue("Empty", REG_SZ, "", 0);
  // 0x01000010 is 16777216 + 16, the 16777232 that readsValuesAsText expects as text.
  const DWORD number = 0x01000010;
  SetValue("Number", REG_DWORD, &number, sizeof number);
  SetValue("Binary", REG_BINARY, "\x01\x02", 2);
  // 1023 characters and a NUL make 1024 bytes; the longer text below comes to 1025.
  const std::string fits(1023, 'a');
  SetValue("Fits", REG_SZ, fits.c_str(), 1024);
  const std::string tooLong(1024, 'a');
  SetValue("TooLong", REG_SZ, tooLong.c_str(), 1025);
}

// Removes the key with everything below it, including the subkey that usesCodePage932 creates.
void tst_WindowsBackend::cleanupTestCase() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTestKey); }

void tst_WindowsBackend::queriesTheRealRegistry() {
  Read read = Query(kTestKey16, u"WithNul");
  QCOMPARE(read.Result, 0);
  QCOMPARE(read.Type, os::kRegSz);
  // The length of 9 takes in the literal's own closing NUL: the raw query returns data as stored,
  // and only ReadRegistryValue() strips it.
  QCOMPARE(read.Data, QByteArray("C:\\Tools", 9));
  QVERIFY(read.Closed);
  // Stored without its NUL; the ANSI call may add one when it converts the text.
  read = Query(kTestKey16, u"WithoutNul");
  QVERIFY2(read.Data == QByteArray("C:\\Tools") || read.Data == QByteArray("C:\\Tools", 9),
           read.Data.constData());
  QCOMPARE(Query(kTestKey16, u"Number").Type, os::kRegDword);
  QCOMPARE(Query(kTestKey16, u"Binary").Type, 3u);  // REG_BINARY, read with its type
  QCOMPARE(Query(kTestKey16, u"Fits").Data.size(), 1024);
  // A value too large for the buffer is reported as an error and not cut short.
  QCOMPARE(Query(kTestKey16, u"TooLong").Result, os::kErrorMoreData);
  QCOMPARE(Query(kTestKey16, u"Missing").Result, os::kErrorFileNotFound);
  // Here opening the key already fails, while the line above opens the key and misses the value.
  QCOMPARE(Query(u"SOFTWARE\\VeltanoTest\\Missing", u"Value").Result, os::kErrorFileNotFound);
}

void tst_WindowsBackend::readsValuesAsText_data() {
  using Outcome = os::RegistryValue::Outcome;
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("name");
  QTest::addColumn<Outcome>("outcome");
  QTest::addColumn<QString>("text");
  const QString key = QString::fromUtf16(kTestKey16);
  // clang-format off
  QTest::newRow("text loses its NUL")       << key << "WithNul"    << Outcome::Read            << "C:\\Tools";
  QTest::newRow("text without NUL")         << key << "WithoutNul" << Outcome::Read            << "C:\\Tools";
  // A value that exists with no data is read as empty text, which is different from a missing one.
  QTest::newRow("no data bytes")            << key << "Empty"      << Outcome::Read            << "";
  QTest::newRow("a DWORD as decimal")       << key << "Number"     << Outcome::Read            << "16777232";
  QTest::newRow("REG_BINARY is not read")   << key << "Binary"     << Outcome::UnsupportedType << "";
  QTest::newRow("1023 characters fit")      << key << "Fits"       << Outcome::Read            << QString(1023, u'a');
  // The registry's "more data" error ends up as Missing, so a text that is too long is never
  // returned in part.
  QTest::newRow("longer data is missing")   << key << "TooLong"    << Outcome::Missing         << "";
  QTest::newRow("a missing value")          << key << "Missing"    << Outcome::Missing         << "";
  // The key itself does not exist, yet the outcome is the same as for a missing value.
  QTest::newRow("a value of a missing key") << key + "\\Missing" << "Value" << Outcome::Missing << "";
  // clang-format on
}

void tst_WindowsBackend::readsValuesAsText() {
  QFETCH(QString, key);
  QFETCH(QString, name);
  // The column is fetched by its exact type; the short name Outcome exists only inside the
  // function that fills the table.
  QFETCH(os::RegistryValue::Outcome, outcome);
  QFETCH(QString, text);
  const os::RegistryValue value = os::ReadRegistryValue(os::kHKeyLocalMachine, U16(key), U16(name));
  QCOMPARE(value.Result, outcome);
  QCOMPARE(QString::fromStdU16String(value.Text), text);
}

void tst_WindowsBackend::usesCodePage932() {
  // The bytes expected at the end hold for this code page only, so the test stops here on a system
  // with another one.
  QCOMPARE(GetACP(), 932u);
  HKEY created = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\VeltanoTest\\\u30c4\u30fc\u30eb", 0, nullptr, 0,
                  KEY_ALL_ACCESS, nullptr, &created, nullptr);
  // Key and path are written with the wide functions, which involve no code page, so each
  // conversion seen below is the backend's. sizeof counts bytes and includes the NUL, as the
  // registry call expects.
  const wchar_t path[] = L"C:\\\u30c4\u30fc\u30eb\\msinfo32.exe";
  RegSetValueExW(created, L"PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  RegCloseKey(created);

  // The key's name goes out and the path comes back through code page 932.
  const os::RegistryValue value = os::ReadRegistryValue(
      os::kHKeyLocalMachine, u"SOFTWARE\\VeltanoTest\\\u30c4\u30fc\u30eb", u"PATH");
  QCOMPARE(value.Result, os::RegistryValue::Outcome::Read);
  QCOMPARE(QString::fromStdU16String(value.Text), u"C:\\ツール\\msinfo32.exe"_s);
  // One character becomes two bytes, the second of which, 0x63, would be the letter c on its own.
  QCOMPARE(QByteArray::fromStdString(os::EncodeSystemCodePage(u"ツ")), QByteArray("\x83\x63"));
}

void tst_WindowsBackend::findsOnlyNormalFilesByTheirExactName() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString normal = QDir::toNativeSeparators(dir.filePath(u"MSINFO32.EXE"_s));
  const QString hidden = QDir::toNativeSeparators(dir.filePath(u"HIDDEN.EXE"_s));
  const QString system = QDir::toNativeSeparators(dir.filePath(u"SYSTEM.EXE"_s));
  // Each file is closed at the end of its turn, before its attributes are changed.
  for (const QString& name : {normal, hidden, system}) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  // utf16() gives NUL-terminated 16-bit units, the same size as wchar_t on Windows.
  SetFileAttributesW(reinterpret_cast<const wchar_t*>(hidden.utf16()), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(reinterpret_cast<const wchar_t*>(system.utf16()), FILE_ATTRIBUTE_SYSTEM);
  os::FileSystem& files = os::FileSystem::Platform();
  QVERIFY(files.FileExists(U16(normal)));
  // The hidden and the system file do exist; their attributes alone make the lookup say no.
  QVERIFY(!files.FileExists(U16(hidden)));
  QVERIFY(!files.FileExists(U16(system)));
  QVERIFY(!files.FileExists(U16(QDir::toNativeSeparators(dir.path()))));
  // The pattern would match MSINFO32.EXE if it reached a Windows file search as it is.
  QVERIFY(!files.FileExists(U16(QDir::toNativeSeparators(dir.filePath(u"MSINFO*.EXE"_s)))));
  QVERIFY(!files.FileExists(U16(QDir::toNativeSeparators(dir.filePath(u"NONE.EXE"_s)))));
}

void tst_WindowsBackend::startsExactlyTheNamedProgramInAWindowInFront() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir(u"dir with space"_s));
  // cmd.exe would run the part after "&" and make the directory.
  const QString program =
      QDir::toNativeSeparators(dir.filePath(u"dir with space/tool & mkdir injected.exe"_s));
  QVERIFY(
      QFile::copy(QCoreApplication::applicationDirPath() + u"/win_launch_target.exe"_s, program));
  const QString before = QDir::currentPath();
  // A mkdir run by mistake would create its directory here, where it is looked for below.
  QDir::setCurrent(dir.filePath(u"dir with space"_s));
  // Must exist before the start and stay until the marker is read, because the right to bring a
  // program to the front depends on it.
  const ForegroundWindow starter;
  QVERIFY(starter.InFront());
  QCOMPARE(os::ProgramLauncher::Platform().Start(U16(program)), 0);
  // argc 1, a show mode given, SW_SHOWNORMAL, visible, in the foreground.
  QCOMPARE(ReadMarker(program), u"1 1 1 1 1"_s);
  QTest::qWait(100);
  QVERIFY(!QFile::exists(u"injected.exe"_s));
  // Leaves the temporary folder before it is removed, as Windows does not delete a directory that
  // is some process's current one.
  QDir::setCurrent(before);
}

void tst_WindowsBackend::refusesANameWithANulInside() {
  // Windows would read the name only up to the NUL, and start (or find) that file.
  QTemporaryDir dir;
  const QString program = QDir::toNativeSeparators(dir.filePath(u"tool.exe"_s));
  QVERIFY(
      QFile::copy(QCoreApplication::applicationDirPath() + u"/win_launch_target.exe"_s, program));
  // Built from pieces because the NUL must lie inside the string's length. The part before it
  // names a real program, so a call that stopped at the NUL would succeed and be noticed.
  const std::u16string withNul = U16(program) + u'\0' + u"tail.exe";
  QVERIFY(!os::FileSystem::Platform().FileExists(withNul));
  QCOMPARE(os::ProgramLauncher::Platform().Start(withNul), std::int32_t{ERROR_FILE_NOT_FOUND});
  // Gives a program started by mistake a second to write its marker.
  QTest::qWait(1000);
  QVERIFY(!QFile::exists(program + u".ran"_s));
}

void tst_WindowsBackend::reportsAProgramThatCannotStart() {
  os::ProgramLauncher& launcher = os::ProgramLauncher::Platform();
  // The two errors differ by what is missing: here the folder, in the next line only the file.
  QCOMPARE(launcher.Start(u"C:\\nonexistent\\msinfo32.exe"), std::int32_t{ERROR_PATH_NOT_FOUND});
  QCOMPARE(launcher.Start(u"C:\\windows\\none.exe"), std::int32_t{ERROR_FILE_NOT_FOUND});
  // For an empty name just a failure is required, not a particular code.
  QVERIFY(launcher.Start(u"") != 0);
}

// Supplies main() with a QCoreApplication, which applicationDirPath() needs.
QTEST_GUILESS_MAIN(tst_WindowsBackend)
#include "tst_WindowsBackend.moc"
