/*
 * Hands out memory as Block objects that free themselves through the allocator that made them, and
 * records an error for each request that gets none.
 */
#include "engine/core/allocator.h"

namespace helpcore::engine {

Block::~Block() {
  if (held_.owner != nullptr) held_.owner->dbv_free(*this);
}

Block Allocator::dbv_alloc(std::size_t size, BlockKind kind) {
  if (kind > BlockKind::kFixed) {
    errors_.dbv_set_error({Generic::kMemory, Subcode::kBadBlockKind, Site::kAlloc, 0});
    return {};
  }
  Block block = kind == BlockKind::kFixed ? take_fixed(size) : take_segment(size);
  if (!block) errors_.dbv_set_error(kAllocationFailed);
  return block;
}

Block Allocator::take_segment(std::size_t size) {
  host::Segment segment{memory_, size};
  const std::optional<Bytes> bytes = segment ? memory_._xvlock(segment.handle()) : std::nullopt;
  if (!bytes) return {};
  // The handle goes into the block because dbv_free later unlocks and frees by it.
  return Block{{this, segment.release(), bytes->first(size)}};
}

Block Allocator::take_fixed(std::size_t size) {
  Byte* data = memory_._xalloc(size);
  if (data == nullptr) return {};
  return Block{{this, host::kNoSegment, {data, size}}};
}

void Allocator::dbv_free(Block& block) {
  // Empties the block first, so that its destructor finds no owner and does not free the memory
  // again; a second explicit call records an error instead.
  const Block::Held held = std::exchange(block.held_, {});
  if (held.owner == nullptr) {
    errors_.dbv_set_error({Generic::kMemory, Subcode::kBufferFault, Site::kFreeMemory, 1});
  } else if (held.segment == host::kNoSegment) {
    memory_._xfree(held.bytes.data());
  } else {
    memory_._xvunlock(held.segment);
    memory_._xvfree(held.segment);
  }
}

}  // namespace helpcore::engine
