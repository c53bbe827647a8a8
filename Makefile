# The two everyday commands: `make demo` and `make test` (`make format` before committing).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build programs test demo bench screenshots clean deps install format format-check

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja:
	@$(MAKE) --no-print-directory deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

programs: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vantorra vantorra-init vantorra-setup

demo: programs
	@tools/demo.sh $(BUILD)

# The pictures of docs/screens/, made from the real screens of scripted visits.
screenshots: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target screenshots_tests
	@tools/screenshots.sh $(BUILD)

bench: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vantorra_bench vantorra_figures vantorra vantorra-init
	bench/run.sh $(BUILD)

PREFIX ?= /usr/local
install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# Every source file in the project's clang-format style (.clang-format: Google, 100 columns).
FORMATTED = $(shell find src tests tools bench -name '*.cc' -o -name '*.h' | sort)

format:
	@clang-format -i $(FORMATTED)

format-check:
	@clang-format --dry-run --Werror $(FORMATTED)

clean:
	rm -rf $(BUILD)
