/*
 * Keeps one process-wide set of routines; a later install replaces the whole set.
 */
#include "forms/SharedRoutines.h"

#include <utility>

namespace {

SharedRoutines& Installed() {
  static SharedRoutines routines;
  return routines;
}

}  // namespace

void InstallSharedRoutines(SharedRoutines routines) { Installed() = std::move(routines); }

const SharedRoutines& Routines() { return Installed(); }

void CallShowErrorReport() {
  // Calling an empty std::function would throw std::bad_function_call.
  if (Installed().ShowErrorReport) {
    Installed().ShowErrorReport();
  }
}
