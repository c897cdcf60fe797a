// Calls by name: the symbol table, the parameters of the running function, and the return item.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/calls.h"
#include "platform/item_store.h"
#include "platform/value.h"

namespace helpcore::platform {

// Raised for a name that has no symbol, and also for a symbol whose function was taken away or not
// yet bound.
class UndefinedFunction : public std::runtime_error {
 public:
  explicit UndefinedFunction(std::string_view name)
      : std::runtime_error("undefined function " + std::string{name}) {}
};

// One argument of a call: a value, or the caller's variable.
class Argument {
 public:
  explicit Argument(Value value) : value_(std::move(value)) {}
  // Keeps the address of the caller's variable, which must outlive the call.
  explicit Argument(Reference reference) : variable_(reference.cell()) {}

  // Reads through to the variable, so a by-reference argument shows what has been stored since the
  // call began.
  const host::ItemCell& cell() const { return variable_ != nullptr ? *variable_ : value_.cell(); }
  host::ItemCell* variable() const { return variable_; }

 private:
  Value value_;
  // Null marks an argument passed by value; value_ is then the one that counts.
  host::ItemCell* variable_ = nullptr;
};

// Callers and native functions meet here: one object is the parameters, the results and the
// evaluator that native code sees. A nested call swaps arguments_ and later puts them back, but it
// overwrites return_item_.
class Dispatcher final : public host::Parameters, public host::Results, public host::Evaluator {
 public:
  explicit Dispatcher(ItemStore& items) : items_(items) {}

  // Throws UndefinedFunction when no function has that name.
  Value call(std::string_view name, std::span<const Argument> arguments);
  // An empty function takes the name away.
  void define(std::string_view name, Function function);

  // Parameters count from 1 in these methods; n = 0 asks _parinfo for the number of arguments.
  int _parinfo(int n) override;
  std::optional<std::string_view> _parc(int n) override;
  std::size_t _parclen(int n) override;
  std::int16_t _parni(int n) override;
  std::int32_t _parnl(int n) override;
  bool _parl(int n) override;
  const host::ItemCell& _parItem(int n) override;
  void _parReleaseLocks() override {}  // strings never move here
  bool _storni(std::int16_t number, int n, std::size_t element) override;
  bool _storclen(std::string_view text, int n, std::size_t element) override;

  void _ret() override;
  void _retc(std::string_view text) override;
  void _retclen(std::string_view text) override;
  void _retni(std::int16_t number) override;
  void _retnl(std::int32_t number) override;
  void _retl(bool truth) override;
  void _retds(std::string_view date) override;
  void _arrayNewReturn(std::size_t length) override;
  Bytes _stringNewReturn(std::size_t length) override;
  host::ItemCell& return_item() override { return return_item_; }

  std::optional<host::Symbol> _symFind(std::string_view name) override;
  std::optional<host::Symbol> _symFindOrAdd(std::string_view name) override;
  void bind(host::Symbol symbol, host::NativeFunction function) override;
  bool is_bound(host::Symbol symbol) override;
  host::NativeFunction class_name_function() override;
  void _stackPushSymbol(host::Symbol symbol) override;
  void _stackPushInt(std::int16_t number) override;
  void _stackPushLong(std::int32_t number) override;
  void _stackPushLogical(bool truth) override;
  void _stackPushItem(const host::ItemCell& item) override;
  void _stackCall(int argument_count) override;
  void _stackEval(int argument_count) override;
  void _evalNew(host::Evaluation& evaluation, const host::ItemCell* name) override;
  void _evalPutParam(host::Evaluation& evaluation, const host::ItemCell* parameter) override;
  host::ItemCell* _evalLaunch(const host::Evaluation& evaluation) override;
  void _evalRelease(host::Evaluation& evaluation) override;

 private:
  struct Binding {
    std::string name;
    // Shared, so that a function survives being replaced while it runs.
    std::shared_ptr<const host::NativeFunction> function;
  };

  // The symbol must come from this dispatcher, as it is used directly as an index. The reference
  // lasts only until a new name is added.
  Binding& binding(host::Symbol symbol) { return bindings_[static_cast<std::size_t>(symbol)]; }
  const Argument* argument(int n) const;
  bool store(const host::ItemCell& item, int n, std::size_t element);
  void invoke(host::Symbol symbol, std::span<const Argument> arguments);
  // Takes the last count values off in the order they were pushed; the stack must hold that many.
  std::vector<Value> pop(int count);

  ItemStore& items_;
  // The keys are cut and in upper case, as symbol_name makes them.
  std::unordered_map<std::string, host::Symbol> symbols_;
  // A symbol is an index into this list. Entries can lose their function but are not removed.
  std::vector<Binding> bindings_;
  std::vector<Value> stack_;
  // Borrowed from whoever made the running call, and empty outside a call.
  std::span<const Argument> arguments_;
  host::ItemCell return_item_;
};

}  // namespace helpcore::platform
