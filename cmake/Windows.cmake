# What the Windows build of the program adds: the pictures pre-rendered, the icon and version
# resource in the exe, and a windowed (not console) program. Included by ui/CMakeLists.txt.

# Debian's Qt for MinGW is built here without QtSvg (its sources are not in the archive), so
# the windows' SVG pictures are rendered on the host at build time into PNGs of several sizes
# each: the picture's own size and its sizes at 125 %, 150 %, 175 %, 200 % and 300 % display
# scale. The window icons are the desktop icon's PNGs. Qt picks the one that fits the screen's scale, so a picture is drawn pixel for
# pixel at those scales instead of being scaled from another size. platform::Picture finds
# them beside the SVG's path.
find_program(TESSORA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TESSORA_ICOTOOL icotool REQUIRED)

set(TESSORA_PICTURE_DIR ${CMAKE_CURRENT_BINARY_DIR}/pictures)
set(TESSORA_PICTURE_QRC ${TESSORA_PICTURE_DIR}/pictures.qrc)
set(TESSORA_PICTURE_FILES "")
set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n")
# resource folder of the SVGs (their path in the program) -> source folder
foreach(entry "icons:icons" "batch:batch")
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 resourceDir)
  list(GET entry 1 sourceDir)
  file(GLOB svgs ${PROJECT_SOURCE_DIR}/resources/${sourceDir}/*.svg)
  foreach(svg IN LISTS svgs)
    get_filename_component(name ${svg} NAME_WE)
    if(resourceDir STREQUAL "icons" AND name MATCHES "^(window|main)$")
      # The windows wear the desktop's icon: its own renderings, the very pixels of the exe's
      # icon, at the desktop icon's sizes.
      foreach(size 16 24 32 48 64 128 256)
        set(png ${TESSORA_PICTURE_DIR}/${resourceDir}/${name}/${size}x${size}.png)
        configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/icons/tessora-${size}.png ${png} COPYONLY)
        list(APPEND TESSORA_PICTURE_FILES ${png})
        string(APPEND qrc "    <file>${resourceDir}/${name}/${size}x${size}.png</file>\n")
      endforeach()
      continue()
    endif()
    file(READ ${svg} head LIMIT 400)
    string(REGEX MATCH "width=\"([0-9]+)\"" _ "${head}")
    set(width ${CMAKE_MATCH_1})
    string(REGEX MATCH "height=\"([0-9]+)\"" _ "${head}")
    set(height ${CMAKE_MATCH_1})
    set(percents 100 125 150 175 200 300)
    foreach(percent IN LISTS percents)
      math(EXPR w "(${width} * ${percent} + 50) / 100")
      math(EXPR h "(${height} * ${percent} + 50) / 100")
      set(png ${TESSORA_PICTURE_DIR}/${resourceDir}/${name}/${w}x${h}.png)
      add_custom_command(OUTPUT ${png}
                         COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSORA_PICTURE_DIR}/${resourceDir}/${name}
                         COMMAND ${TESSORA_RSVG_CONVERT} -w ${w} -h ${h} -o ${png} ${svg}
                         DEPENDS ${svg} VERBATIM)
      list(APPEND TESSORA_PICTURE_FILES ${png})
      string(APPEND qrc "    <file>${resourceDir}/${name}/${w}x${h}.png</file>\n")
    endforeach()
  endforeach()
endforeach()
string(APPEND qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${TESSORA_PICTURE_QRC} CONTENT "${qrc}")

# The icon of the exe (Explorer, the Start menu, the taskbar) from the desktop icon's sizes; the
# 256-pixel one stays PNG-compressed inside the .ico, as Windows' own icons do.
set(TESSORA_ICON_DIR ${PROJECT_SOURCE_DIR}/resources/desktop/icons)
set(TESSORA_ICO ${CMAKE_CURRENT_BINARY_DIR}/tessora.ico)
set(icoInputs "")
foreach(size 16 24 32 48 64 128)
  list(APPEND icoInputs ${TESSORA_ICON_DIR}/tessora-${size}.png)
endforeach()
add_custom_command(OUTPUT ${TESSORA_ICO}
                   COMMAND ${TESSORA_ICOTOOL} -c -o ${TESSORA_ICO} ${icoInputs}
                           -r ${TESSORA_ICON_DIR}/tessora-256.png
                   DEPENDS ${icoInputs} ${TESSORA_ICON_DIR}/tessora-256.png VERBATIM)

# The application manifest (resources/windows/tessora.manifest) and the version resource
# Explorer shows under Properties > Details, in Chinese (PRC).
set(TESSORA_VERSION_QUAD "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
set(TESSORA_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(TESSORA_MANIFEST ${PROJECT_SOURCE_DIR}/resources/windows/tessora.manifest)
set(TESSORA_RC ${CMAKE_CURRENT_BINARY_DIR}/tessora.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/tessora.rc.in ${TESSORA_RC} @ONLY)
set_source_files_properties(${TESSORA_RC} PROPERTIES OBJECT_DEPENDS "${TESSORA_ICO};${TESSORA_MANIFEST}")
