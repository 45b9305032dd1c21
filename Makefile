# The two commands of the README: `make run` and `make test`.
BUILD  ?= build
# -noreset: the server would otherwise restart whenever its last client leaves, refusing the next test
# program that connects in that moment.
XVFB   := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

.PHONY: run test setup build catalogue package clean

setup:
	@./scripts/setup.sh $(BUILD)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD)

catalogue: build
	@test -f $(BUILD)/bin/HMZ.VCD || $(BUILD)/bin/duxo-catalogue --out $(BUILD)/bin/HMZ.VCD --data data

run: catalogue
	@./scripts/run.sh $(BUILD)/bin

test: catalogue
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j2 --timeout 600

# The Debian package duxo_<version>_<arch>.deb in $(BUILD).
package: catalogue
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
