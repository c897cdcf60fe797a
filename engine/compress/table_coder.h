// Codes bytes with a fixed prefix code, and repeated pairs of bytes as runs.
//
// Each direction starts with the built-in table and keeps the first one that it is given for good,
// whatever later calls pass.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/compress/compression_table.h"
#include "host/bytes.h"

namespace helpcore::engine {

class DecodeTree {
 public:
  struct Branch {
    bool is_leaf = false;
    std::size_t target = 0;  // a symbol, or a node; the root, 0, is no branch's target
  };

  explicit DecodeTree(const CompressionTable& table);

  const Branch& branch(std::size_t node, bool bit) const { return nodes_[node][bit ? 1 : 0]; }

 private:
  std::vector<std::array<Branch, 2>> nodes_{1};
};

class TableCoder {
 public:
  // Answers the length of the body, or 0 when it does not fit. `body` must hold zeros.
  std::size_t tbl_compress(Bytes body, ByteView value, const CompressionTable* table);
  // False when the body does not fill `value` exactly; the rest of `value` is left as it was.
  bool tbl_expand(Bytes value, ByteView body, const CompressionTable* table);

  // Whether what is coded now comes back right for a reader who passes `table`, here or in another
  // process.
  bool is_true_to(const CompressionTable* table) const;

 private:
  void tbl_load_codes(const CompressionTable* table);
  void tbl_load_tree(const CompressionTable* table);
  const CompressionTable& codes() const {
    return coding_ ? *coding_ : CompressionTable::built_in();
  }

  std::optional<CompressionTable> coding_;
  std::optional<CompressionTable> decoding_;
  DecodeTree tree_{CompressionTable::built_in()};
};

}  // namespace helpcore::engine
