#include "platform/runtime/RuntimeError.h"

#include <utility>

namespace runtime {

RuntimeError::RuntimeError(ErrorInfo info) : info_(std::move(info)) {
  if (info_.Description.empty()) {
    info_.Description = ErrorDescription(info_.Number);
  }
}

RuntimeError::RuntimeError(std::int32_t number, std::u16string source, std::int32_t systemErrorCode)
    : RuntimeError(ErrorInfo{number, {}, std::move(source), systemErrorCode}) {}

const char* RuntimeError::what() const noexcept { return "runtime error"; }

}  // namespace runtime
