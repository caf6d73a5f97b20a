# The two commands of the README: `make run` and `make test`.
PRESET ?= default
WERROR ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps configure build bench asan clean

deps:
	@tools/install-deps

configure: deps
	cmake --preset $(PRESET) -DQUARNEL_WERROR=$(WERROR)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@mkdir -p calendar
	build/$(PRESET)/cli/quarnel-gen calendar/calendar.html

test: build
	ctest --preset $(PRESET) -j $(JOBS)

clean:
	rm -rf build
