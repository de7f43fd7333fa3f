# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, against an arm64 Debian
# root (scripts/test-arm64 makes one in build/arm64-root; TESSORA_ARM64_ROOT names another).
# Programs built here run on the host under qemu-user with that root as their library prefix:
# ctest, gtest_discover_tests and the project's scripts go through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(DEFINED ENV{TESSORA_ARM64_ROOT} AND NOT "$ENV{TESSORA_ARM64_ROOT}" STREQUAL "")
  set(TESSORA_ARM64_ROOT "$ENV{TESSORA_ARM64_ROOT}")
else()
  get_filename_component(TESSORA_ARM64_ROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-root" ABSOLUTE)
endif()
if(NOT EXISTS "${TESSORA_ARM64_ROOT}/usr/include/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 root at ${TESSORA_ARM64_ROOT}: scripts/test-arm64 makes one")
endif()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${TESSORA_ARM64_ROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and CMake packages come from the root only; programs (moc, pkg-config) from
# the host.
set(CMAKE_FIND_ROOT_PATH "${TESSORA_ARM64_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the root's .pc files and prefixes the paths they give with the root.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TESSORA_ARM64_ROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${TESSORA_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TESSORA_ARM64_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# moc, rcc and uic are the host's: the root's are arm64 programs. The host's Qt must be the
# same version as the root's, which holds when both come from the same Debian release.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE TESSORA_HOST_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${TESSORA_HOST_MULTIARCH}/cmake)

# qemu-user finds the root's dynamic loader and libraries through -L; Qt's plugins (the
# offscreen platform, the SVG icon engine) are looked up by a path qemu does not map.
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64 -L "${TESSORA_ARM64_ROOT}"
    -E "QT_PLUGIN_PATH=${TESSORA_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins")
