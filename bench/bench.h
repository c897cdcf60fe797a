// What the benchmarks share: their data, and the way in which they are registered.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace helpcore::bench {

// Words drawn by their frequency in English, the same in every run.
class Prose {
 public:
  std::string word();
  // Sentences, cut to `length` bytes.
  std::string text(std::size_t length);
  std::size_t pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution{low, high}(generator_);
  }

 private:
  std::mt19937 generator_;
};

// A fixed number of iterations keeps the files of both sides at the same size.
void add(const char* name, std::int64_t iterations, void (*function)(benchmark::State&));

// Ends the program with a message: a benchmark that fails measures nothing.
void require(bool holds, const char* what);

void add_storage_benchmarks();
void add_text_benchmarks();

}  // namespace helpcore::bench
