# Quick start:  make run   (build and open the chart)   make test   (build and run the tests)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench clean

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

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/zodique_bench

clean:
	@rm -rf $(BUILD)
