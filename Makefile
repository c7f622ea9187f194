# Quick start:  make run   (build and open the chart)   make test   (build and run the tests)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Seconds each fuzz target runs in `make test`; `make fuzz` runs longer.
FUZZ_SMOKE_SECONDS ?= 5
FUZZ_SECONDS ?= 600

.PHONY: all deps configure build run test unit-test sanitize-test fuzz-build fuzz-smoke fuzz bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program runs in a folder that git ignores, so the setup.zdq it writes stays out of the
# checkout.
run: build
	@mkdir -p $(BUILD)/run
	@cd $(BUILD)/run && ../zodique

# The whole suite: the normal build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target.
test: unit-test sanitize-test fuzz-smoke

unit-test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize-test: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZODIQUE_SANITIZE=ON -DZODIQUE_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZODIQUE_FUZZ=ON \
	  -DZODIQUE_TESTS=OFF -DZODIQUE_BENCH=OFF -DZODIQUE_WINDOW=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

fuzz-smoke: fuzz-build
	@tools/run-fuzzers.sh build-fuzz $(FUZZ_SMOKE_SECONDS)

# Longer runs by hand: make fuzz FUZZ_SECONDS=600 [FUZZ_TARGET=setup_reader]
fuzz: fuzz-build
	@tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGET)

bench: build
	@$(BUILD)/zodique_bench

clean:
	@rm -rf $(BUILD) build-asan build-fuzz
