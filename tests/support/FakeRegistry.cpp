// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "FakeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace testing_support {
namespace {

// Keeps an in-memory registry whose key and value names are folded to lower case when stored and
// when looked up, so case never matters. A test fills a nested map; opening a key appends its name
// to a list and hands out a handle, which queries and closes check against that list. Opens and
// closes are logged before their outcome is decided, so refused ones show up too.
constexpr std::int32_t kErrorInvalidHandle = 6;

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

FakeRegistry::Value FakeRegistry::Bytes(std::uint32_t type, const QByteArray& bytes) {
  Value value{type, {}};
  for (char c : bytes) {
    value.Data.push_back(static_cast<std::byte>(c));
  }
  return value;
}

void FakeRegistry::SetText(const QString& key, const QString& name, const QByteArray& bytes) {
  SetValue(key, name, Bytes(os::kRegSz, bytes + QByteArray(1, '\0')));
}

void FakeRegistry::SetValue(const QString& key, const QString& name, Value value) {
  keys_[key.toLower()][name.toLower()] = std::move(value);
}

std::int32_t FakeRegistry::OpenKey(std::uint32_t root, std::u16string_view subKey, std::uint32_t,
                                   std::uint32_t access, os::RegKey& key) {
  Opened << Q(subKey);
  Accesses << access;
  if (Faulty) {
    throw std::runtime_error("registry fault");
  }
  const QString name = Q(subKey).toLower();
  if (root != os::kHKeyLocalMachine || !keys_.contains(name)) {
    return os::kErrorFileNotFound;
  }
  handles_ << name;
  // The handle is the list's size after the append, so the first open gives 1 and 0 stays invalid.
  // Opening the same key twice gives two handles.
  key = static_cast<os::RegKey>(handles_.size());
  ++OpenKeys;
  return os::kErrorSuccess;
}

std::int32_t FakeRegistry::QueryValue(os::RegKey key, std::u16string_view valueName,
                                      std::uint32_t& type, std::span<std::byte> buffer,
                                      std::uint32_t& dataLength) {
  if (key == 0 || key > static_cast<os::RegKey>(handles_.size())) {
    return kErrorInvalidHandle;
  }
  const auto& values = keys_[handles_[static_cast<qsizetype>(key - 1)]];
  const auto found = values.find(Q(valueName).toLower());
  if (found == values.end()) {
    return os::kErrorFileNotFound;
  }
  const std::vector<std::byte>& data = found->Data;
  // Length and type are set before the size check, so a caller with too small a buffer still
  // learns the size: 10 bytes for a buffer of 4 give dataLength 10 and kErrorMoreData, with
  // nothing copied.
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
    --OpenKeys;
    return os::kErrorSuccess;
  }
  return kErrorInvalidHandle;
}

}  // namespace testing_support
