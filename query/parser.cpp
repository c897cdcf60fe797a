/*
 * Turns a query into postfix order, where operators follow their operands and parentheses are
 * gone. Tokenizer cuts off one token at a time and checks that it may stand there; Reorderer
 * passes terms on at once and holds operators back until their right side is complete. Terms are
 * unescaped in place, so parsing an expression changes the query's bytes. A literal query skips
 * both steps.
 */
#include "query/parser.h"

#include <array>

#include "host/primitives.h"

namespace helpcore::query {
namespace {

constexpr Byte kQuote = '"';

bool qry_is_operator(Symbol symbol) {
  return symbol == Symbol::kNot || symbol == Symbol::kAnd || symbol == Symbol::kOr ||
         symbol == Symbol::kOpen || symbol == Symbol::kClose;
}

// An open parenthesis would get 1 like an OR, so release() must test for it before it asks.
int qry_precedence(Symbol symbol) {
  if (symbol == Symbol::kNot) return 3;
  return symbol == Symbol::kAnd ? 2 : 1;
}

// False for AND, OR and a closing parenthesis, which need a complete operand in front of them.
bool starts_operand(Symbol symbol) {
  return symbol == Symbol::kTerm || symbol == Symbol::kNot || symbol == Symbol::kOpen;
}

bool ends_operand(Symbol symbol) { return symbol == Symbol::kTerm || symbol == Symbol::kClose; }

// Every quote in `written` is doubled.
ByteView qry_unescape(Bytes written) {
  std::size_t length = 0;
  for (std::size_t index = 0; index < written.size(); ++index) {
    // Skips the first quote of a pair and copies the second: a""b becomes a"b. Writing never
    // overtakes reading, so one buffer is enough.
    if (written[index] == kQuote) ++index;
    written[length++] = written[index];
  }
  return written.first(length);
}

class Tokenizer {
 public:
  // Blanks are skipped here and behind each token, so that at_end() is true when nothing but
  // blanks is left.
  explicit Tokenizer(Bytes query) : rest_(query) { skip_blanks(); }

  bool at_end() const { return rest_.empty(); }
  bool expects_operand() const { return expects_operand_; }

  // Nothing for what is no token, or one that cannot stand here.
  std::optional<Token> qry_next_token() {
    // Needs at least one byte, so at_end() must be checked first.
    const auto symbol = static_cast<Symbol>(take(1).front());
    if (symbol != Symbol::kTerm && !qry_is_operator(symbol)) return std::nullopt;
    // Refuses two terms in a row, or an AND with nothing in front of it.
    if (starts_operand(symbol) != expects_operand_) return std::nullopt;
    expects_operand_ = !ends_operand(symbol);

    const std::optional<Token> token = symbol == Symbol::kTerm ? take_term() : Token{symbol};
    skip_blanks();
    return token;
  }

 private:
  // Starts behind the opening symbol. For a""b" the length goes 0, 1, 3, 4; the quote at 4 closes
  // the term, and a"b is left. An empty term or one without a closing quote is invalid.
  std::optional<Token> take_term() {
    std::size_t length = 0;
    while (length < rest_.size() && !closes_term(length)) length += rest_[length] == kQuote ? 2 : 1;
    if (length == 0 || length == rest_.size()) return std::nullopt;
    return Token{Symbol::kTerm, qry_unescape(take(length + 1).first(length))};
  }

  // A quote that is the last byte closes too, since is_quote() is false past the end.
  bool closes_term(std::size_t index) const { return is_quote(index) && !is_quote(index + 1); }
  bool is_quote(std::size_t index) const { return index < rest_.size() && rest_[index] == kQuote; }

  void skip_blanks() {
    while (!at_end() && rest_.front() == ' ') take(1);
  }

  Bytes take(std::size_t count) {
    const Bytes front = rest_.first(count);
    rest_ = rest_.subspan(count);
    return front;
  }

  Bytes rest_;
  bool expects_operand_ = true;
};

// Operators and opening parentheses wait here for their right side.
class OperatorStack {
 public:
  bool qry_ops_empty() const { return count_ == 0; }
  // Like qry_pop_op(), needs a stack that is not empty, or the index wraps round.
  Symbol qry_top_op() const { return symbols_[count_ - 1]; }
  Symbol qry_pop_op() { return symbols_[--count_]; }

  // False when the stack is full.
  bool qry_push_op(Symbol symbol) {
    if (count_ == symbols_.size()) return false;
    symbols_[count_++] = symbol;
    return true;
  }

 private:
  std::array<Symbol, kListSize> symbols_{};
  std::size_t count_ = 0;
};

// Puts tokens into postfix order. False means that the query is invalid.
class Reorderer {
 public:
  explicit Reorderer(Postfix& postfix) : postfix_(postfix) {}

  bool add(const Token& token) {
    switch (token.symbol) {
      case Symbol::kTerm:
        return postfix_.append(token);
      case Symbol::kClose:
        return release_all() && drop_parenthesis();
      case Symbol::kAnd:
      case Symbol::kOr:
        // Equal precedence is released as well, so a OR b OR c groups from the left as a b OR c
        // OR. In a OR b AND c the OR stays, which gives a b c AND OR.
        return release(qry_precedence(token.symbol)) && waiting_.qry_push_op(token.symbol);
      default:  // what opens an operand completes none
        // Releasing here would put the first NOT of NOT NOT a in front of its operand.
        return waiting_.qry_push_op(token.symbol);
    }
  }

  // What is left after the release can only be a parenthesis that was not closed.
  bool finish() { return release_all() && waiting_.qry_ops_empty(); }

 private:
  // Moves out the operators that bind at least so tightly, back to the last open parenthesis.
  bool release(int precedence) {
    while (!waiting_.qry_ops_empty() && waiting_.qry_top_op() != Symbol::kOpen &&
           qry_precedence(waiting_.qry_top_op()) >= precedence) {
      if (!postfix_.append({waiting_.qry_pop_op()})) return false;
    }
    return true;
  }
  // Every precedence is above 0.
  bool release_all() { return release(0); }

  bool drop_parenthesis() {
    return !waiting_.qry_ops_empty() && waiting_.qry_pop_op() == Symbol::kOpen;
  }

  Postfix& postfix_;
  OperatorStack waiting_;
};

bool parse_expression(Bytes query, Postfix& postfix) {
  Tokenizer tokenizer{query};
  Reorderer reorderer{postfix};
  while (!tokenizer.at_end()) {
    const std::optional<Token> token = tokenizer.qry_next_token();
    if (!token || !reorderer.add(*token)) return false;
  }
  // A query that ends in an operator still expects an operand, and so does one of blanks alone.
  return !tokenizer.expects_operand() && reorderer.finish();
}

}  // namespace

// An empty query and a failed allocation both give an empty block.
engine::Block copy_query(engine::Allocator& allocator, std::string_view query) {
  if (query.empty()) return {};
  engine::Block copy = allocator.dbv_alloc(query.size(), engine::BlockKind::kMovable);
  if (copy) far_memmove(copy.bytes(), bytes_of(query));
  return copy;
}

std::optional<Postfix> qry_parse(Bytes query, bool literal) {
  if (query.empty()) return std::nullopt;
  Postfix postfix;
  // Taken literally, blanks, quotes and operators are part of the one term.
  const bool valid =
      literal ? postfix.append({Symbol::kTerm, query}) : parse_expression(query, postfix);
  if (!valid) return std::nullopt;
  return postfix;
}

}  // namespace helpcore::query
