// Fixed blocks and segments on the C heap. Segments never need to move here.
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>

#include "host/memory.h"

namespace helpcore::platform {

class Heap final : public host::Memory {
 public:
  Byte* _xalloc(std::size_t size) override;
  void _xfree(Byte* block) override;
  host::SegmentHandle _xvalloc(std::size_t size) override;
  std::optional<Bytes> _xvlock(host::SegmentHandle handle) override;
  void _xvunlock(host::SegmentHandle /*handle*/) override {}
  void _xvfree(host::SegmentHandle handle) override;

 private:
  struct Free {
    void operator()(Byte* block) const { std::free(block); }
  };
  struct Slot {
    std::unique_ptr<Byte, Free> data;
    std::size_t size = 0;
  };

  Slot* find(host::SegmentHandle handle);
  host::SegmentHandle unused_handle();

  std::vector<Slot> slots_;  // handle h is slot h - 1
  host::SegmentHandle last_handle_ = host::kNoSegment;
};

}  // namespace helpcore::platform
