// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace runtime {

// Where the program finds a platform service (the registry, the message box, the clock, ...):
// the platform's own implementation, Service::Platform(), unless another one has been installed
// in its place. Tests install recording fakes this way, and only this way. Single-threaded, like
// everything the program does.
template <class Service>
class ServiceSlot {
 public:
  static Service& Get() { return installed_ != nullptr ? *installed_ : Service::Platform(); }
  // What has been installed in the platform's place; nullptr when nothing has.
  static Service* Installed() { return installed_; }
  // nullptr puts the platform's own implementation back.
  static void Install(Service* service) { installed_ = service; }

 private:
  static inline Service* installed_ = nullptr;
};

template <class Service>
Service& Current() {
  return ServiceSlot<Service>::Get();
}

template <class Service>
void Install(Service* service) {
  ServiceSlot<Service>::Install(service);
}

}  // namespace runtime
