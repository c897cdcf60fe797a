// A parsed query: its terms and operators in the order in which they are evaluated.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>

#include "host/bytes.h"

namespace helpcore::query {

// The size of the postfix list and of both stacks.
inline constexpr std::size_t kListSize = 100;

enum class Symbol : char {
  kTerm = '"',
  kNot = '!',
  kAnd = '&',
  kOr = '|',
  kOpen = '(',
  kClose = ')',
};

struct Token {
  Symbol symbol = Symbol::kTerm;
  // A term's text, which lies in the query that was parsed.
  ByteView text = {};
};

class Postfix {
 public:
  // False when the list is full.
  bool append(const Token& token);
  std::span<const Token> tokens() const { return std::span{tokens_}.first(count_); }

  // Asks about every term. The list must be a whole expression.
  bool evaluate(const std::function<bool(ByteView term)>& occurs) const;

 private:
  // The end of the list counts as an entry.
  std::array<Token, kListSize - 1> tokens_;
  std::size_t count_ = 0;
};

}  // namespace helpcore::query
