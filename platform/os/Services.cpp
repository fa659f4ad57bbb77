/*
 * Gives the registry, the file system and the program launcher one slot each, which the Current
 * and Install functions of that service share. A slot starts out with the platform's own
 * implementation.
 */
#include "platform/os/FileSystem.h"
#include "platform/os/PlatformServices.h"
#include "platform/os/ProgramLauncher.h"
#include "platform/os/Registry.h"
#include "platform/runtime/ServiceSlot.h"

namespace os {
namespace {

template <class Service>
using Slot = runtime::ServiceSlot<Service>;

// The slot is a function-local static, built at the first call, so code running during static
// initialization never meets an unbuilt one. The other two slots work alike.
Slot<Registry>& RegistrySlot() {
  static Slot<Registry> slot(PlatformRegistry());
  return slot;
}

Slot<FileSystem>& FileSystemSlot() {
  static Slot<FileSystem> slot(PlatformFileSystem());
  return slot;
}

Slot<ProgramLauncher>& LauncherSlot() {
  static Slot<ProgramLauncher> slot(PlatformProgramLauncher());
  return slot;
}

}  // namespace

Registry& CurrentRegistry() { return RegistrySlot().Get(); }
void InstallRegistry(Registry* registry) { RegistrySlot().Install(registry); }

FileSystem& CurrentFileSystem() { return FileSystemSlot().Get(); }
void InstallFileSystem(FileSystem* fileSystem) { FileSystemSlot().Install(fileSystem); }

ProgramLauncher& CurrentProgramLauncher() { return LauncherSlot().Get(); }
void InstallProgramLauncher(ProgramLauncher* launcher) { LauncherSlot().Install(launcher); }

}  // namespace os
