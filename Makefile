# Inkwarden: `make` builds, `make run` opens the window, `make test` runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs in `make test`; run longer by hand: make test-fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 5
UI_SOURCES := $(shell find ui/src ui/public ui/pages -type f 2>/dev/null) $(wildcard ui/*.html ui/*.ts ui/*.json)
NPM_STAMP  := ui/node_modules/.package-lock.json

.PHONY: all setup run test test-host test-ui test-e2e test-window test-fuzz test-package package bench screenshots clean

all: $(BUILD)/inkwarden

setup: $(NPM_STAMP)
	@./scripts/setup-system.sh

$(NPM_STAMP): ui/package-lock.json
	@./scripts/setup-system.sh
	cd ui && npm ci --no-audit --no-fund
	@touch $@

ui/dist/index.html: $(NPM_STAMP) $(UI_SOURCES)
	cd ui && npm run build

$(BUILD)/inkwarden: setup ui/dist/index.html FORCE
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) --target inkwarden

run: all
	@./scripts/run-window.sh $(BUILD)/inkwarden

test: all
	$(MAKE) -k test-host test-ui test-e2e test-window test-fuzz test-package

test-host:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKWARDEN_SANITIZE=ON
	cmake --build $(ASAN_BUILD) --target inkwarden_tests inkwarden_keyring_tests
	cd $(ASAN_BUILD) && ctest --output-on-failure

test-ui:
	cd ui && npm test

test-e2e:
	cd ui && INKWARDEN_BIN=$(abspath $(BUILD)/inkwarden) npm run test:e2e

test-window:
	./scripts/with-xvfb.sh sh -c 'cd ui && INKWARDEN_BIN=$(abspath $(BUILD)/inkwarden) npm run test:window'

package: setup ui/dist/index.html
	./scripts/package.sh build-package

test-package: setup ui/dist/index.html
	./scripts/test-package.sh build-package

test-fuzz:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKWARDEN_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) --target fuzz
	./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: all
	./scripts/bench.sh $(abspath $(BUILD))

screenshots: all
	./scripts/with-xvfb.sh sh -c 'cd ui && INKWARDEN_BIN=$(abspath $(BUILD)/inkwarden) npm run screenshots'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-package ui/dist

FORCE:
