# make run · make test · make bench: each installs what is missing, configures, builds and acts.
# make sanitize · make fuzz · make soak: the tests under the sanitizers, the settings fuzzer, and
# the real program measured over a long run. make test includes the first two, the fuzzer briefly.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Ninja tells that nothing needs rebuilding in a blink, where make's recursive makefiles take
# seconds on a busy machine.
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Release $(if $(CI),-DNERIM_WERROR=ON)

# The model, the board, the number reading and the window's settings and commands: everything
# below the window system that can misbehave silently. Of the long window tests only the extreme
# settings, where an overflow would hide; the held keys take their time whatever the build.
SANITIZED_TESTS = ocean/ocean_tests board/board_update_tests board/board_painting_tests \
                  platform/platform_core_tests app/app_tests
# Any report ends the test program with a failing exit code.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

FUZZ_RUNS ?= 1000000
SOAK_SECONDS ?= 600

.PHONY: deps configure build run test bench sanitize fuzz soak

deps:
	@scripts/install-deps

# cmake runs only when the build directory is new or was configured with other flags, and then
# from scratch, as a generator cannot change in place; otherwise the build itself notices a
# changed CMakeLists.txt. With nothing to rebuild, make run thus opens the window within a moment.
CONFIGURED_FLAGS = $(BUILD)/configured-flags

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ "$$(cat $(CONFIGURED_FLAGS) 2>/dev/null)" != "$(CMAKE_FLAGS)" ]; then \
	  rm -rf $(BUILD)/CMakeCache.txt $(BUILD)/CMakeFiles; \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null && echo "$(CMAKE_FLAGS)" >$(CONFIGURED_FLAGS); \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone: the tests and benchmarks are not needed to open the window.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pnerim
	$(BUILD)/src/app/pnerim

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_RUNS=20000

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# -O1 -g1 builds in half the time of -O2 -g, and the reports still name file and line.
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g1" \
	  -DNERIM_SANITIZE=ON >/dev/null
	@$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS) \
	  --target $(notdir $(SANITIZED_TESTS)) app_long_tests
	@for t in $(SANITIZED_TESTS); do \
	  echo "sanitize: $$t"; \
	  $(SANITIZER_ENV) $(SANITIZE_BUILD)/tests/$$t --gtest_brief=1 || exit 1; \
	done
	@echo "sanitize: app/app_long_tests, the extreme settings"
	@$(SANITIZER_ENV) $(SANITIZE_BUILD)/tests/app/app_long_tests --gtest_brief=1 \
	  --gtest_filter='*ExtremeSettings*'

# New inputs go to the build's own corpus; the checked-in seeds are only read.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DNERIM_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target settings_fuzzer
	@mkdir -p $(FUZZ_BUILD)/corpus
	@$(FUZZ_BUILD)/tests/fuzz/settings_fuzzer -runs=$(FUZZ_RUNS) -max_len=512 \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus tests/fuzz/corpus \
	  >$(FUZZ_BUILD)/fuzz.log 2>&1 || { tail -n 40 $(FUZZ_BUILD)/fuzz.log; exit 1; }
	@grep -E "^Done|number_of_executed_units|average_exec_per_sec" $(FUZZ_BUILD)/fuzz.log

soak: build
	$(BUILD)/tests/e2e/soak $(SOAK_SECONDS)
