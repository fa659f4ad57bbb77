// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "AllocationLimit.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace testing_support {
namespace {

thread_local std::size_t largest = std::numeric_limits<std::size_t>::max();

void* Allocate(std::size_t size) {
  if (size > largest) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

}  // namespace

AllocationLimit::AllocationLimit(std::size_t largestBytes) { largest = largestBytes; }
AllocationLimit::~AllocationLimit() { Lift(); }
void AllocationLimit::Lift() { largest = std::numeric_limits<std::size_t>::max(); }

}  // namespace testing_support

// The replaceable allocation functions of the whole test program: plain malloc and free, with
// the limit above. The other forms (nothrow, sized, array) reach these.
void* operator new(std::size_t size) { return testing_support::Allocate(size); }
void* operator new[](std::size_t size) { return testing_support::Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
