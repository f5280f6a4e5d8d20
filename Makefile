# Entry points for people and CI; CMake does the building.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
JOBS := $(shell nproc)
# Warnings stop the build only in the test build (and so in CI): a newer
# compiler on a user's machine must not refuse to build over a new warning.
WERROR := OFF
test: WERROR := ON

.PHONY: deps configure build run demo driver-demo test bench

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAPOMON_WERROR=$(WERROR)

# Everything: the program, the tools, every test and benchmark.
build: configure
	cmake --build $(BUILD_DIR)

# Each of these builds only what it runs.
run: configure
	cmake --build $(BUILD_DIR) --target Vapomon
	$(BUILD_DIR)/bin/Vapomon

# Vapomon on an emulated sensor, for trying it without the hardware.
demo: configure
	cmake --build $(BUILD_DIR) --target Vapomon ZOLMEmulated zolm-emulator
	@echo 'demo: choose "5 Seconds" and press Start to see samples come in (the interval starts at a minute)'
	tools/with-emulated-sensor --offer-unplug $(BUILD_DIR) $(BUILD_DIR)/bin/Vapomon

# The driver alone: three samples from the emulated sensor, printed.
driver-demo: configure
	cmake --build $(BUILD_DIR) --target zolm-sample ZOLMEmulated zolm-emulator
	tools/with-emulated-sensor $(BUILD_DIR) $(BUILD_DIR)/tools/zolm-sample/zolm-sample

# The whole suite, under AddressSanitizer and UndefinedBehaviorSanitizer; the
# plain build is made too, so its warnings count as well. Widgets run
# offscreen, with a runtime directory of the suite's own.
test: build
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVAPOMON_SANITIZE=ON -DVAPOMON_WERROR=ON
	cmake --build $(SANITIZE_DIR)
	runtime_dir=$$(mktemp -d) && chmod 700 "$$runtime_dir" && \
	    XDG_RUNTIME_DIR="$$runtime_dir" QT_QPA_PLATFORM=offscreen \
	    ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS); \
	    status=$$?; rm -rf "$$runtime_dir"; exit $$status

bench: build
	$(BUILD_DIR)/bench/zolm-bench
	$(BUILD_DIR)/bench/vapomon-run-bench
	$(BUILD_DIR)/bench/mail-queue-bench
	xvfb-run -a $(BUILD_DIR)/bench/icon-memory-bench
