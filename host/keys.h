// The run time's key codes, as its keyboard functions report them and VH_NAVKEY takes them.
#pragma once

namespace helpcore::host {

enum class Key {
  kF4 = -3,
  kF3 = -2,
  kF2 = -1,
  kHome = 1,
  kCtrlRight = 2,
  kPageDown = 3,
  kRight = 4,
  kUp = 5,
  kEnd = 6,
  kDelete = 7,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kPageUp = 18,
  kLeft = 19,
  kInsert = 22,
  kCtrlEnd = 23,
  kDown = 24,
  kCtrlLeft = 26,
  kEscape = 27,
  kCtrlHome = 29,
  kCtrlPageDown = 30,
  kCtrlPageUp = 31,
  kShiftTab = 271,
  kCtrlUp = 397,
  kCtrlDown = 401,

  // The run time has no codes for these; a front end reports them beside the keys.
  kCharacter = 1000,
  kForeignCharacter,  // one that the code page lacks
  kResize,            // the screen has to be drawn again
};

}  // namespace helpcore::host
