// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/ServiceSlot.h"

namespace testing_support {

// Puts a fake in the place of a platform service for its own lifetime, then puts back whatever
// stood there before: the platform's own, or the fake of an enclosing scope.
template <class Service>
class ScopedService {
 public:
  explicit ScopedService(Service* fake) : previous_(runtime::ServiceSlot<Service>::Installed()) {
    runtime::Install<Service>(fake);
  }
  ~ScopedService() { runtime::Install<Service>(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Service* previous_;
};

}  // namespace testing_support
