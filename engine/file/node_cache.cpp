/*
 * Hands out index nodes by position, reading each from the file on its first use and from memory
 * afterwards. Callers change a node in its buffer and mark it dirty, and flush() passes the dirty
 * ones to the transaction. Buffers are filled in order, the fixed ones first, and `used_` counts
 * those taken.
 */
#include "engine/file/node_cache.h"

namespace helpcore::engine {

CacheBuffer* NodeCache::chk_cache(std::uint32_t position) {
  if (!may_hold_node(position)) {
    errors_.dbv_set_warning(kDamagedIndex);
    return nullptr;
  }
  // A discarded buffer has position 0, which was refused above, so it cannot match here.
  for (std::size_t index = 0; index < used_; ++index)
    if (buffer(index).node.position == position) return &buffer(index);

  // `used_` grows only after a sound load, so a failed one leaves its buffer to the next fetch.
  if (!provide_buffer() || !dbv_cache_load(position, buffer(used_))) return nullptr;
  return &buffer(used_++);
}

CacheBuffer& NodeCache::buffer(std::size_t index) {
  return index < kFixedBuffers ? fixed_[index] : *extra_[index - kFixedBuffers];
}

bool NodeCache::provide_buffer() {
  if (used_ < kFixedBuffers) return true;
  if (used_ == kMostBuffers) {
    errors_.dbv_set_error(corruption(Subcode::kBufferFault, Site::kChkCache, 0));
    return false;
  }
  // The fifth node, with `used_` at 4, goes into `extra_[0]`.
  Boxed<CacheBuffer>& extra = extra_[used_ - kFixedBuffers];
  extra = allocator_.make<CacheBuffer>(BlockKind::kMovable);
  if (!extra) transaction_.fail(kAllocationFailed);
  return extra != nullptr;
}

bool NodeCache::dbv_cache_load(std::uint32_t position, CacheBuffer& into) {
  Image<FreeSpaceNode> image;
  if (transaction_.read(position, image)) {
    into.node = decoded<FreeSpaceNode>(image);
    // The node must name its own position, and a count above the capacity would let keys() run
    // past the slots.
    if (into.node.position == position && into.node.count <= FreeSpaceNode::kCapacity) return true;
  }
  errors_.dbv_set_warning(kDamagedIndex);
  return false;
}

void NodeCache::dbv_cache_write(CacheBuffer& buffer) {
  transaction_.write(buffer.node.position, encoded(buffer.node), kNodeNotWritten);
  buffer.dirty = false;
}

void NodeCache::flush() {
  for (std::size_t index = 0; index < used_; ++index)
    if (buffer(index).dirty) dbv_cache_write(buffer(index));
}

}  // namespace helpcore::engine
