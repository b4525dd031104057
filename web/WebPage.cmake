# The game for the browser: hulvane.js and hulvane.wasm, the page's assets
# packaged beside them as hulvane.data, our own page and the HUD font, all in
# HULVANE_WEB_OUTPUT: a folder of static files that any web server can serve.
# frame-dump is built the same way into its own folder, for the page that
# runs it headless.
set(HULVANE_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(HULVANE_WEB_FRAME_DUMP_OUTPUT ${CMAKE_BINARY_DIR}/frame-dump)

# The page is downloaded, so its assets are made smaller than the desktop's
# data/, which stays as it is. Every picture is recompressed by optipng
# without loss: the same pixels in fewer bytes (the browser step's check of
# the 3D view against the desktop's reads the textures so), in the same kind
# of PNG (8-bit RGBA), so that the browser's SDL and our decoder take the
# paths they take for the desktop's files; an RGB picture would cost the
# browser's SDL a pass over every pixel in JavaScript. Every sound is
# encoded from its WAV file as Ogg Opus, which the browser's mixer hands to
# the browser's own audio decoding (a WAV file hardly compresses); the game
# names the page's sounds so (game/KRHLSounds.h). Opus keeps each sound's
# length to the sample, so the ambient loop joins as on the desktop.
find_program(HULVANE_OPTIPNG optipng)
find_program(HULVANE_OPUSENC opusenc)
if(NOT HULVANE_OPTIPNG OR NOT HULVANE_OPUSENC)
  message(FATAL_ERROR "optipng and opusenc are needed: install the optipng and opus-tools packages")
endif()
set(HULVANE_WEB_SOUND_KBITS 32)
function(hulvane_web_png source output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${HULVANE_OPTIPNG} -quiet -o2 -nc -nb -np -clobber -out ${output} ${source}
    DEPENDS ${source})
endfunction()
# Each file as packaged, data/... under HULVANE_WEB_DATA, and the options
# that package exactly these.
set(HULVANE_WEB_DATA ${CMAKE_BINARY_DIR}/page-data)
set(HULVANE_WEB_DATA_FILES)
set(HULVANE_WEB_PACKAGE_OPTIONS)
file(GLOB_RECURSE pictures RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/graphics/*.png)
# The window's icon: the page has icons of its own (icons/).
list(REMOVE_ITEM pictures data/graphics/icon/hulvane.png)
file(GLOB sounds RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sounds/*.wav)
foreach(picture ${pictures})
  hulvane_web_png(${CMAKE_SOURCE_DIR}/${picture} ${HULVANE_WEB_DATA}/${picture})
  list(APPEND HULVANE_WEB_DATA_FILES ${HULVANE_WEB_DATA}/${picture})
  list(APPEND HULVANE_WEB_PACKAGE_OPTIONS "--preload-file=${HULVANE_WEB_DATA}/${picture}@${picture}")
endforeach()
file(MAKE_DIRECTORY ${HULVANE_WEB_DATA}/data/sounds)
foreach(sound ${sounds})
  string(REGEX REPLACE "\\.wav$" ".opus" encoded ${sound})
  # A fixed stream number: the same WAV file gives the same bytes, and so the
  # same offline cache.
  add_custom_command(OUTPUT ${HULVANE_WEB_DATA}/${encoded}
    COMMAND ${HULVANE_OPUSENC} --quiet --bitrate ${HULVANE_WEB_SOUND_KBITS} --serial 1 ${CMAKE_SOURCE_DIR}/${sound}
      ${HULVANE_WEB_DATA}/${encoded}
    DEPENDS ${CMAKE_SOURCE_DIR}/${sound})
  list(APPEND HULVANE_WEB_DATA_FILES ${HULVANE_WEB_DATA}/${encoded})
  list(APPEND HULVANE_WEB_PACKAGE_OPTIONS "--preload-file=${HULVANE_WEB_DATA}/${encoded}@${encoded}")
endforeach()
add_custom_target(hulvane_web_data DEPENDS ${HULVANE_WEB_DATA_FILES})

# What shapes the program itself, for the programs and for their Asyncify
# probes alike.
set(HULVANE_WEB_PROGRAM_OPTIONS
  # "Bye-Bye!" has no line end: only the runtime's exit writes it out.
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
# The browser's SDL_ttf draws with the page's fonts and never reads the font
# file: the page fetches it once, for a web font and for the program's files,
# so it is not packaged as well.
set(HULVANE_WEB_LINK_OPTIONS ${HULVANE_WEB_PROGRAM_OPTIONS} ${HULVANE_WEB_PACKAGE_OPTIONS})

# The frame clock's sleep gives the page back to the browser and resumes the
# loop where it was (Asyncify). Only the functions a sleep can be reached
# through carry the bookkeeping that lets it unwind the stack: the build
# links each program once more as it is, without Asyncify and with its
# function names (the probe), and web/asyncify-only.py lists them from the
# probe's calls, direct and indirect. The passes, the PNG decoder and any
# other code that cannot reach the sleep stay as they are.
# Beside the runtime's sleeps, which Asyncify and the script know by
# themselves, the frame clock's wait for the display's frame
# (toolkit/os/KROWBDisplayFrameSleep.browser.cpp) gives the page back to the browser.
set(HULVANE_WEB_OWN_SLEEPS sleepUntilDisplayFrameNear)
# The folders below the controllers, where the frame clock lives, never
# sleep: the 3D view and the PNG decoder. The probe's analysis cannot tell
# some of their virtual calls from a controller's; the layer table can.
set(HULVANE_WEB_NEVER_SLEEPS)
foreach(dir render png)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/toolkit/${dir}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} sleeping REGEX "KROWBMonotonicClock|KROWBDisplayFrameSleep|KROWBFrameClock|emscripten_sleep")
    if(sleeping)
      message(FATAL_ERROR "${source} can sleep: it may not be left out of Asyncify")
    endif()
    get_filename_component(class ${source} NAME_WE)
    list(APPEND HULVANE_WEB_NEVER_SLEEPS ${class})
  endforeach()
endforeach()
find_program(HULVANE_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
find_program(HULVANE_WASM_DIS wasm-dis NO_CMAKE_FIND_ROOT_PATH)
if(NOT HULVANE_PYTHON OR NOT HULVANE_WASM_DIS)
  message(FATAL_ERROR "python3 and wasm-dis are needed: install the python3 and binaryen packages")
endif()
function(hulvane_web_asyncify target source)
  set(probe ${target}_asyncify_probe)
  set(folder ${CMAKE_BINARY_DIR}/asyncify)
  add_executable(${probe} EXCLUDE_FROM_ALL ${source})
  # As the program links: frame-dump calls SDL itself, and newer compilers
  # reach SDL's headers only with the platform's compile option.
  target_link_libraries(${probe} PRIVATE hulvane_game PkgConfig::SDL)
  target_include_directories(${probe} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_options(${probe} PRIVATE ${HULVANE_WARNINGS})
  target_link_options(${probe} PRIVATE ${HULVANE_WEB_PROGRAM_OPTIONS} --profiling-funcs)
  set_target_properties(${probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  set(list ${folder}/${target}.only)
  add_custom_command(OUTPUT ${list}
    COMMAND ${HULVANE_PYTHON} ${CMAKE_SOURCE_DIR}/web/asyncify-only.py ${HULVANE_WASM_DIS} ${folder}/${probe}.wasm
      ${list} --sleep=${HULVANE_WEB_OWN_SLEEPS} ${HULVANE_WEB_NEVER_SLEEPS}
    DEPENDS ${probe} ${CMAKE_SOURCE_DIR}/web/asyncify-only.py
    COMMENT "Listing the functions of ${target} that a sleep can be reached through"
    VERBATIM)
  add_custom_target(${target}_asyncify_list DEPENDS ${list})
  add_dependencies(${target} ${target}_asyncify_list)
  target_link_options(${target} PRIVATE -sASYNCIFY=1 -sASYNCIFY_ONLY=@${list}
    -sASYNCIFY_IMPORTS=${HULVANE_WEB_OWN_SLEEPS})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list})
endfunction()

# The page's HUD font holds only the glyphs of the HUD lines, "Score: %d" and
# "Health: %d" (game/KRHLInGameController.cpp), of the best scores' lines,
# "RANK. SCORE YYYY-MM-DD HH:MM new" and the game-over screen's "Your score: %d"
# (game/KRHLScoreTableView.cpp), and of the
# pause's line (game/KRHLPause.h): a few kilobytes instead of the whole font's
# 700. The desktop keeps the whole font.
find_program(HULVANE_PYFTSUBSET pyftsubset)
if(NOT HULVANE_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install the fonttools package")
endif()
set(HULVANE_WEB_FONT_TEXT "Score: Health: Your score: -0123456789.:new Paused - press P or click to play, escape quits")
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
# by) next to a program's .js, each under its path below web/, its pictures
# recompressed as the packaged ones are.
function(hulvane_web_page target folder)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LINK_DEPENDS "${HULVANE_WEB_DATA_FILES}")
  target_link_options(${target} PRIVATE ${HULVANE_WEB_LINK_OPTIONS})
  add_dependencies(${target} hulvane_web_data)
  set(copies)
  foreach(file ${ARGN})
    if(file MATCHES "\\.png$")
      hulvane_web_png(${CMAKE_SOURCE_DIR}/web/${file} ${folder}/${file})
    else()
      get_filename_component(subfolder ${folder}/${file} DIRECTORY)
      add_custom_command(OUTPUT ${folder}/${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${subfolder}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${folder}/${file}
        DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
    endif()
    list(APPEND copies ${folder}/${file})
  endforeach()
  set(font ${folder}/${HULVANE_HUD_FONT_PATH})
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${HULVANE_WEB_FONT} ${font}
    DEPENDS ${HULVANE_WEB_FONT})
  add_custom_target(${target}_page ALL DEPENDS ${copies} ${font})
  add_dependencies(${target}_page hulvane_web_font)
endfunction()

# The committed demos, which the page replays by name (?demo=NAME).
file(GLOB HULVANE_WEB_DEMOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/demos/*.demo)
set(HULVANE_WEB_DEMO_COPIES)
foreach(demo ${HULVANE_WEB_DEMOS})
  get_filename_component(name ${demo} NAME)
  add_custom_command(OUTPUT ${HULVANE_WEB_OUTPUT}/demos/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${demo} ${HULVANE_WEB_OUTPUT}/demos/${name}
    DEPENDS ${demo})
  list(APPEND HULVANE_WEB_DEMO_COPIES ${HULVANE_WEB_OUTPUT}/demos/${name})
endforeach()
add_custom_target(hulvane_demos ALL DEPENDS ${HULVANE_WEB_DEMO_COPIES})

set(HULVANE_WEB_PAGE_FILES index.html game.js canvas-fit.js touch-controls.js page-setup.js offline.js manifest.webmanifest
  icons/icon-192.png icons/icon-512.png)
hulvane_web_page(hulvane ${HULVANE_WEB_OUTPUT} ${HULVANE_WEB_PAGE_FILES})
hulvane_web_asyncify(hulvane ${CMAKE_SOURCE_DIR}/game/main.cpp)

# The game's page is an app that plays offline: its service worker keeps every
# file of the page, the committed demos it replays by name among them, under
# a cache named after their contents.
set(HULVANE_WEB_CACHED ${HULVANE_WEB_PAGE_FILES} hulvane.js hulvane.wasm hulvane.data
  data/fonts/ChelseaMarket-Regular.ttf)
foreach(demo ${HULVANE_WEB_DEMOS})
  get_filename_component(name ${demo} NAME)
  list(APPEND HULVANE_WEB_CACHED demos/${name})
endforeach()
set(HULVANE_WEB_CACHED_PATHS)
foreach(file ${HULVANE_WEB_CACHED})
  list(APPEND HULVANE_WEB_CACHED_PATHS ${HULVANE_WEB_OUTPUT}/${file})
endforeach()
string(REPLACE ";" "|" HULVANE_WEB_CACHED_LIST "${HULVANE_WEB_CACHED}")
add_custom_command(OUTPUT ${HULVANE_WEB_OUTPUT}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${HULVANE_WEB_OUTPUT} "-DFILES=${HULVANE_WEB_CACHED_LIST}"
    -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js.in -P ${CMAKE_SOURCE_DIR}/web/ServiceWorker.cmake
  DEPENDS hulvane hulvane_page hulvane_demos ${HULVANE_WEB_CACHED_PATHS} ${CMAKE_SOURCE_DIR}/web/service-worker.js.in
    ${CMAKE_SOURCE_DIR}/web/ServiceWorker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
add_custom_target(hulvane_service_worker ALL DEPENDS ${HULVANE_WEB_OUTPUT}/service-worker.js)

add_executable(frame-dump ${CMAKE_SOURCE_DIR}/tools/frame-dump.cpp)
# It calls SDL itself: newer compilers reach SDL's headers only with the
# platform's compile option.
# The kit's quiet owner, as in the desktop build.
target_link_libraries(frame-dump PRIVATE hulvane_game hulvane_kit PkgConfig::SDL)
target_compile_options(frame-dump PRIVATE ${HULVANE_WARNINGS})
# The page hands the written picture to whoever drives it.
target_link_options(frame-dump PRIVATE -sEXPORTED_RUNTIME_METHODS=FS)
hulvane_web_page(frame-dump ${HULVANE_WEB_FRAME_DUMP_OUTPUT} frame-dump.html frame-dump-page.js page-setup.js)
hulvane_web_asyncify(frame-dump ${CMAKE_SOURCE_DIR}/tools/frame-dump.cpp)
