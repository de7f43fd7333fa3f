# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (the posix thread model, for
# std::thread), against the libraries scripts/test-windows builds from Debian's sources into
# TESSORA_WINDOWS_PREFIX. Programs built here run on the host under Wine: ctest,
# gtest_discover_tests and the project's scripts go through CMAKE_CROSSCOMPILING_EMULATOR,
# scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

if(DEFINED ENV{TESSORA_WINDOWS_PREFIX} AND NOT "$ENV{TESSORA_WINDOWS_PREFIX}" STREQUAL "")
  set(TESSORA_WINDOWS_PREFIX "$ENV{TESSORA_WINDOWS_PREFIX}" CACHE PATH "The MinGW libraries")
endif()
if(NOT TESSORA_WINDOWS_PREFIX OR NOT EXISTS "${TESSORA_WINDOWS_PREFIX}/qt6/bin/Qt6Core.dll")
  message(FATAL_ERROR "No Windows libraries at '${TESSORA_WINDOWS_PREFIX}': scripts/test-windows "
                      "builds them and names them in TESSORA_WINDOWS_PREFIX")
endif()
# try_compile projects get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSORA_WINDOWS_PREFIX)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH "${TESSORA_WINDOWS_PREFIX}" "${TESSORA_WINDOWS_PREFIX}/qt6"
                         /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GMP, MPFR and libxlsxwriter are found through their .pc files in the prefix, zlib through
# Debian's MinGW package; never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${TESSORA_WINDOWS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# moc, rcc and uic are the host's, of the same Qt 6.4.2 the prefix was built from.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

get_filename_component(TESSORA_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR env "TESSORA_WINDOWS_PREFIX=${TESSORA_WINDOWS_PREFIX}"
                                  "${TESSORA_SOURCE_ROOT}/scripts/wine-run")

# The window tests on Qt's offscreen platform, which on Windows reads the fonts of one folder:
# the host's faces that the program falls back to under Wine, linked into one.
if(CMAKE_BINARY_DIR AND NOT CMAKE_BINARY_DIR MATCHES "/CMakeFiles/CMakeScratch/")
  set(TESSORA_TEST_FONT_DIR "${CMAKE_BINARY_DIR}/test-fonts")
  file(MAKE_DIRECTORY "${TESSORA_TEST_FONT_DIR}")
  foreach(font /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc
               /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
               /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
               /usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc
               /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
               /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
               /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    if(EXISTS "${font}")
      get_filename_component(name "${font}" NAME)
      file(CREATE_LINK "${font}" "${TESSORA_TEST_FONT_DIR}/${name}" SYMBOLIC)
    endif()
  endforeach()
endif()
