/*
 * Runs functions by name or symbol and carries their parameters and return item. A name becomes a
 * symbol, the symbol picks a binding, and invoke makes the arguments current and runs the
 * function, which reads through the _par methods and answers through the _ret methods. Native code
 * calls back by pushing symbol, self and arguments before _stackCall, or through _evalNew,
 * _evalPutParam and _evalLaunch. Both routes end in invoke and can nest, but share one return
 * item, which has to be read before the next call.
 */
#include "platform/dispatcher.h"

#include <iterator>
#include <utility>

#include "host/primitives.h"

namespace helpcore::platform {
namespace {

using host::ItemCell;
using host::ItemType;
using host::Symbol;

constexpr std::size_t kSignificantCharacters = 10;

// Names count only up to their tenth character and whatever their case: CustomerNameEdit and
// CustomerNamePrint both become CUSTOMERNA and share one symbol.
std::string symbol_name(std::string_view name) {
  return upper_copy(name.substr(0, kSignificantCharacters));
}

host::ParameterKind kind_of(const ItemCell& cell) {
  if (cell.is_string()) return host::kCharacter;
  if (cell.is_number()) return host::kNumeric;
  if (cell.type == ItemType::kLogical) return host::kLogical;
  if (cell.type == ItemType::kDate) return host::kDate;
  return cell.type == ItemType::kArray ? host::kArray : host::kUndefined;
}

// Makes a call's arguments the current ones until the call ends, however it ends.
class ArgumentScope {
 public:
  ArgumentScope(std::span<const Argument>& current, std::span<const Argument> arguments)
      : current_(current), outer_(std::exchange(current, arguments)) {}
  ~ArgumentScope() { current_ = outer_; }

 private:
  std::span<const Argument>& current_;
  std::span<const Argument> outer_;
};

}  // namespace

Value Dispatcher::call(std::string_view name, std::span<const Argument> arguments) {
  const std::optional<Symbol> symbol = _symFind(name);
  if (!symbol) throw UndefinedFunction(name);
  invoke(*symbol, arguments);
  return std::exchange(return_item_, {});
}

void Dispatcher::invoke(Symbol symbol, std::span<const Argument> arguments) {
  // Takes a share of the function and keeps no reference to the binding, since the function may
  // define others and bindings_ may then move.
  const auto function = binding(symbol).function;
  if (!function) throw UndefinedFunction(binding(symbol).name);
  const ArgumentScope scope{arguments_, arguments};
  // Clears the last answer, so that a function that sets none returns an empty item.
  _ret();
  (*function)();
}

void Dispatcher::define(std::string_view name, Function function) {
  // Taking a function away clears only the binding, so symbols already handed out stay valid.
  const Symbol symbol = *_symFindOrAdd(name);
  if (!function) return bind(symbol, nullptr);
  bind(symbol, [this, body = std::move(function)] {
    std::vector<Value> values;
    // The body gets plain values: a variable passed by reference is read here and cannot be
    // assigned by the body.
    for (const Argument& passed : arguments_) values.emplace_back(passed.cell());
    return_item_ = body(values).cell();
  });
}

const Argument* Dispatcher::argument(int n) const {
  if (n < 1 || n > std::ssize(arguments_)) return nullptr;
  return &arguments_[static_cast<std::size_t>(n - 1)];
}

int Dispatcher::_parinfo(int n) {
  if (n == 0) return static_cast<int>(arguments_.size());
  const Argument* passed = argument(n);
  if (passed == nullptr) return host::kUndefined;
  return kind_of(passed->cell()) | (passed->variable() != nullptr ? host::kByReference : 0);
}

std::optional<std::string_view> Dispatcher::_parc(int n) {
  if (!_parItem(n).is_string()) return std::nullopt;
  return text_in(_parItem(n));
}

std::size_t Dispatcher::_parclen(int n) { return text_in(_parItem(n)).size(); }

// Keeps the low 16 bits: 70000 comes out as 4464.
std::int16_t Dispatcher::_parni(int n) { return static_cast<std::int16_t>(_parnl(n)); }

std::int32_t Dispatcher::_parnl(int n) { return Value{_parItem(n)}.integer(); }

bool Dispatcher::_parl(int n) { return Value{_parItem(n)}.is_true(); }

const ItemCell& Dispatcher::_parItem(int n) {
  const Argument* passed = argument(n);
  // An omitted argument reads as nil, so the typed readers need no range check of their own.
  return passed != nullptr ? passed->cell() : nil.cell();
}

bool Dispatcher::_storni(std::int16_t number, int n, std::size_t element) {
  return store(ItemCell::integer(number), n, element);
}

bool Dispatcher::_storclen(std::string_view text, int n, std::size_t element) {
  return store(string_cell(std::string{text}), n, element);
}

bool Dispatcher::store(const ItemCell& item, int n, std::size_t element) {
  // A nonzero element goes into the array that was passed, even one passed by value, because cells
  // share an array's elements. Element 0 means the variable itself, which only a by-reference
  // argument has.
  if (element != 0) return items_._arrayPutItem(_parItem(n), element, item);
  const Argument* passed = argument(n);
  if (passed == nullptr || passed->variable() == nullptr) return false;
  *passed->variable() = item;
  return true;
}

void Dispatcher::_ret() { return_item_ = {}; }

void Dispatcher::_retc(std::string_view text) { _retclen(up_to_nul(text)); }

void Dispatcher::_retclen(std::string_view text) { return_item_ = string_cell(std::string{text}); }

void Dispatcher::_retni(std::int16_t number) { _retnl(number); }

void Dispatcher::_retnl(std::int32_t number) { return_item_ = ItemCell::integer(number); }

void Dispatcher::_retl(bool truth) { return_item_ = ItemCell::logical(truth); }

void Dispatcher::_retds(std::string_view date) { return_item_ = Value::date(date).cell(); }

void Dispatcher::_arrayNewReturn(std::size_t length) { return_item_ = items_.new_array(length); }

Bytes Dispatcher::_stringNewReturn(std::size_t length) {
  // The text has its full length at once because the caller fills it in place. The bytes belong to
  // the return item and last only until it is replaced.
  return_item_ = string_cell(std::string(length, '\0'));
  return writable_text_in(return_item_);
}

std::optional<Symbol> Dispatcher::_symFind(std::string_view name) {
  const auto found = symbols_.find(symbol_name(name));
  if (found == symbols_.end()) return std::nullopt;
  return found->second;
}

std::optional<Symbol> Dispatcher::_symFindOrAdd(std::string_view name) {
  // The next symbol is the index that its binding gets. try_emplace leaves a known name alone, so
  // a binding is added only together with a new symbol.
  const auto next = static_cast<Symbol>(bindings_.size());
  const auto [entry, added] = symbols_.try_emplace(symbol_name(name), next);
  if (added) bindings_.push_back({entry->first, nullptr});
  return entry->second;
}

void Dispatcher::bind(Symbol symbol, host::NativeFunction function) {
  binding(symbol).function =
      function ? std::make_shared<const host::NativeFunction>(std::move(function)) : nullptr;
}

bool Dispatcher::is_bound(Symbol symbol) { return binding(symbol).function != nullptr; }

host::NativeFunction Dispatcher::class_name_function() {
  // Reads the class handle from parameter 1 when it runs. It captures this and must not outlive
  // the dispatcher.
  return [this] { _retclen(items_.class_name(static_cast<host::ClassHandle>(_parni(1)))); };
}

void Dispatcher::_stackPushSymbol(Symbol symbol) {
  _stackPushLong(static_cast<std::int32_t>(symbol));
}

void Dispatcher::_stackPushInt(std::int16_t number) { _stackPushLong(number); }

void Dispatcher::_stackPushLong(std::int32_t number) { stack_.emplace_back(number); }

void Dispatcher::_stackPushLogical(bool truth) { stack_.emplace_back(truth); }

void Dispatcher::_stackPushItem(const ItemCell& item) { stack_.emplace_back(item); }

std::vector<Value> Dispatcher::pop(int count) {
  const auto first = stack_.end() - count;
  std::vector<Value> values(std::move_iterator{first}, std::move_iterator{stack_.end()});
  stack_.erase(first, stack_.end());
  return values;
}

void Dispatcher::_stackCall(int argument_count) {
  // The arguments lie on top and come off first, then the pair below: the symbol, and self, which
  // is dropped. All are gone before the call, so the function may use the stack itself.
  const std::vector<Value> values = pop(argument_count);
  const std::vector<Value> symbol_and_self = pop(2);
  invoke(static_cast<Symbol>(symbol_and_self.front().integer()),
         std::vector<Argument>(values.begin(), values.end()));
}

void Dispatcher::_stackEval(int argument_count) {
  const std::vector<Value> values = pop(argument_count);
  // This copy keeps the block's function alive while it runs. The block gets its values directly,
  // so the current parameters stay those of the calling function.
  const Value block = pop(1).front();
  if (block.type() != ItemType::kBlock) throw std::invalid_argument("the value is no code block");
  return_item_ = (*static_cast<const Function*>(block.cell().referent.get()))(values).cell();
}

void Dispatcher::_evalNew(host::Evaluation& evaluation, const ItemCell* name) {
  // Only pointers are kept, so the name and the parameters must live until _evalLaunch has run.
  evaluation = {name, {}};
}

void Dispatcher::_evalPutParam(host::Evaluation& evaluation, const ItemCell* parameter) {
  evaluation.parameters.push_back(parameter);
}

ItemCell* Dispatcher::_evalLaunch(const host::Evaluation& evaluation) {
  const std::optional<Symbol> symbol = _symFind(text_in(*evaluation.name));
  // An unknown name gives null here, where call would throw.
  if (!symbol || !is_bound(*symbol)) return nullptr;

  std::vector<Argument> arguments;
  for (const ItemCell* parameter : evaluation.parameters) arguments.emplace_back(*parameter);
  invoke(*symbol, arguments);
  // The caller owns this new item and must release it.
  ItemCell* answer = items_._itemAlloc();
  *answer = return_item_;
  return answer;
}

void Dispatcher::_evalRelease(host::Evaluation& evaluation) { evaluation = {}; }

}  // namespace helpcore::platform
