// How a function that the application calls by name gets its parameters and gives its result, and
// how it calls the application in turn.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/bytes.h"
#include "host/items.h"

namespace helpcore::host {

// The bits of `_parinfo`. NIL, a code block and an absent parameter have none.
enum ParameterKind : int {
  kUndefined = 0,
  kCharacter = 1,
  kNumeric = 2,
  kLogical = 4,
  kDate = 8,
  kByReference = 32,
  kArray = 512,
};

// The parameters of the running function, numbered from 1. One that is absent or of another type
// reads as nothing, 0 or false.
class Parameters {
 public:
  virtual ~Parameters() = default;

  // The kind of parameter `n`, or the number of parameters when `n` is 0.
  virtual int _parinfo(int n) = 0;
  // Valid until the function returns or calls `_parReleaseLocks`.
  virtual std::optional<std::string_view> _parc(int n) = 0;
  virtual std::size_t _parclen(int n) = 0;
  // The low 16 or 32 bits of the number, cut towards zero.
  virtual std::int16_t _parni(int n) = 0;
  virtual std::int32_t _parnl(int n) = 0;
  virtual bool _parl(int n) = 0;
  virtual const ItemCell& _parItem(int n) = 0;
  virtual void _parReleaseLocks() = 0;

  // Store into a parameter passed by reference or, given an `element`, into that element of an
  // array parameter. False when there is no such place.
  virtual bool _storni(std::int16_t number, int n, std::size_t element = 0) = 0;
  virtual bool _storclen(std::string_view text, int n, std::size_t element = 0) = 0;

  int count() { return _parinfo(0); }
  bool is(int n, ParameterKind kind) { return (_parinfo(n) & kind) != 0; }
  // A parameter passed by reference is exactly of no kind.
  bool is_exactly(int n, ParameterKind kind) { return _parinfo(n) == kind; }
};

// There is one return item. Every call starts with NIL in it and leaves its result there, so a
// function that has called another sets its own result afterwards.
class Results {
 public:
  virtual ~Results() = default;

  virtual void _ret() = 0;
  // Up to the first NUL.
  virtual void _retc(std::string_view text) = 0;
  virtual void _retclen(std::string_view text) = 0;
  virtual void _retni(std::int16_t number) = 0;
  virtual void _retnl(std::int32_t number) = 0;
  virtual void _retl(bool truth) = 0;
  // From "YYYYMMDD"; any other text gives the empty date.
  virtual void _retds(std::string_view date) = 0;

  // An array of NIL elements.
  virtual void _arrayNewReturn(std::size_t length) = 0;
  // A string for the caller to fill.
  virtual Bytes _stringNewReturn(std::size_t length) = 0;

  virtual ItemCell& return_item() = 0;
};

// A name in the run time's symbol table: upper case, with 10 significant characters.
enum class Symbol : std::uint32_t {};

using NativeFunction = std::function<void()>;

// A call of a function by name that is being put together.
struct Evaluation {
  const ItemCell* name = nullptr;
  std::vector<const ItemCell*> parameters;
};

// Application code may throw, and may call any function again before it returns.
class Evaluator {
 public:
  virtual ~Evaluator() = default;

  virtual std::optional<Symbol> _symFind(std::string_view name) = 0;
  virtual std::optional<Symbol> _symFindOrAdd(std::string_view name) = 0;

  // An empty function unbinds the symbol.
  virtual void bind(Symbol symbol, NativeFunction function) = 0;
  virtual bool is_bound(Symbol symbol) = 0;
  // The run time's own "__CLASSNAM": from a class handle to the class's name, or to "".
  virtual NativeFunction class_name_function() = 0;

  // To call a function, push its symbol, a NIL cell and the arguments. To evaluate a code block,
  // push the block and the arguments. The answer is left in the return item.
  virtual void _stackPushSymbol(Symbol symbol) = 0;
  virtual void _stackPushInt(std::int16_t number) = 0;
  virtual void _stackPushLong(std::int32_t number) = 0;
  virtual void _stackPushLogical(bool truth) = 0;
  virtual void _stackPushItem(const ItemCell& item) = 0;
  virtual void _stackCall(int argument_count) = 0;
  virtual void _stackEval(int argument_count) = 0;

  // The name and the parameters remain the caller's items. `_evalLaunch` answers a new item for
  // `_itemRelease`, or null when no function has that name.
  virtual void _evalNew(Evaluation& evaluation, const ItemCell* name) = 0;
  virtual void _evalPutParam(Evaluation& evaluation, const ItemCell* parameter) = 0;
  virtual ItemCell* _evalLaunch(const Evaluation& evaluation) = 0;
  virtual void _evalRelease(Evaluation& evaluation) = 0;
};

}  // namespace helpcore::host
