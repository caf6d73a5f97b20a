# The two commands of the README are `make run` and `make test`; both install what a fresh
# Debian or Ubuntu machine lacks first.
PRESET ?= default
# WERROR=ON or OFF overrides the preset's own choice (the ci preset turns it on).
WERROR ?=
WERROR_FLAG = $(if $(WERROR),-DQUARNEL_WERROR=$(WERROR))
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 30

.PHONY: run test check asan fuzz windows bench package deps configure build clean

deps:
	@tools/install-deps

configure: deps
	cmake --preset $(PRESET) $(WERROR_FLAG)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/$(PRESET)/app/quarnel

# Every test: the normal build, the sanitizer build, a short fuzzing of each fuzz target and
# the engine's pages on Windows.
test: check asan fuzz windows

check: build
	ctest --preset $(PRESET) -j $(JOBS)

asan: deps
	cmake --preset asan $(WERROR_FLAG)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

fuzz: deps
	cmake --preset fuzz $(WERROR_FLAG) -DQUARNEL_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# The engine and its driver cross-built for Windows with MinGW-w64 (warnings as errors), and
# the pages they write under wine compared byte for byte with those of build/$(PRESET).
windows: build
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	tests/windows/compare-pages build/windows/tests/windows build/$(PRESET) build/windows/compare

# A Debian package of the build, in build/$(PRESET)/.
package: build
	cmake --build --preset $(PRESET) -j $(JOBS) --target package

bench: build
	cmake --build --preset $(PRESET) -j $(JOBS) --target quarnel-bench
	bench/run build/$(PRESET)

clean:
	rm -rf build
