BUILD_DIR := build
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The core, io and CLI tests once more, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build of their own without the window.
SANITIZE_DIR := build-asan

.PHONY: setup build run test package
setup:
	@tools/setup.sh

build: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR)

run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the window cannot be shown." >&2; exit 1; fi
	@$(MAKE) --no-print-directory build
	@# The web engine's sandbox refuses to start as root; elsewhere it stays on.
	@if [ "$$(id -u)" -eq 0 ]; then QTWEBENGINE_DISABLE_SANDBOX=1 $(BUILD_DIR)/bin/Zanpo; else $(BUILD_DIR)/bin/Zanpo; fi

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
		ctest --output-on-failure --timeout 600 -j2
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DZANPO_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2

# The Debian package, build/zanpo_<build date>_<arch>.deb, from the same build.
package: build
	@cmake --build $(BUILD_DIR) --target package
	@lintian --fail-on error $(BUILD_DIR)/zanpo_*.deb
