// Everything that the subsystems need from the run time, DOS and the BIOS. Moving them to another
// run time means providing these services there; a test replaces single ones to make them fail.
#pragma once

#include "host/calls.h"
#include "host/errors.h"
#include "host/files.h"
#include "host/items.h"
#include "host/memory.h"
#include "host/pc.h"
#include "host/settings.h"
#include "host/timer.h"

namespace helpcore::host {

// The services outlive every subsystem that is made with them.
struct Host {
  Parameters& parameters;
  Results& results;
  Evaluator& evaluator;
  Items& items;
  Memory& memory;
  Errors& errors;
  Files& files;
  Dos& dos;
  Settings& settings;
  Timer& timer;
  Screen& screen;
  Bios& bios;
};

}  // namespace helpcore::host
