// The Windows backend of platform/os against a real registry, file system and CreateProcess
// (Wine's, on the build machine). Plain C++: it prints one line per failed check and closes
// with "N passed, N failed".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/FileSystem.h"
#include "platform/os/ProgramLauncher.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryValue.h"
#include "platform/os/SystemCodePage.h"

namespace {

int passed = 0;
int failed = 0;

// Counts the outcome and goes on, so one failed check does not stop the later ones. The two totals
// give the closing line and the exit code.
void Check(bool ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL: %s\n", what);
  }
}

// The key that SetValue and Query spell out in their own string types. The three spellings must
// stay the same, or the clean-up in wmain misses what the tests wrote.
const wchar_t kTestKey[] = L"SOFTWARE\\VeltanoTest";

// Writes the bytes exactly as given through the ANSI call: size alone decides whether a text is
// stored with its NUL. RegCreateKeyExA opens the key when it is already there, so each call can
// add another value to it.
void SetValue(const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VeltanoTest", 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key, nullptr);
  RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

// What one Query brought back. Result is the error code of the open or, once that worked, of the
// query; Data stays empty unless both gave 0.
struct Read {
  std::int32_t Result = -1;
  std::uint32_t Type = 0;
  std::vector<std::byte> Data;
};

// Opens the key, reads one value and closes the key again. When the open fails its code becomes
// the Result, so a missing key and a missing value reach the caller the same way.
Read Query(std::u16string_view keyName, std::u16string_view valueName) {
  os::Registry& registry = os::Registry::Platform();
  Read read;
  os::RegKey key = 0;
  read.Result = registry.OpenKey(os::kHKeyLocalMachine, keyName, 0, os::kKeyRead, key);
  if (read.Result != 0) {
    return read;
  }
  // TestRegistry's longest texts are measured against this size: 1024 bytes must fit and 1025 must
  // not.
  std::byte buffer[1024];
  // Goes in as the room in the buffer and comes back as the number of bytes read, which sets the
  // end of Data below.
  std::uint32_t length = sizeof buffer;
  read.Result = registry.QueryValue(key, valueName, read.Type, buffer, length);
  if (read.Result == 0) {
    read.Data.assign(buffer, buffer + length);
  }
  Check(registry.CloseKey(key) == 0, "an opened key closes");
  return read;
}

// The sizes are compared first, so memcmp never reads past the end of Data.
bool DataIs(const Read& read, const void* bytes, std::size_t size) {
  return read.Data.size() == size && std::memcmp(read.Data.data(), bytes, size) == 0;
}

void TestRegistry() {
  const std::u16string key = u"SOFTWARE\\VeltanoTest";
  // "C:\Tools" has 8 characters: a size of 9 stores the NUL too, the 8 on the next line leaves it
  // out.
  SetValue("WithNul", REG_SZ, "C:\\Tools", 9);
  SetValue("WithoutNul", REG_SZ, "C:\\Tools", 8);
  SetValue("Empty", REG_SZ, "", 0);
  // Stored as the bytes 10 00 00 01, so a reader that took them in the wrong order would get
  // another number.
  const DWORD number = 0x01000010;
  SetValue("Number", REG_DWORD, &number, sizeof number);
  SetValue("Binary", REG_BINARY, "\x01\x02", 2);
  // 1023 characters and the NUL make 1024 bytes, which fill Query's buffer to the last byte. The
  // next text is one byte longer.
  const std::string fits(1023, 'a');
  SetValue("Fits", REG_SZ, fits.c_str(), 1024);
  const std::string tooLong(1024, 'a');
  SetValue("TooLong", REG_SZ, tooLong.c_str(), 1025);

  Read read = Query(key, u"WithNul");
  Check(read.Result == 0 && read.Type == os::kRegSz && DataIs(read, "C:\\Tools", 9),
        "REG_SZ with its NUL");
  read = Query(key, u"WithoutNul");
  // Stored without its NUL; the ANSI call may add one when it converts the text.
  Check(read.Result == 0 && (DataIs(read, "C:\\Tools", 8) || DataIs(read, "C:\\Tools", 9)),
        "REG_SZ without NUL");
  read = Query(key, u"Empty");
  Check(read.Result == 0 && read.Data.empty(), "zero data bytes");
  read = Query(key, u"Number");
  Check(read.Result == 0 && read.Type == os::kRegDword && DataIs(read, &number, 4), "REG_DWORD");
  read = Query(key, u"Binary");
  Check(read.Result == 0 && read.Type == 3, "an unsupported type is read with its type");
  read = Query(key, u"Fits");
  Check(read.Result == 0 && read.Data.size() == 1024, "1023 characters fit the 1024-byte buffer");
  read = Query(key, u"TooLong");
  Check(read.Result == os::kErrorMoreData, "1024 characters do not");
  read = Query(key, u"Missing");
  Check(read.Result == os::kErrorFileNotFound, "a missing value");
  read = Query(u"SOFTWARE\\VeltanoTest\\Missing", u"Value");
  Check(read.Result == os::kErrorFileNotFound, "a missing key");
}

// The values above as the program reads them: text, a number, or not read at all.
void TestValueText() {
  using Outcome = os::RegistryValue::Outcome;
  // Reads the values TestRegistry left in the registry, so that test has to run first.
  const auto read = [](std::u16string_view key, std::u16string_view name) {
    return os::ReadRegistryValue(os::kHKeyLocalMachine, key, name);
  };
  const std::u16string key = u"SOFTWARE\\VeltanoTest";
  os::RegistryValue value = read(key, u"WithNul");
  Check(value.Result == Outcome::Read && value.Text == u"C:\\Tools", "text loses its NUL");
  value = read(key, u"WithoutNul");
  Check(value.Result == Outcome::Read && value.Text == u"C:\\Tools", "text without NUL");
  value = read(key, u"Empty");
  Check(value.Result == Outcome::Read && value.Text.empty(), "no data bytes read as empty text");
  value = read(key, u"Number");
  // 0x01000010 is 16777216 + 16.
  Check(value.Result == Outcome::Read && value.Text == u"16777232", "a DWORD reads as decimal");
  Check(read(key, u"Binary").Result == Outcome::UnsupportedType, "REG_BINARY is not read");
  Check(read(key, u"Fits").Text == std::u16string(1023, u'a'), "1023 characters read whole");
  Check(read(key, u"TooLong").Result == Outcome::Missing, "longer data counts as missing");
  Check(read(key, u"Missing").Result == Outcome::Missing, "a missing value is missing");
  Check(read(u"SOFTWARE\\VeltanoTest\\Missing", u"Value").Result == Outcome::Missing,
        "a value under a missing key is missing");
}

// Needs a system code page of 932, which the first check states: under another one the Japanese
// texts below would not come through the ANSI side unchanged.
void TestJapanese() {
  Check(GetACP() == 932, "the system code page is 932");
  HKEY created = nullptr;
  // The wide calls store the name and the path as UTF-16, whatever the code page, so the
  // conversion is tested on the reading side alone.
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\VeltanoTest\\\u30c4\u30fc\u30eb", 0, nullptr, 0,
                  KEY_ALL_ACCESS, nullptr, &created, nullptr);
  const wchar_t path[] = L"C:\\\u30c4\u30fc\u30eb\\msinfo32.exe";
  // sizeof path counts bytes, two for each character, and includes the closing NUL.
  RegSetValueExW(created, L"PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  RegCloseKey(created);

  const Read read = Query(u"SOFTWARE\\VeltanoTest\\\u30c4\u30fc\u30eb", u"PATH");
  Check(read.Result == 0, "a Japanese key name opens through the code page");
  std::vector<std::byte> text = read.Data;
  // The stored NUL comes back with the data and would otherwise be decoded as a character. The
  // test for empty comes first because back() needs an element.
  if (!text.empty() && text.back() == std::byte{0}) {
    text.pop_back();
  }
  Check(os::DecodeSystemCodePage(text) == u"C:\\\u30c4\u30fc\u30eb\\msinfo32.exe",
        "Japanese data reads back from code page 932");
  Check(os::EncodeSystemCodePage(u"\u30c4") == "\x83\x63", "encodes to code page 932");
}

// GetTempPathW ends its path with a backslash, so the name is appended directly. A directory left
// by an earlier run makes CreateDirectoryW fail, and is simply used again.
std::wstring TempDirectory() {
  wchar_t buffer[MAX_PATH];
  GetTempPathW(MAX_PATH, buffer);
  std::wstring dir = std::wstring(buffer) + L"veltano-test";
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

// Copies unit by unit, which keeps the text intact because wchar_t holds UTF-16 on Windows.
std::u16string U16(const std::wstring& text) { return {text.begin(), text.end()}; }

void TestFiles(const std::wstring& dir) {
  const std::wstring normal = dir + L"\\MSINFO32.EXE";
  const std::wstring hidden = dir + L"\\HIDDEN.EXE";
  const std::wstring system = dir + L"\\SYSTEM.EXE";
  for (const std::wstring& name : {normal, hidden, system}) {
    CloseHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_SYSTEM);
  os::FileSystem& files = os::FileSystem::Platform();
  Check(files.FileExists(U16(normal)), "a normal file exists");
  Check(!files.FileExists(U16(hidden)), "a hidden file counts as absent");
  Check(!files.FileExists(U16(system)), "a system file counts as absent");
  Check(!files.FileExists(U16(dir)), "a directory counts as absent");
  // The pattern would match MSINFO32.EXE, created above, if the name were expanded instead of
  // taken literally.
  Check(!files.FileExists(U16(dir + L"\\MSINFO*.EXE")), "a wildcard is no pattern");
  Check(!files.FileExists(U16(dir + L"\\NONE.EXE")), "a missing file");
}

// Waits up to 400 x 25 ms, 10 seconds, for the started program to leave its marker. Gives back the
// first line with its line break, or an empty text when the time runs out.
std::string ReadMarker(const std::wstring& program) {
  const std::wstring marker = program + L".ran";
  for (int i = 0; i < 400; ++i) {
    if (FILE* in = _wfopen(marker.c_str(), L"r")) {
      char line[64] = {};
      const bool got = std::fgets(line, sizeof line, in) != nullptr;
      std::fclose(in);
      // The marker can exist before its line is written; an empty one is tried again.
      if (got) {
        return line;
      }
    }
    Sleep(25);
  }
  return {};
}

void TestLauncher(const std::wstring& dir, const std::wstring& target) {
  const std::wstring folder = dir + L"\\dir with space";
  CreateDirectoryW(folder.c_str(), nullptr);
  // cmd.exe would run the part after "&" and make the directory.
  const std::wstring program = folder + L"\\tool & mkdir injected.exe";
  Check(CopyFileW(target.c_str(), program.c_str(), FALSE) != 0, "the test program is in place");
  // A "mkdir injected.exe" run by a shell would most likely land in the current directory, where
  // the relative name below is looked up.
  SetCurrentDirectoryW(folder.c_str());
  Check(os::ProgramLauncher::Platform().Start(U16(program)) == 0, "a path with spaces starts");
  Check(ReadMarker(program) == "1 1 1 1 1\n",
        "it ran as exactly that program, in a normal window that came to the front");
  // Leaves a wrongly started second command a moment to make its directory before the check looks
  // for it.
  Sleep(100);
  Check(GetFileAttributesW(L"injected.exe") == INVALID_FILE_ATTRIBUTES, "nothing else ran");
  Check(os::ProgramLauncher::Platform().Start(U16(folder + L"\\none.exe")) == ERROR_FILE_NOT_FOUND,
        "a missing program reports ERROR_FILE_NOT_FOUND");
  Check(os::ProgramLauncher::Platform().Start(u"") != 0, "an empty command does not start");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::printf("usage: tst_WindowsBackend LAUNCH_TARGET.exe\n");
    return 2;
  }
  const std::wstring dir = TempDirectory();
  TestRegistry();
  TestValueText();
  TestJapanese();
  TestFiles(dir);
  TestLauncher(dir, argv[1]);
  // Comes after all tests, since they share the key, and takes the Japanese subkey with it.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, kTestKey);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
