# The two commands a player or developer needs:
#   make play   installs what is missing, builds and opens the game
#   make test   installs what is missing, builds and runs every test
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

SANITIZE_DIR ?= build-sanitize

.PHONY: all deps configure build play test test-sanitize bench deb format clean

all: build

deps:
	@scripts/setup.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD_DIR)/parkbay $(ARGS)

test: build
	@scripts/test.sh $(BUILD_DIR)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; leaks inside
# libraries that are not ours are suppressed in scripts/lsan.supp.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARKBAY_SANITIZE=ON \
		-DPARKBAY_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@scripts/test-sanitize.sh $(SANITIZE_DIR)

bench: build
	@$(BUILD_DIR)/bench/parkbay_bench

# A Debian package of the installed layout, left in this folder: apt-get install ./parkbay_*.deb
deb: build
	@cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)/package >/dev/null
	@cp $(BUILD_DIR)/package/parkbay_*.deb .
	@ls parkbay_*.deb

format:
	@find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
