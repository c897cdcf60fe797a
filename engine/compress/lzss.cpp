#include "engine/compress/lzss.h"

#include <algorithm>
#include <array>

#include "host/primitives.h"

namespace helpcore::engine {
namespace {

using RingPosition = std::uint16_t;

constexpr std::size_t kRingSize = 4096;
constexpr std::size_t kLongestMatch = 18;
constexpr std::size_t kShortestMatch = 3;
constexpr RingPosition kRingStart = kRingSize - kLongestMatch;
constexpr std::size_t kShortestCodedValue = 20;
constexpr unsigned kGroupItems = 8;
constexpr std::size_t kGiveUpMargin = 16;
// As the first byte of a body, it says that the value follows uncoded.
constexpr Byte kStoredBlock = 0;

RingPosition in_ring(std::size_t position) { return position % kRingSize; }

struct Match {
  static constexpr std::size_t kSize = 2;

  RingPosition position = 0;
  std::size_t length = 0;

  static Match decode(ByteReader& in) {
    const Byte low = in.u8();
    const Byte mixed = in.u8();
    return {static_cast<RingPosition>(low | (mixed & 0xF0) << 4), (mixed & 0x0FU) + kShortestMatch};
  }
  void encode(ByteWriter& out) const {
    out.u8(static_cast<Byte>(position));
    out.u8(static_cast<Byte>((position >> 4 & 0xF0U) | (length - kShortestMatch)));
  }
};

// The first bytes are repeated behind the last, so that a comparison never has to wrap.
class Ring {
 public:
  Ring() { far_memset(Bytes{bytes_}.first(kRingStart), ' '); }

  Byte operator[](std::size_t position) const { return bytes_[position]; }
  void put(RingPosition position, Byte byte) {
    bytes_[position] = byte;
    if (position < kLongestMatch - 1) bytes_[position + kRingSize] = byte;
  }

 private:
  std::array<Byte, kRingSize + kLongestMatch - 1> bytes_{};
};

// Finds matches with one binary search tree for each first byte, which orders the ring's positions
// by the strings that start there. The shape of the trees decides between matches of one length,
// and so shows in the coded bytes.
class Window {
 public:
  Window() { lzss_init_tree(); }

  Ring ring;

  // Answers the longest match met on the way down.
  Match lzss_insert_node(RingPosition position);
  void lzss_delete_node(RingPosition position);

 private:
  static constexpr RingPosition kNil = kRingSize;  // its own links absorb writes
  static constexpr std::size_t kFirstRoot = kNil + 1;

  void lzss_init_tree();
  std::size_t common_length(RingPosition a, RingPosition b) const;
  void replace(RingPosition old, RingPosition successor);
  void adopt_left(RingPosition node, RingPosition child);
  void adopt_right(RingPosition node, RingPosition child);

  std::array<RingPosition, kFirstRoot + 256> right_{};  // a root has only a right child
  std::array<RingPosition, kFirstRoot> left_{};
  std::array<RingPosition, kFirstRoot> parent_{};
};

void Window::lzss_init_tree() {
  right_.fill(kNil);
  parent_.fill(kNil);
}

Match Window::lzss_insert_node(RingPosition position) {
  left_[position] = right_[position] = kNil;
  Match longest;
  auto node = static_cast<RingPosition>(kFirstRoot + ring[position]);
  for (RingPosition* link = &right_[node];;) {
    if (*link == kNil) {
      *link = position;
      parent_[position] = node;
      return longest;
    }
    node = *link;
    const std::size_t length = common_length(position, node);
    if (length > longest.length) longest = {node, length};
    if (length == kLongestMatch) break;
    link = ring[position + length] > ring[node + length] ? &right_[node] : &left_[node];
  }
  // Of two equal strings only the newer one stays, so that the trees do not fill up with them.
  adopt_left(position, left_[node]);
  adopt_right(position, right_[node]);
  replace(node, position);
  return longest;
}

void Window::lzss_delete_node(RingPosition position) {
  if (parent_[position] == kNil) return;
  if (right_[position] == kNil) return replace(position, left_[position]);
  if (left_[position] == kNil) return replace(position, right_[position]);

  RingPosition predecessor = left_[position];
  if (right_[predecessor] != kNil) {
    while (right_[predecessor] != kNil) predecessor = right_[predecessor];
    adopt_right(parent_[predecessor], left_[predecessor]);
    adopt_left(predecessor, left_[position]);
  }
  adopt_right(predecessor, right_[position]);
  replace(position, predecessor);
}

// Of two strings in one tree, which share their first byte.
std::size_t Window::common_length(RingPosition a, RingPosition b) const {
  std::size_t length = 1;
  while (length < kLongestMatch && ring[a + length] == ring[b + length]) ++length;
  return length;
}

void Window::replace(RingPosition old, RingPosition successor) {
  const RingPosition parent = parent_[old];
  (right_[parent] == old ? right_[parent] : left_[parent]) = successor;
  parent_[successor] = parent;
  parent_[old] = kNil;
}

void Window::adopt_left(RingPosition node, RingPosition child) {
  left_[node] = child;
  parent_[child] = node;
}

void Window::adopt_right(RingPosition node, RingPosition child) {
  right_[node] = child;
  parent_[child] = node;
}

// Slides the window over a value, with the next bytes to code already in the ring.
class Scanner {
 public:
  Scanner(Window& window, ByteView value) : window_(window), input_(value), left_(value.size()) {
    for (std::size_t ahead = 0; ahead < kLongestMatch; ++ahead)
      window_.ring.put(in_ring(position_ + ahead), input_.u8());
    for (std::size_t behind = 1; behind <= kLongestMatch; ++behind)
      window_.lzss_insert_node(in_ring(position_ - behind));
    match_ = window_.lzss_insert_node(position_);
  }

  bool at_end() const { return left_ == 0; }
  Byte byte() const { return window_.ring[position_]; }
  Match match() const { return {match_.position, std::min(match_.length, left_)}; }

  void advance(std::size_t count) {
    for (; count > 0; --count) {
      const RingPosition oldest = in_ring(position_ + kLongestMatch);
      window_.lzss_delete_node(oldest);
      if (input_.remaining() > 0) window_.ring.put(oldest, input_.u8());
      position_ = in_ring(position_ + 1U);
      if (--left_ > 0) match_ = window_.lzss_insert_node(position_);
    }
  }

 private:
  Window& window_;
  ByteReader input_;
  std::size_t left_;
  RingPosition position_ = kRingStart;
  Match match_;
};

// Answers whether the group is full.
bool write_group(Scanner& scanner, ByteWriter& out) {
  std::array<Byte, kGroupItems * Match::kSize> buffer{};
  ByteWriter items{buffer};
  unsigned flags = 0;
  unsigned item = 0;
  for (; item < kGroupItems && !scanner.at_end(); ++item) {
    if (const Match match = scanner.match(); match.length >= kShortestMatch) {
      match.encode(items);
      scanner.advance(match.length);
    } else {
      flags |= 1U << item;
      items.u8(scanner.byte());
      scanner.advance(1);
    }
  }
  out.u8(static_cast<Byte>(flags));
  out.bytes(items.written());
  return item == kGroupItems;
}

class Expander {
 public:
  Expander(Ring& ring, Bytes value) : ring_(ring), out_(value) {}

  bool is_full() const { return out_.remaining() == 0; }

  // False when the body ends first.
  bool read_item(ByteReader& in, bool literal) {
    if (in.remaining() < (literal ? 1 : Match::kSize)) return false;
    if (literal) {
      emit(in.u8());
      return true;
    }
    const Match match = Match::decode(in);
    for (std::size_t copied = 0; copied < match.length && !is_full(); ++copied)
      emit(ring_[in_ring(match.position + copied)]);
    return true;
  }

 private:
  void emit(Byte byte) {
    out_.u8(byte);
    ring_.put(position_, byte);
    position_ = in_ring(position_ + 1U);
  }

  Ring& ring_;
  ByteWriter out_;
  RingPosition position_ = kRingStart;
};

}  // namespace

std::size_t lzss_compress(Bytes body, ByteView value, Allocator& allocator) {
  const Boxed<Window> window = allocator.make<Window>(BlockKind::kWorkArea);
  if (!window) return 0;
  ByteWriter out{body};
  if (value.size() < kShortestCodedValue) {
    out.u8(kStoredBlock);
    out.bytes(value);
    return out.written().size();
  }
  for (Scanner scanner{*window, value}; !scanner.at_end();)
    if (write_group(scanner, out) && out.written().size() > value.size() - kGiveUpMargin) return 0;
  // A first group of nothing but matches would be read as a stored block.
  return body.front() == kStoredBlock ? 0 : out.written().size();
}

bool lzss_expand(Bytes value, ByteView body, Allocator& allocator) {
  const Boxed<Ring> ring = allocator.make<Ring>(BlockKind::kWorkArea);
  if (!ring) return false;
  if (!body.empty() && body.front() == kStoredBlock) {
    far_memmove(value, body.subspan(1, std::min(body.size() - 1, value.size())));
    return body.size() > value.size();
  }
  Expander expander{*ring, value};
  for (ByteReader in{body}; !expander.is_full();) {
    if (in.remaining() == 0) return false;
    const unsigned flags = in.u8();
    for (unsigned item = 0; item < kGroupItems && !expander.is_full(); ++item)
      if (!expander.read_item(in, (flags >> item & 1U) != 0)) return false;
  }
  return true;
}

}  // namespace helpcore::engine
