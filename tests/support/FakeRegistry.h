// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ScopedService.h"
#include "platform/os/Registry.h"

namespace testing_support {

// A registry of keys under HKEY_LOCAL_MACHINE, each with named values. Records what was
// opened (and with which access) and closed. Installed for its lifetime.
class FakeRegistry final : public os::Registry {
 public:
  struct Value {
    std::uint32_t Type = os::kRegSz;
    std::vector<std::byte> Data;
  };

  // A value of the given type holding exactly these bytes.
  static Value Bytes(std::uint32_t type, const QByteArray& bytes);

  // A REG_SZ value as the system stores it: the text's bytes and a NUL.
  void SetText(const QString& key, const QString& name, const QByteArray& bytes);
  void SetValue(const QString& key, const QString& name, Value value);

  std::int32_t OpenKey(std::uint32_t root, std::u16string_view subKey, std::uint32_t options,
                       std::uint32_t access, os::RegKey& key) override;
  std::int32_t QueryValue(os::RegKey key, std::u16string_view valueName, std::uint32_t& type,
                          std::span<std::byte> buffer, std::uint32_t& dataLength) override;
  std::int32_t CloseKey(os::RegKey key) override;

  QStringList Opened;             // every key asked for, opened or not
  QList<std::uint32_t> Accesses;  // the access mask of each
  QList<os::RegKey> Closed;
  int OpenKeys = 0;
  // When set, opening a key fails as a fault inside the program would: with an exception.
  bool Faulty = false;

 private:
  QMap<QString, QMap<QString, Value>> keys_;
  QList<QString> handles_;
  ScopedService<os::Registry> installed_{this};
};

}  // namespace testing_support
