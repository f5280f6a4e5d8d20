# Entry points for people and CI; CMake does the building. Each build folder
# keeps one configuration, so that switching between targets rebuilds nothing.
#   build/           the program as a user builds it: no tests, and warnings
#                    do not stop it (a newer compiler on a user's machine must
#                    not refuse to build over a new warning); in CI (CI=true)
#                    they do, so that the optimised build's warnings count too
#   build-sanitize/  everything, under AddressSanitizer and
#                    UndefinedBehaviorSanitizer, warnings as errors: the suite
#   build-bench/     everything, optimised as the program is: the benchmarks
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
BENCH_DIR := build-bench
JOBS := $(shell nproc)
USER_WERROR := $(if $(filter true,$(CI)),ON,OFF)

.PHONY: deps test-deps configure build run demo driver-demo test bench

deps:
	scripts/install-deps

test-deps:
	scripts/install-deps --tests

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAPOMON_BUILD_TESTS=OFF \
	    -DVAPOMON_WERROR=$(USER_WERROR)

# The program, its driver library and its tools.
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

# The whole suite in the sanitizer build; the user's build is made too, so
# that it is known to build. Widgets run offscreen, with a runtime directory
# of the suite's own.
test: test-deps build
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVAPOMON_SANITIZE=ON -DVAPOMON_WERROR=ON
	cmake --build $(SANITIZE_DIR)
	runtime_dir=$$(mktemp -d) && chmod 700 "$$runtime_dir" && \
	    XDG_RUNTIME_DIR="$$runtime_dir" QT_QPA_PLATFORM=offscreen \
	    ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS); \
	    status=$$?; rm -rf "$$runtime_dir"; exit $$status

# The benchmarks, in a folder of their own with the tests switched on.
bench: BUILD_DIR := $(BENCH_DIR)
bench: test-deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAPOMON_WERROR=OFF
	cmake --build $(BUILD_DIR)
	$(BUILD_DIR)/bench/zolm-bench
	$(BUILD_DIR)/bench/vapomon-run-bench
	$(BUILD_DIR)/bench/mail-queue-bench
	xvfb-run -a $(BUILD_DIR)/bench/icon-memory-bench
