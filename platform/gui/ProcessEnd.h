#pragma once

namespace gui {

// Ends the process. The real one does it at once: no further events, windows just vanish.
// Tests install one that records the exit code and returns.
class ProcessTerminator {
 public:
  virtual ~ProcessTerminator() = default;
  virtual void End(int exitCode) = 0;
};

// Installs the terminator End uses; nullptr restores the real one.
void InstallProcessTerminator(ProcessTerminator* terminator);

void End(int exitCode);

}  // namespace gui
