# The browser page: the game program, the files the page hands it (a subset of the font and the
# settings), the home-screen icons painted by the game's art, and the assembled site in
# ${CMAKE_BINARY_DIR}/site, ready for any static host (cmake/assemble-site.mjs).
find_program(VELMORA_PYFTSUBSET pyftsubset REQUIRED)
find_program(VELMORA_NODE NAMES node nodejs REQUIRED)
set(VELMORA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(VELMORA_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
# The files the program reads: web/app.js gives each its path in the program and its address in the site.
set(VELMORA_PACKED_DIR ${CMAKE_BINARY_DIR}/packed)
set(VELMORA_PACKED_FONT_DIR ${VELMORA_PACKED_DIR}/fonts)

# The characters the game's own texts use (ASCII, the ellipsis, the number pad's left arrow, the
# replacement character for broken text); the texts the settings file gives (the title, the other
# games' names) add theirs. Nothing else of the font is downloaded.
set(VELMORA_FONT_UNICODES "U+0020-007E,U+2026,U+2190,U+FFFD")
set(VELMORA_PACKED_FILES ${VELMORA_PACKED_DIR}/app-settings.json)
foreach(face DejaVuSans DejaVuSans-Bold)
  set(subset ${VELMORA_PACKED_FONT_DIR}/${face}.ttf)
  add_custom_command(
    OUTPUT ${subset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_PACKED_FONT_DIR}
    COMMAND ${VELMORA_PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${face}.ttf --unicodes=${VELMORA_FONT_UNICODES}
            --text-file=${PROJECT_SOURCE_DIR}/config/app-settings.json
            --no-hinting --layout-features=kern --legacy-kern --output-file=${subset}
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf ${PROJECT_SOURCE_DIR}/config/app-settings.json
    COMMENT "Subsetting ${face}")
  list(APPEND VELMORA_PACKED_FILES ${subset})
endforeach()
add_custom_command(
  OUTPUT ${VELMORA_PACKED_DIR}/app-settings.json
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/config/app-settings.json ${VELMORA_PACKED_DIR}/app-settings.json
  DEPENDS ${PROJECT_SOURCE_DIR}/config/app-settings.json)
add_custom_target(velmora_packed_files DEPENDS ${VELMORA_PACKED_FILES})

set(VELMORA_PAGE_EXPORTS
    _velmora_start _velmora_tick _velmora_resize _velmora_insets _velmora_prefers_less_motion _velmora_pointer _velmora_back_key
    _velmora_key _velmora_hidden _velmora_save _velmora_reminder_answer _velmora_command _velmora_open_link
    _velmora_mirror _velmora_focus_pile _velmora_frame_button _malloc _free
    _velmora_page_address _velmora_storage_kept _velmora_file_picked)
list(JOIN VELMORA_PAGE_EXPORTS "," VELMORA_PAGE_EXPORT_LIST)
add_executable(velmora-page web_main.cpp)
set_target_properties(velmora-page PROPERTIES OUTPUT_NAME velmora)
target_link_libraries(velmora-page PRIVATE velmora_driver velmora_web velmora_game_art velmora_warnings)
target_link_options(velmora-page PRIVATE
  --no-entry -sMODULARIZE=1 -sEXPORT_NAME=createVelmora -sENVIRONMENT=web -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=${VELMORA_PAGE_EXPORT_LIST} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sFILESYSTEM=0 "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/packed-files.js"
  # Smaller for the download: the compact allocator, only the start-up options app.js passes,
  # and the optimiser run until it finds nothing more.
  -sMALLOC=emmalloc "-sINCOMING_MODULE_JS_API=['printErr','locateFile']" -sBINARYEN_EXTRA_PASSES=--converge)
set_property(TARGET velmora-page APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/packed-files.js)

add_executable(velmora-web-icons web_icons_main.cpp)
target_link_libraries(velmora-web-icons PRIVATE velmora_art velmora_warnings)
target_link_options(velmora-web-icons PRIVATE ${VELMORA_NODE_TEST_LINK_OPTIONS})

file(GLOB VELMORA_PAGE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(VELMORA_ICONS ${VELMORA_ICONS_DIR}/icon-32.png ${VELMORA_ICONS_DIR}/icon-192.png ${VELMORA_ICONS_DIR}/icon-512.png)
add_custom_command(
  OUTPUT ${VELMORA_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_ICONS_DIR}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:velmora-web-icons> ${VELMORA_ICONS_DIR}
  DEPENDS velmora-web-icons
  COMMENT "Painting the home-screen icons")
add_custom_target(velmora-site ALL
  COMMAND ${VELMORA_NODE} ${PROJECT_SOURCE_DIR}/cmake/assemble-site.mjs ${PROJECT_SOURCE_DIR}/web
          $<TARGET_FILE_DIR:velmora-page> ${VELMORA_PACKED_DIR} ${VELMORA_ICONS_DIR} ${VELMORA_SITE_DIR}
  DEPENDS velmora-page velmora_packed_files ${VELMORA_PACKED_FILES} ${VELMORA_ICONS} ${VELMORA_PAGE_SOURCES}
          ${PROJECT_SOURCE_DIR}/cmake/assemble-site.mjs
  COMMENT "Assembling the web site")
