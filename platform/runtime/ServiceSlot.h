#pragma once

namespace runtime {

// Where a platform service is looked up: the real implementation unless a test (or start-up)
// has installed another one. Single-threaded, like everything the program does.
template <class Service>
class ServiceSlot {
 public:
  explicit ServiceSlot(Service& real) : real_(real) {}

  Service& Get() const { return installed_ != nullptr ? *installed_ : real_; }
  // nullptr puts the real implementation back.
  void Install(Service* service) { installed_ = service; }

 private:
  Service& real_;
  Service* installed_ = nullptr;
};

}  // namespace runtime
