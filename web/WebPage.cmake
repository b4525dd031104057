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

# Copies the page's own files (and the font under the path the game opens it
# by) next to a program's .js.
function(hulvane_web_page target folder)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS "${HULVANE_WEB_ASSETS}")
  target_link_options(${target} PRIVATE ${HULVANE_WEB_LINK_OPTIONS})
  set(copies)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${folder}/${name}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
    list(APPEND copies ${folder}/${name})
  endforeach()
  hulvane_hud_font(${folder} font)
  add_custom_target(${target}_page ALL DEPENDS ${copies} ${font})
endfunction()

hulvane_web_page(hulvane ${HULVANE_WEB_OUTPUT} index.html game.js page-setup.js)

add_executable(frame-dump ${CMAKE_SOURCE_DIR}/tools/frame-dump.cpp)
target_link_libraries(frame-dump PRIVATE hulvane_game)
target_compile_options(frame-dump PRIVATE ${HULVANE_WARNINGS})
# The page hands the written picture to whoever drives it.
target_link_options(frame-dump PRIVATE -sEXPORTED_RUNTIME_METHODS=FS)
hulvane_web_page(frame-dump ${HULVANE_WEB_FRAME_DUMP_OUTPUT} frame-dump.html frame-dump-page.js page-setup.js)
