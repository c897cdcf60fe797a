// The frame of a callable function that works on an editor object: access the object, do one thing
// to it, and answer.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "editor/access.h"
#include "host/host.h"

namespace helpcore::editor {

// The forms of an answer. Without an object it is 0, 0, 0, .F. and NIL.
using Signed = std::int16_t;
using Unsigned = std::uint16_t;
using Long = std::int32_t;
using Logical = bool;
// NIL, unless the operation sets a result itself.
using Nothing = void;

// The functions that it makes refer to the host, and not to the frame.
class Frame {
 public:
  explicit Frame(const host::Host& host) : host_(host) {}

  // For an operation on the object alone.
  template <class Answer, class Operation>
  host::NativeFunction with_pad(Access access, Operation operation) const {
    return [&host = host_, access, operation] {
      PadAccess pad{host, access};
      if constexpr (std::is_void_v<Answer>) {
        if (pad) std::invoke(operation, *pad);
      } else {
        answer(host.results, pad ? static_cast<Answer>(std::invoke(operation, *pad)) : Answer{});
      }
    };
  }

  // For one that also takes the number in parameter 2, or `absent` when there is no such parameter.
  template <class Answer, class Operation>
  host::NativeFunction with_number(Access access, Operation operation,
                                   int absent = kNotGiven) const {
    return with_pad<Answer>(
        access, [&parameters = host_.parameters, operation, absent](NotePad& pad) {
          return operation(pad, parameters.count() > 1 ? parameters._parni(2) : absent);
        });
  }

 private:
  static void answer(host::Results& results, Signed number) { results._retni(number); }
  static void answer(host::Results& results, Long number) { results._retnl(number); }
  static void answer(host::Results& results, Logical truth) { results._retl(truth); }

  const host::Host& host_;
};

}  // namespace helpcore::editor
