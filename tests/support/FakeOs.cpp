/*
 * Replaces the registry, the file system and the program launcher with objects in memory that
 * record what they were asked. Each fake installs itself in its constructor and passes null to the
 * same install function in its destructor, so one created inside the life of another does not put
 * the outer one back. Tests fill in the keys, files or error code first, run the code under test
 * and then read the records.
 */
#include "FakeOs.h"

#include <algorithm>
#include <cstring>

namespace testing_support {
namespace {

// QChar and char16_t have the same size and meaning, so the characters can be copied directly. The
// length is passed because a view need not end in a NUL.
QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

FakeRegistry::FakeRegistry() { os::InstallRegistry(this); }
FakeRegistry::~FakeRegistry() { os::InstallRegistry(nullptr); }

void FakeRegistry::SetText(const QString& key, const QString& name, const QByteArray& bytes,
                           bool nul) {
  Value value;
  for (char c : bytes) {
    value.Data.push_back(static_cast<std::byte>(c));
  }
  // Leaving the NUL out gives a value that is not terminated, which a reader of registry text has
  // to cope with.
  if (nul) {
    value.Data.push_back(std::byte{0});
  }
  SetValue(key, name, std::move(value));
}

void FakeRegistry::SetValue(const QString& key, const QString& name, Value value) {
  // Names are folded to lower case here and in each lookup, so they match in any case, as in the
  // Windows registry.
  keys_[key.toLower()][name.toLower()] = std::move(value);
}

std::int32_t FakeRegistry::OpenKey(std::uint32_t root, std::u16string_view subKey, std::uint32_t,
                                   std::uint32_t access, os::RegKey& key) {
  Opened << Q(subKey);
  Accesses << access;
  const QString name = Q(subKey).toLower();
  if (root != os::kHKeyLocalMachine || !keys_.contains(name)) {
    return os::kErrorFileNotFound;
  }
  handles_ << name;
  // A handle is the position in handles_ plus one: the first key opened gets 1, and 0 stays
  // invalid.
  key = static_cast<os::RegKey>(handles_.size());
  ++OpenKeys;
  return os::kErrorSuccess;
}

std::int32_t FakeRegistry::QueryValue(os::RegKey key, std::u16string_view valueName,
                                      std::uint32_t& type, std::span<std::byte> buffer,
                                      std::uint32_t& dataLength) {
  if (key == 0 || key > static_cast<os::RegKey>(handles_.size())) {
    return 6;  // ERROR_INVALID_HANDLE
  }
  const auto& values = keys_[handles_[static_cast<qsizetype>(key - 1)]];
  const auto found = values.find(Q(valueName).toLower());
  if (found == values.end()) {
    return os::kErrorFileNotFound;
  }
  const std::vector<std::byte>& data = found->Data;
  // Length and type are set before the size check, so a caller whose buffer is too short learns
  // the size it needs. For 10 bytes and a buffer of 4, it gets 10 and no data.
  dataLength = static_cast<std::uint32_t>(data.size());
  type = found->Type;
  if (data.size() > buffer.size()) {
    return os::kErrorMoreData;
  }
  std::copy(data.begin(), data.end(), buffer.begin());
  return os::kErrorSuccess;
}

std::int32_t FakeRegistry::CloseKey(os::RegKey key) {
  Closed << key;
  if (key != 0 && key <= static_cast<os::RegKey>(handles_.size())) {
    // The handle stays in the list, so its number is not used again. OpenKeys is back at zero once
    // opens and closes balance.
    --OpenKeys;
    return os::kErrorSuccess;
  }
  return 6;  // ERROR_INVALID_HANDLE
}

FakeFileSystem::FakeFileSystem() { os::InstallFileSystem(this); }
FakeFileSystem::~FakeFileSystem() { os::InstallFileSystem(nullptr); }

bool FakeFileSystem::FileExists(std::u16string_view path) {
  Asked << Q(path);
  // The name must match exactly, including its case.
  return Files.contains(Q(path));
}

FakeLauncher::FakeLauncher() { os::InstallProgramLauncher(this); }
FakeLauncher::~FakeLauncher() { os::InstallProgramLauncher(nullptr); }

std::int32_t FakeLauncher::Start(std::u16string_view programFile) {
  Started << Q(programFile);
  return Error;
}

}  // namespace testing_support
