// Turns a PC's screen into what a terminal needs to show it, sending only what has changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace helpcore::platform {

// Counted from 0.
struct Place {
  int row = 0;
  int column = 0;

  bool operator==(const Place&) const = default;
};

struct Size {
  int rows = 0;
  int columns = 0;

  bool operator==(const Size&) const = default;
};

class Painter {
 public:
  // For a terminal of this size, whatever it shows now. What lies outside it is left out.
  explicit Painter(Size terminal) : terminal_(terminal) {}

  // The PC's screen keeps its size for as long as one painter paints it.
  std::string paint(const Pc& pc, std::optional<Place> cursor);

 private:
  std::string changed_cells(const Pc& pc);

  Size terminal_;
  std::vector<std::optional<host::Cell>> shown_;
  std::optional<Place> cursor_;
};

}  // namespace helpcore::platform
