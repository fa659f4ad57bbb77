// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "ScopedService.h"
#include "platform/os/FileSystem.h"

namespace testing_support {

// Holds exactly the files a test names. Installed for its lifetime.
class FakeFileSystem final : public os::FileSystem {
 public:
  bool FileExists(std::u16string_view path) override {
    const QString name = QString::fromStdU16String(std::u16string(path));
    Asked << name;
    return Files.contains(name);
  }

  QSet<QString> Files;
  QStringList Asked;

 private:
  ScopedService<os::FileSystem> installed_{this};
};

}  // namespace testing_support
