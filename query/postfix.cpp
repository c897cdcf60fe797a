/*
 * Works out a postfix list on a stack of truth values: a term pushes what the caller's test says
 * of it, an operator replaces its operands by their result, and the last value popped is the
 * answer.
 */
#include "query/postfix.h"

namespace helpcore::query {
namespace {

class ValueStack {
 public:
  void qry_push_value(bool value) { values_[count_++] = value; }
  bool qry_pop_value() { return values_[--count_]; }

 private:
  // Room for 100 values, while a list holds at most 99 tokens, each adding at most one.
  std::array<bool, kListSize> values_{};
  std::size_t count_ = 0;
};

void qry_apply_op(ValueStack& stack, Symbol symbol) {
  // The right operand was pushed last, so it comes off first; a negation has no other.
  const bool right = stack.qry_pop_value();
  if (symbol == Symbol::kNot) return stack.qry_push_value(!right);
  const bool left = stack.qry_pop_value();
  stack.qry_push_value(symbol == Symbol::kAnd ? left && right : left || right);
}

}  // namespace

bool Postfix::append(const Token& token) {
  if (count_ == tokens_.size()) return false;
  tokens_[count_++] = token;
  return true;
}

bool Postfix::evaluate(const std::function<bool(ByteView term)>& occurs) const {
  ValueStack stack;
  for (const Token& token : tokens()) {
    if (token.symbol == Symbol::kTerm) {
      stack.qry_push_value(occurs(token.text));
    } else {
      qry_apply_op(stack, token.symbol);
    }
  }
  return stack.qry_pop_value();
}

}  // namespace helpcore::query
