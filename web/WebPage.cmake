# The game for the browser: hulvane.js and hulvane.wasm, the asset tree
# packaged beside them as hulvane.data, our own page and the HUD font, all in
# HULVANE_WEB_OUTPUT: a folder of static files that any web server can serve.
# frame-dump is built the same way into its own folder, for the page that
# runs it headless.
set(HULVANE_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(HULVANE_WEB_FRAME_DUMP_OUTPUT ${CMAKE_BINARY_DIR}/frame-dump)

file(GLOB_RECURSE HULVANE_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/graphics/*)

set(HULVANE_WEB_LINK_OPTIONS
  # The frame clock's sleep gives the page back to the browser and resumes
  # the loop where it was.
  -sASYNCIFY=1
  # Code that never sleeps runs without the bookkeeping that lets a sleep
  # unwind the stack through it: the 3D view, the PNG decoder, the geometry.
  "-sASYNCIFY_REMOVE=KROWBRaycasterRenderer::*,KROWBTextureRowStepper::*,KROWBInflater::*,KROWBHuffmanTable::*,KROWBPng*,KROWBUTils::*"
  # "Bye-Bye!" has no line end: only the runtime's exit writes it out.
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # The browser's SDL_ttf draws with the page's fonts and never reads the font
  # file: the page fetches it once, for a web font and for the program's
  # files, so it is not packaged as well.
  "--preload-file=${CMAKE_SOURCE_DIR}/data@data"
  "--exclude-file=*.ttf")

# The page's HUD font holds only the glyphs of the HUD lines, "Score: %d" and
# "Health: %d" (game/KRHLInGameController.cpp): a few kilobytes instead of
# the whole font's 700. The desktop keeps the whole font.
find_program(HULVANE_PYFTSUBSET pyftsubset)
if(NOT HULVANE_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install the fonttools package")
endif()
set(HULVANE_WEB_FONT_TEXT "Score: Health: -0123456789")
set(HULVANE_WEB_FONT ${CMAKE_BINARY_DIR}/hud-font/ChelseaMarket-Regular.ttf)
add_custom_command(OUTPUT ${HULVANE_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/hud-font
  COMMAND ${HULVANE_PYFTSUBSET} ${HULVANE_SYSTEM_FONT} "--text=${HULVANE_WEB_FONT_TEXT}"
    --output-file=${HULVANE_WEB_FONT}
  DEPENDS ${HULVANE_SYSTEM_FONT}
  COMMENT "Keeping only the HUD's glyphs of the font for the page")
# One target makes it, so that the two pages do not make it at once.
add_custom_target(hulvane_web_font DEPENDS ${HULVANE_WEB_FONT})

# Copies the page's own files (and the font under the path the game opens it
# by) next to a program's .js, each under its path below web/.
function(hulvane_web_page target folder)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS "${HULVANE_WEB_ASSETS}")
  target_link_options(${target} PRIVATE ${HULVANE_WEB_LINK_OPTIONS})
  set(copies)
  foreach(file ${ARGN})
    get_filename_component(subfolder ${folder}/${file} DIRECTORY)
    add_custom_command(OUTPUT ${folder}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${subfolder}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${folder}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
    list(APPEND copies ${folder}/${file})
  endforeach()
  set(font ${folder}/${HULVANE_HUD_FONT_PATH})
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${HULVANE_WEB_FONT} ${font}
    DEPENDS ${HULVANE_WEB_FONT})
  add_custom_target(${target}_page ALL DEPENDS ${copies} ${font})
  add_dependencies(${target}_page hulvane_web_font)
endfunction()

set(HULVANE_WEB_PAGE_FILES index.html game.js page-setup.js offline.js manifest.webmanifest icons/icon-192.png
  icons/icon-512.png)
hulvane_web_page(hulvane ${HULVANE_WEB_OUTPUT} ${HULVANE_WEB_PAGE_FILES})

# The game's page is an app that plays offline: its service worker keeps every
# file of the page, under a cache named after their contents.
set(HULVANE_WEB_CACHED ${HULVANE_WEB_PAGE_FILES} hulvane.js hulvane.wasm hulvane.data
  data/fonts/ChelseaMarket-Regular.ttf)
set(HULVANE_WEB_CACHED_PATHS)
foreach(file ${HULVANE_WEB_CACHED})
  list(APPEND HULVANE_WEB_CACHED_PATHS ${HULVANE_WEB_OUTPUT}/${file})
endforeach()
string(REPLACE ";" "|" HULVANE_WEB_CACHED_LIST "${HULVANE_WEB_CACHED}")
add_custom_command(OUTPUT ${HULVANE_WEB_OUTPUT}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${HULVANE_WEB_OUTPUT} "-DFILES=${HULVANE_WEB_CACHED_LIST}"
    -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js.in -P ${CMAKE_SOURCE_DIR}/web/ServiceWorker.cmake
  DEPENDS hulvane hulvane_page ${HULVANE_WEB_CACHED_PATHS} ${CMAKE_SOURCE_DIR}/web/service-worker.js.in
    ${CMAKE_SOURCE_DIR}/web/ServiceWorker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_custom_target(hulvane_service_worker ALL DEPENDS ${HULVANE_WEB_OUTPUT}/service-worker.js)

add_executable(frame-dump ${CMAKE_SOURCE_DIR}/tools/frame-dump.cpp)
target_link_libraries(frame-dump PRIVATE hulvane_game)
target_compile_options(frame-dump PRIVATE ${HULVANE_WARNINGS})
# The page hands the written picture to whoever drives it.
target_link_options(frame-dump PRIVATE -sEXPORTED_RUNTIME_METHODS=FS)
hulvane_web_page(frame-dump ${HULVANE_WEB_FRAME_DUMP_OUTPUT} frame-dump.html frame-dump-page.js page-setup.js)
