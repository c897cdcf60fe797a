// The engine's memory: blocks from the run time that stay in place while they live, and whose lack
// is recorded as an error.
#pragma once

#include <memory>
#include <new>
#include <utility>

#include "engine/core/pending_error.h"
#include "host/memory.h"

namespace helpcore::engine {

enum class BlockKind : Byte {
  kWorkArea = 0,  // a segment, locked until it is freed
  kMovable = 1,   // the same
  kFixed = 2,     // fixed memory, for what outlives a call
};

class Allocator;

// Zeros at first, and freed with this object. False when there is no block.
class Block {
 public:
  Block() = default;
  ~Block();
  Block(Block&& other) noexcept : held_(std::exchange(other.held_, {})) {}
  Block& operator=(Block other) noexcept {
    std::swap(held_, other.held_);
    return *this;
  }

  explicit operator bool() const { return held_.owner != nullptr; }
  Bytes bytes() const { return held_.bytes; }

 private:
  friend class Allocator;

  struct Held {
    Allocator* owner = nullptr;
    host::SegmentHandle segment = host::kNoSegment;
    Bytes bytes;
  };
  explicit Block(Held held) : held_(held) {}

  Held held_;
};

struct BlockKeeper {
  Block block;

  template <class Object>
  void operator()(Object* object) const {
    std::destroy_at(object);
  }
};

// An object that lives in a block.
template <class Object>
using Boxed = std::unique_ptr<Object, BlockKeeper>;

class Allocator {
 public:
  // The most that every run time can give as one block.
  static constexpr std::size_t kPortableSize = 65532;

  Allocator(host::Memory& memory, PendingError& errors) : memory_(memory), errors_(errors) {}

  Block dbv_alloc(std::size_t size, BlockKind kind);
  void dbv_free(Block& block);

  template <class Object>
  Boxed<Object> make(BlockKind kind) {
    Block block = dbv_alloc(sizeof(Object), kind);
    Object* object = block ? new (block.bytes().data()) Object : nullptr;
    return {object, BlockKeeper{std::move(block)}};
  }

 private:
  Block take_segment(std::size_t size);
  Block take_fixed(std::size_t size);

  host::Memory& memory_;
  PendingError& errors_;
};

}  // namespace helpcore::engine
