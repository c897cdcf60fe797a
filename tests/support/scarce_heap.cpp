#include "tests/support/scarce_heap.h"

#include <cstdint>
#include <new>

namespace helpcore::test {
namespace {

std::size_t largest_block = SIZE_MAX;

}  // namespace

// The linker puts this in front of `operator new`, which thus remains the sanitizer's own.
void* scarce_new(std::size_t size) asm("__wrap__Znwm");
void* real_new(std::size_t size) asm("__real__Znwm");

void* scarce_new(std::size_t size) {
  if (size > largest_block) throw std::bad_alloc{};
  return real_new(size);
}

ScarceHeap::ScarceHeap(std::size_t largest) { largest_block = largest; }

ScarceHeap::~ScarceHeap() { largest_block = SIZE_MAX; }

}  // namespace helpcore::test
