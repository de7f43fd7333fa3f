# What `cmake --install` puts on a desktop system, and the Debian package CPack makes of it:
# the program, its desktop entry, its icon in the hicolor theme and its AppStream metadata.
# scripts/check-package builds the package and checks it.
# The Windows build ships as a folder, a zip and an installer of its own (scripts/windows-package).
if(WIN32)
  return()
endif()

include(GNUInstallDirs)

set(TESSORA_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS tessora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TESSORA_DESKTOP_DIR}/${TESSORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSORA_DESKTOP_DIR}/${TESSORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TESSORA_DESKTOP_DIR}/icons/tessora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${TESSORA_DESKTOP_DIR}/icons/tessora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tessora.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessora)
set(CPACK_PACKAGE_VENDOR "The Tessora project")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "right triangle calculator with worked steps (Chinese)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessora computes right triangles under the traditional Chinese names of their sides\n\
(勾, 股, 弦): any side from the other two with the written derivation, the check of three\n\
sides, squares and square roots, six live batch tables and a Pythagorean triple search.")
set(CPACK_PACKAGE_CONTACT "The Tessora project <maintainers@tessora.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tessora.example.org)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links (Qt, GMP, libxlsxwriter) come from dpkg-shlibdeps. What Qt loads at run time is named
# by hand: the SVG icon engine draws every picture, the Qt translations give the standard
# buttons their Chinese texts, and the layout's faces map to Noto CJK and Liberation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-noto-cjk, fonts-liberation2")
# The program runs on X11, through XWayland on a Wayland desktop; native Wayland is only its
# fallback on a desktop without XWayland, which needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)

# A cross build (cmake/aarch64-linux-gnu.cmake) packages for its target. The host's
# dpkg-shlibdeps works out the linked libraries' packages here too, told the target's
# architecture (so it reads the binary with the target's objdump) and pointed at the target
# root's libraries; for a library found under the root it reads the symbols and shlibs files
# that root's DEBIAN/ gathers from the root's packages (scripts/lib/arm64.sh), as it would
# read those of an installed package. scripts/check-package checks the outcome.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE TESSORA_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT EXISTS "${CMAKE_SYSROOT}/DEBIAN/symbols")
    message(FATAL_ERROR "${CMAKE_SYSROOT} has no DEBIAN/symbols: make it with scripts/test-arm64")
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TESSORA_DEB_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
      ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} ${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
  set(TESSORA_CPACK_CROSS ${CMAKE_CURRENT_BINARY_DIR}/CPackCross.cmake)
  file(WRITE ${TESSORA_CPACK_CROSS}
       "set(ENV{DEB_HOST_ARCH} ${TESSORA_DEB_ARCH})\n"
       "set(ENV{DEB_HOST_MULTIARCH} ${CMAKE_LIBRARY_ARCHITECTURE})\n"
       "set(ENV{DEB_HOST_GNU_TYPE} ${CMAKE_LIBRARY_ARCHITECTURE})\n")
  set(CPACK_PROJECT_CONFIG_FILE ${TESSORA_CPACK_CROSS})
endif()
include(CPack)
