#pragma once

#include "platform/runtime/ServiceSlot.h"

namespace testing_support {

// Puts a fake in the place of a platform service for its own lifetime.
template <class Service>
class ScopedService {
 public:
  explicit ScopedService(Service* fake) { runtime::Install<Service>(fake); }
  ~ScopedService() { runtime::Install<Service>(nullptr); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;
};

}  // namespace testing_support
