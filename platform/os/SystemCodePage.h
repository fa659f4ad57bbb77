// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace os {

// Text in the system's code page (the ANSI code page on Windows, UTF-8 elsewhere) to UTF-16
// and back. Bytes that are no text in it become U+FFFD; characters it cannot hold become "?".
std::u16string DecodeSystemCodePage(std::span<const std::byte> bytes);
std::string EncodeSystemCodePage(std::u16string_view text);

}  // namespace os
