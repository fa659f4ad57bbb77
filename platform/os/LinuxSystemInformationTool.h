// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace os {

// Linux has no MSINFO32. The desktop's own system-information programs stand in for it:
// hardinfo2, hardinfo or kinfocenter, the first found where a distribution installs programs
// (/usr/bin, /usr/local/bin, /bin). Its full path, or empty when none is installed. The
// registry stand-in answers the tool's PATH value with it. Root stands for "/" (a test's
// folder); the path returned begins with it.
std::string FindSystemInformationTool(const std::string& root = {});

}  // namespace os
