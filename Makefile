# The two everyday commands: `make demo` and `make test` (`make format` before committing).
BUILD ?= build
JOBS ?= $(shell nproc)
# ON turns compiler warnings into errors (CI sets it).
WERROR ?= OFF

.PHONY: all build programs test release test-sanitize fuzz fuzz-run demo bench screenshots clean deps chaos \
	install package format format-check tidy compare

all: build

# What `make test` needs (each target below asks for its own: tools/install-deps.sh TARGET).
deps:
	@tools/install-deps.sh test

# The build folder needs only the compiler and the build tools; the tests are configured in once
# GoogleTest is there (`make test` installs it and configures the folder again).
$(BUILD)/build.ninja:
	@tools/install-deps.sh build
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTR_WERROR=$(WERROR)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The targets that build tests: GoogleTest installed, and the build folder configured with it.
define tests_configured
	@tools/install-deps.sh $(1)
	@grep -q '^GTest_DIR:PATH=/' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)
endef

test: $(BUILD)/build.ninja
	$(call tests_configured,test)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Everything built as a release (-O3) with warnings as errors, in a folder of its own; not run.
RELEASE_BUILD ?= build-release

release:
	@tools/install-deps.sh test
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVTR_WERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# The whole suite once more, built by clang++ with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own: the first fault stops the test that met it.
SANITIZE_BUILD ?= build-sanitize
SANITIZER_OPTIONS = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

$(SANITIZE_BUILD)/build.ninja:
	@tools/install-deps.sh sanitize
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTR_WERROR=$(WERROR) \
		-DCMAKE_CXX_COMPILER=clang++ -DVTR_SANITIZE=ON

test-sanitize: $(SANITIZE_BUILD)/build.ninja
	@tools/install-deps.sh sanitize
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets of fuzz/ (clang++, with both sanitizers), and a run of each for RUNS inputs,
# FUZZ_JOBS targets at a time (fuzz/README.md).
FUZZ_BUILD ?= build-fuzz
RUNS ?= 1000000
FUZZ_JOBS ?= 6

$(FUZZ_BUILD)/build.ninja:
	@tools/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DVTR_FUZZ=ON

fuzz: $(FUZZ_BUILD)/build.ninja
	@tools/install-deps.sh fuzz
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz-run: fuzz
	fuzz/run.sh $(FUZZ_BUILD) $(RUNS) $(FUZZ_JOBS) $(TARGETS)

# The random-kill campaign of many nodes (tests/chaos): SEED and ROUNDS choose it.
SEED ?= 1
ROUNDS ?= 12
chaos: $(BUILD)/build.ninja
	$(call tests_configured,test)
	cmake --build $(BUILD) -j $(JOBS) --target chaos_tests vantorra
	VTR_CHAOS_SEED=$(SEED) VTR_CHAOS_ROUNDS=$(ROUNDS) $(BUILD)/tests/chaos_tests

programs: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vantorra vantorra-init vantorra-setup vantorra-odds \
		vantorra-watch vtr_docs

demo: programs
	@tools/demo.sh $(BUILD)

# The pictures of docs/screens/, made from the real screens of scripted visits.
screenshots: $(BUILD)/build.ninja
	$(call tests_configured,test)
	cmake --build $(BUILD) -j $(JOBS) --target screenshots_tests
	@tools/screenshots.sh $(BUILD)

bench: $(BUILD)/build.ninja
	$(call tests_configured,bench)
	@grep -q '^benchmark_DIR:PATH=/' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target vantorra_bench vantorra_figures vantorra vantorra-init
	bench/run.sh $(BUILD)

# The scripted visits of tools/compare/scripted_visits.cc played on an earlier commit's programs
# (built in build-compare/) and on the work tree's, with the same keys, clock and random bytes:
# every difference in what the caller was sent or in the door folder's files is shown, and the
# target fails. BASE is the commit to compare with: by default where HEAD left main (the merge
# base of HEAD and main). VISITS names the visits to play (all by default).
BASE ?= $(shell git merge-base HEAD main 2>/dev/null || echo main)
VISITS ?=
compare: $(BUILD)/build.ninja
	$(call tests_configured,test)
	@tools/compare/run.sh $(BUILD) $(JOBS) $(BASE) $(VISITS)

PREFIX ?= /usr/local
install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of what `make install` installs, under /usr, written into $(BUILD).
package: programs
	@tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB

# Every source file in the project's clang-format style (.clang-format: Google, 100 columns).
FORMATTED = $(shell find src tests tools bench fuzz -name '*.cc' -o -name '*.h' | sort)

format:
	@clang-format -i $(FORMATTED)

format-check:
	@clang-format --dry-run --Werror $(FORMATTED)

# The checks of .clang-tidy over every source file of src/ and tools/, with the compile commands of
# a clang++ build folder of its own (only configured, not built). Not part of `make test`.
TIDY_BUILD ?= build-clang
TIDY_SOURCES = $(shell find src tools -name '*.cc' | sort)

$(TIDY_BUILD)/build.ninja:
	@tools/install-deps.sh tidy
	cmake -S . -B $(TIDY_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++

tidy: $(TIDY_BUILD)/build.ninja
	@tools/install-deps.sh tidy
	run-clang-tidy -quiet -p $(TIDY_BUILD) -j $(JOBS) $(TIDY_SOURCES)

# Every build folder the targets above make.
clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(TIDY_BUILD) $(RELEASE_BUILD) build-compare
