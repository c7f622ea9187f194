# SPDX-License-Identifier: GPL-3.0-or-later
# Quick start:  make run   (build and open the chart)   make test   (build and run the tests)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Seconds each fuzz target runs in `make test`; `make fuzz` runs longer.
FUZZ_SMOKE_SECONDS ?= 5
FUZZ_SECONDS ?= 600

.PHONY: all deps configure build run test unit-test sanitize-test fuzz-build fuzz-smoke fuzz bench \
  install package package-test clean web web-test

all: build

# Each target makes sure of the Debian packages it needs (packages.txt names them by target):
# `make` and `make run` those of the build only.
DEPS = tools/install-deps.sh --for
deps:
	@$(DEPS) build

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

unit-test:
	@$(DEPS) build,test
	@$(MAKE) --no-print-directory build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

sanitize-test:
	@$(DEPS) build,test
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZODIQUE_SANITIZE=ON -DZODIQUE_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz-build:
	@$(DEPS) build,fuzz
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZODIQUE_FUZZ=ON \
	  -DZODIQUE_TESTS=OFF -DZODIQUE_BENCH=OFF -DZODIQUE_WINDOW=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

fuzz-smoke: fuzz-build
	@tools/run-fuzzers.sh build-fuzz $(FUZZ_SMOKE_SECONDS)

# Longer runs by hand: make fuzz FUZZ_SECONDS=600 [FUZZ_TARGET=setup_reader]
fuzz: fuzz-build
	@tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGET)

# The browser page in $(WEB_BUILD)/site/, from Debian's emscripten. The precise sky's libraries,
# ERFA and libnova, come as Debian source packages through apt once (kept in
# $(WEB_BUILD)/precise-sources/); WEB_SKY=classic builds the classic-only page, with no download.
# Its tools run on node, which needs Debian's JavaScript modules when it is not Debian's own.
WEB_BUILD ?= build-web
WEB_SKY ?= precise
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
web:
	@tools/install-web-deps.sh
	@if [ "$(WEB_SKY)" != classic ]; then tools/fetch-precise-sources.sh $(WEB_BUILD)/precise-sources; fi
	@NODE_PATH=/usr/share/nodejs cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) -DZODIQUE_WEB_SKY=$(WEB_SKY) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in Debian's chromium against the native program (tests/web/).
web-test: web build
	@tools/install-web-deps.sh test
	@cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
	@node tests/web/web_test.mjs $(WEB_BUILD)/site $(BUILD)/zodique

bench:
	@$(DEPS) build,bench
	@$(MAKE) --no-print-directory build
	@$(BUILD)/zodique_bench

# Installs the program, its catalogues, manual page, desktop entry, icons and software-centre
# entry below PREFIX (DESTDIR is honoured).
PREFIX ?= /usr/local
install: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)

# The Debian package, built for /usr with Debian's compiler flags, in its own build folder.
DEB_BUILD ?= build-deb
package:
	@$(DEPS) build,package
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DZODIQUE_TESTS=OFF -DZODIQUE_BENCH=OFF -DZODIQUE_SOURCE_DATA=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@rm -f $(DEB_BUILD)/zodique_*.deb
	@cd $(DEB_BUILD) && cpack -G DEB >/dev/null
	@ls $(DEB_BUILD)/zodique_*.deb

# Checks the package: lintian, the unpacked program run from another folder, the desktop entry
# and the software-centre entry.
# PACKAGE_CHECK_FLAGS=--apt also installs and removes it with apt-get (as root; CI does).
package-test: package
	@tools/check-package.sh $(DEB_BUILD)/zodique_*.deb $(PACKAGE_CHECK_FLAGS)

clean:
	@rm -rf $(BUILD) build-asan build-fuzz $(DEB_BUILD) $(WEB_BUILD)
