#pragma once

namespace os {

class FileSystem;
class ProgramLauncher;
class Registry;

// The platform's own implementations, one set per backend (Windows, Linux).
Registry& PlatformRegistry();
FileSystem& PlatformFileSystem();
ProgramLauncher& PlatformProgramLauncher();

}  // namespace os
