# The two commands a player or developer needs:
#   make play   installs what is missing, builds and opens the game
#   make test   installs what is missing, builds and runs every test
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

SANITIZE_DIR ?= build-sanitize
TSAN_DIR ?= build-tsan
WEB_DIR ?= build-web
# make web-serve HOST=0.0.0.0 lets a phone on the same network open the game
HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: all deps configure build play test test-sanitize test-tsan bench bench-floors compare-peers deb web web-serve test-web \
	format format-check clean

all: build

deps:
	@scripts/setup.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD_DIR)/parkbay $(ARGS)

test: build format-check
	@scripts/test.sh $(BUILD_DIR)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; leaks inside
# libraries that are not ours are suppressed in scripts/lsan.supp.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARKBAY_SANITIZE=ON \
		-DPARKBAY_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@scripts/test-sanitize.sh $(SANITIZE_DIR)

# The whole suite, the first-run script and the game's threaded windowed start-up built with
# ThreadSanitizer; a report fails the run. Only the threads of Mesa, LLVM and OpenAL Soft
# themselves are suppressed, in scripts/tsan.supp.
test-tsan: deps
	@cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARKBAY_TSAN=ON \
		-DPARKBAY_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS)
	@scripts/test-tsan.sh $(TSAN_DIR)

bench: build
	@$(BUILD_DIR)/bench/parkbay_bench

# Every speed goal against its floor, interleaved in one run, printed as README table rows
# (ROUNDS=5 by default; starts its own Xvfb when no DISPLAY is set).
bench-floors: build
	@WEB_DIR=$(WEB_DIR) scripts/bench-floors.sh $(BUILD_DIR) $(or $(ROUNDS),5)

# ParkBay against SuperTuxKart and Trigger Rally at their lowest settings (installs them when
# missing; ROUNDS=5 by default; starts its own Xvfb when no DISPLAY is set).
compare-peers: build
	@scripts/compare-peers.sh $(BUILD_DIR) $(or $(ROUNDS),5)

# A Debian package of the installed layout, left in this folder: apt-get install ./parkbay_*.deb
deb: build
	@cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)/package >/dev/null
	@cp $(BUILD_DIR)/package/parkbay_*.deb .
	@ls parkbay_*.deb

# The browser build (WebAssembly + WebGL 2), with its libraries built from Debian's sources.
web:
	@scripts/setup.sh --web
	@scripts/web-deps.sh $(WEB_DIR)
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR) -j $(JOBS)
	@echo "web build in $(WEB_DIR): make web-serve, then open http://$(HOST):$(PORT)/"

web-serve: web
	@echo "serving $(WEB_DIR) on http://$(HOST):$(PORT)/ (Ctrl+C stops)"
	@python3 -m http.server $(PORT) --bind $(HOST) --directory $(WEB_DIR)

# The browser build played in headless Chromium.
test-web: web
	@python3 tests/web/run-web-tests.py $(WEB_DIR)

SOURCES = find src tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0

format:
	@$(SOURCES) | xargs -0 clang-format -i

# Fails, naming the files, when one is not as clang-format (and .clang-format) would write it.
format-check: deps
	@$(SOURCES) | xargs -0 clang-format --dry-run -Werror 2>&1 \
		| sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
		| sort -u | sed 's/^/not formatted (make format): /' | grep . && exit 1 || true

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(WEB_DIR)
