# Entry points for people and CI; CMake does the building.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
JOBS := $(shell nproc)

.PHONY: deps build run test bench

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR)

# Until the program lands, Vapomon's driver shows itself with an emulated sensor.
run: build
	tools/zolm-demo $(BUILD_DIR)

# The whole suite, under AddressSanitizer and UndefinedBehaviorSanitizer; the
# plain build is made too, so its warnings count as well.
test: build
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVAPOMON_SANITIZE=ON
	cmake --build $(SANITIZE_DIR)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/zolm-bench
