// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace testing_support {

// While one is alive, every allocation through operator new larger than the limit fails with
// std::bad_alloc on the thread that made it, as it does when memory runs out.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t largestBytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

  // Lifts the limit before the object goes.
  void Lift();
};

}  // namespace testing_support
