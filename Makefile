# The front door. Each target installs the Debian packages that it lacks.

WERROR ?= OFF
JOBS ?= $(shell nproc)

CONFIGURE = cmake --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) --preset
COMPILER = g++ cmake ninja-build
BENCH_LIBRARIES = libbenchmark-dev libsqlite3-dev
SOURCES = $(shell find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

.PHONY: all run test embedding lint bench build-bench format clean

all:
	@tools/require $(COMPILER)
	$(CONFIGURE) release
	cmake --build --preset release

run: all
	@build/release/bin/viewer

test:
	@tools/require $(COMPILER) libgtest-dev
	$(CONFIGURE) sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize --parallel $(JOBS)

embedding:
	@tools/require $(COMPILER)
	tools/check-embedding -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)

lint:
	@tools/require $(COMPILER) libgtest-dev $(BENCH_LIBRARIES) clang-format clang-tidy
	@clang-format --dry-run --Werror $(SOURCES)
	$(CONFIGURE) sanitize -B build/lint -DHELPCORE_BENCH=ON
	@printf '%s\n' $(filter-out ./docs/%,$(filter %.cpp,$(SOURCES))) | \
	  xargs -P $(JOBS) -n 1 clang-tidy --quiet -p build/lint --extra-arg=-fno-caret-diagnostics

bench: build-bench
	cd build/release && bin/bench

build-bench:
	@tools/require $(COMPILER) $(BENCH_LIBRARIES)
	$(CONFIGURE) release -DHELPCORE_BENCH=ON
	cmake --build --preset release

format:
	@tools/require clang-format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
