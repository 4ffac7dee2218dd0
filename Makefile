# make run · make test · make bench: each installs what is missing, configures, builds and acts.
# make sanitize · make fuzz · make soak: the tests under the sanitizers, the fuzzers, and
# the real program measured over a long run. make test includes the first two, the fuzzers briefly.
# make package: the Debian packages build/nerim_<version>_amd64.deb and python3-nerim_<...>.deb.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# The browser edition lives inside the release build, so that make web, make test and make bench
# share one tree of it.
WEB_BUILD ?= $(BUILD)/web
# Debian's emscripten finds its JavaScript optimiser's modules only in Debian's node folder, which
# a node from elsewhere does not search by itself.
WEB_ENV = NODE_PATH=/usr/share/nodejs
JOBS ?= $(shell nproc)
# Ninja tells that nothing needs rebuilding in a blink, where make's recursive makefiles take
# seconds on a busy machine.
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Release $(if $(CI),-DNERIM_WERROR=ON)

# The model, the board, the number reading and the window's settings and commands: everything
# below the window system that can misbehave silently. Of the long window tests only the extreme
# settings, where an overflow would hide; the held keys take their time whatever the build.
SANITIZED_PROGRAMS = ocean_tests board_update_tests board_painting_tests platform_core_tests \
                     snapshot_tests \
                     app_tests
space := $(subst ,, )
SANITIZED_TESTS = ^($(subst $(space),|,$(strip $(SANITIZED_PROGRAMS))))$$|ExtremeSettings
# Any report ends the test program with a failing exit code.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

FUZZ_RUNS ?= 1000000
SOAK_SECONDS ?= 600

.PHONY: deps configure build run test bench package sanitize sanitize-configure sanitize-build \
        sanitized-tests fuzz fuzz-configure fuzz-build fuzz-run soak web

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

# The browser edition is built beside the release build, so that its long link overlaps the
# release build's compiling; its tests then find it built.
# The sanitized and fuzzing trees are built beside the release build and its tests, at the idle
# priority: they take only the processor time that the others leave, which is much of it at the
# end of a build and while the tests wait for windows, a cluster or other processes, and the
# tests keep their timing. Both trees are configured first, which fits in the release build's
# pauses. A failed build or test stops them: they run in a process group of their own (in the
# same session, as a session of their own would get a fair share of the processors).
IN_OWN_PROCESS_GROUP = perl -e 'setpgrp(0, 0); exec @ARGV or die "$$ARGV[0]: $$!\n"'
INSTRUMENTED_TREES = sanitize-configure fuzz-configure sanitize-build fuzz-build
test: configure
	@$(IN_OWN_PROCESS_GROUP) chrt --idle 0 $(MAKE) --no-print-directory $(INSTRUMENTED_TREES) \
	  >$(BUILD)/instrumented-build.log 2>&1 & instrumented=$$!; \
	$(MAKE) --no-print-directory web WEB_BUILD=$(BUILD)/web >$(BUILD)/web-build.log 2>&1 & web=$$!; \
	if cmake --build $(BUILD) -j $(JOBS) && \
	   { wait $$web || { cat $(BUILD)/web-build.log; false; }; } && \
	   ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); then :; \
	else kill -- -$$instrumented 2>/dev/null; exit 1; fi; \
	wait $$instrumented || { cat $(BUILD)/instrumented-build.log; exit 1; }
	@$(MAKE) --no-print-directory sanitized-tests
	@$(MAKE) --no-print-directory fuzz-run FUZZ_RUNS=20000 FUZZ_RUNS_snapshot_fuzzer=5000

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done
	@python3 bench/batch_vs_previous.py $(BUILD)
	@python3 bench/batch_hardened_vs_release.py $(BUILD)
	@$(MAKE) --no-print-directory web WEB_BUILD=$(BUILD)/web
	@python3 bench/web_bench.py $(BUILD)/web $(BUILD)/src/batch/nerim-batch

# Only what the packages hold is built; CPack puts the packages beside the build.
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target package_contents
	@cd $(BUILD) && cpack --config CPackConfig.cmake

sanitize: sanitize-build
	@$(MAKE) --no-print-directory sanitized-tests

# -O1 -g1 builds in half the time of -O2 -g, and the reports still name file and line.
sanitize-configure: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g1" \
	  -DNERIM_SANITIZE=ON >/dev/null

sanitize-build: sanitize-configure
	@$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS) \
	  --target $(SANITIZED_PROGRAMS) app_long_tests

sanitized-tests:
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) -j $(JOBS) --output-on-failure \
	  --no-tests=error -R '$(SANITIZED_TESTS)'

fuzz: fuzz-build
	@$(MAKE) --no-print-directory fuzz-run

fuzz-configure: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DNERIM_FUZZ=ON >/dev/null

fuzz-build: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS)

# Each fuzzer with its seeds: the settings fields' texts and small snapshot files. New inputs go to
# the build's own corpus; the checked-in seeds are only read. FUZZ_RUNS_<fuzzer> sets one fuzzer's
# runs apart: make test gives the snapshot reader, whose inputs take a millisecond each under the
# sanitizers where a settings text takes a twentieth of one, a quarter of the settings' runs.
FUZZERS = settings_fuzzer snapshot_fuzzer
FUZZ_MAX_LEN_settings_fuzzer = 512
FUZZ_MAX_LEN_snapshot_fuzzer = 8192
FUZZ_SEEDS_settings_fuzzer = tests/fuzz/corpus
FUZZ_SEEDS_snapshot_fuzzer = tests/fuzz/snapshot-corpus
fuzz-run: $(addprefix fuzz-run-,$(FUZZERS))
fuzz-run-%:
	@mkdir -p $(FUZZ_BUILD)/corpus-$*
	@$(FUZZ_BUILD)/tests/fuzz/$* -runs=$(or $(FUZZ_RUNS_$*),$(FUZZ_RUNS)) -max_len=$(FUZZ_MAX_LEN_$*) \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/$*- $(FUZZ_BUILD)/corpus-$* \
	  $(FUZZ_SEEDS_$*) >$(FUZZ_BUILD)/$*.log 2>&1 || { tail -n 40 $(FUZZ_BUILD)/$*.log; exit 1; }
	@echo "$*:"; grep -E "^Done|number_of_executed_units|average_exec_per_sec" $(FUZZ_BUILD)/$*.log

soak: build
	$(BUILD)/tests/e2e/soak $(SOAK_SECONDS)

# The browser edition: $(WEB_BUILD)/site (index.html, page.css, nerim.js, nerim.wasm) and the
# self-contained $(WEB_BUILD)/nerim.html; the site's size is printed.
web: deps
	@if [ ! -f $(WEB_BUILD)/CMakeCache.txt ]; then \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; \
	fi
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target nerim_site >$(WEB_BUILD)/build.log 2>&1 \
	  || { cat $(WEB_BUILD)/build.log; exit 1; }
	@echo "web site: $$(du -cb $(WEB_BUILD)/site/* | tail -n1 | cut -f1) bytes in $(WEB_BUILD)/site;" \
	  "single file $(WEB_BUILD)/nerim.html: $$(stat -c %s $(WEB_BUILD)/nerim.html) bytes"
