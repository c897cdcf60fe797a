// Real lack of memory, which no limit of the process can bring about under the sanitizers.
#pragma once

#include <cstddef>

namespace helpcore::test {

// For as long as this object lives, `new` throws when it is asked for more than `largest` bytes.
class ScarceHeap {
 public:
  explicit ScarceHeap(std::size_t largest);
  ~ScarceHeap();
  ScarceHeap(const ScarceHeap&) = delete;
  ScarceHeap& operator=(const ScarceHeap&) = delete;
};

}  // namespace helpcore::test
