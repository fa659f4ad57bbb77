/*
 * Ends the process through a replaceable terminator, kept in one slot whose default is the
 * immediate one.
 */
#include "platform/gui/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/ServiceSlot.h"

namespace gui {
namespace {

class ImmediateTerminator final : public ProcessTerminator {
 public:
  [[noreturn]] void End(int exitCode) override {
    // _Exit runs no destructors or exit handlers and may leave buffers unwritten, so the C streams
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
};

runtime::ServiceSlot<ProcessTerminator>& Slot() {
  static ImmediateTerminator real;
  static runtime::ServiceSlot<ProcessTerminator> slot(real);
  return slot;
}

}  // namespace

void InstallProcessTerminator(ProcessTerminator* terminator) { Slot().Install(terminator); }

void End(int exitCode) { Slot().Get().End(exitCode); }

}  // namespace gui
