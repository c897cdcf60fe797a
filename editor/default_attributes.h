// The colours that new editor objects and the video layer fall back on.
#pragma once

#include <utility>

namespace helpcore::editor {

class DefaultAttributes {
 public:
  // Both answer the default in force, and replace it unless `attribute` is negative.
  int np_default_text_attr(int attribute = -1) { return replace(text_, attribute); }
  int np_default_block_attr(int attribute = -1) { return replace(highlight_, attribute); }

 private:
  static int replace(int& current, int attribute) {
    return attribute < 0 ? current : std::exchange(current, attribute);
  }

  int text_ = 0x07;
  int highlight_ = 0x70;
};

}  // namespace helpcore::editor
