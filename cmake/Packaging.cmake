# What `cmake --install` puts on a desktop system, and so what the Debian package (debian/)
# holds: the program, its desktop entry, its icon in the hicolor theme, its AppStream metadata
# and its manual page. scripts/check-package builds the package and checks it.
# The Windows build ships as a folder, a zip and an installer of its own (scripts/test-windows).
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
install(FILES ${PROJECT_SOURCE_DIR}/resources/man/tessora.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${TESSORA_DESKTOP_DIR}/icons/tessora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tessora.png)
endforeach()
