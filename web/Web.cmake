# The web page build (emcmake cmake -S . -B build-web, see tools/web): the
# program compiled to WebAssembly with the page backend, and the static site
# around it in the build folder. No SDL, libpng or zlib: the page draws on
# its canvas, printouts are shown and not written as PNG files, and the
# console fonts are packed decompressed.
file(GLOB_RECURSE KORVELIN_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER KORVELIN_WEB_SOURCES EXCLUDE REGEX "/src/platform/sdl/")
list(FILTER KORVELIN_WEB_SOURCES EXCLUDE REGEX "/src/platform/script/")
list(FILTER KORVELIN_WEB_SOURCES EXCLUDE REGEX "/src/app/")
list(REMOVE_ITEM KORVELIN_WEB_SOURCES
     ${CMAKE_SOURCE_DIR}/src/platform/Png.cpp
     ${CMAKE_SOURCE_DIR}/src/printing/printout/PagePng.cpp)
list(APPEND KORVELIN_WEB_SOURCES
     ${CMAKE_SOURCE_DIR}/src/platform/script/Cp437.cpp
     ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp)

set(KORVELIN_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Where the console-data fonts are")
set(KORVELIN_WEB_DATA ${CMAKE_BINARY_DIR}/data)
set(KORVELIN_WEB_PACKED)
# What start-up reads is packed; the other catalogues and the name index
# (data/NAMES.DAT, about 1 MB) stay out of the first download, beside the
# page (KORVELIN_WEB_ON_DEMAND below).
foreach(name ASTRO.DAT HELP1.DOC HELP2.DOC HELP3.DOC HELP4.DOC)
  add_custom_command(OUTPUT ${KORVELIN_WEB_DATA}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${name} ${KORVELIN_WEB_DATA}/${name}
                     DEPENDS ${CMAKE_SOURCE_DIR}/data/${name})
  list(APPEND KORVELIN_WEB_PACKED ${KORVELIN_WEB_DATA}/${name})
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(font cp865-8x14 cp850-8x14)
  add_custom_command(OUTPUT ${KORVELIN_WEB_DATA}/${font}.psf
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gunzip-font
                             ${KORVELIN_FONT_DIR}/${font}.psf.gz ${KORVELIN_WEB_DATA}/${font}.psf
                     DEPENDS ${KORVELIN_FONT_DIR}/${font}.psf.gz ${CMAKE_SOURCE_DIR}/tools/gunzip-font)
  list(APPEND KORVELIN_WEB_PACKED ${KORVELIN_WEB_DATA}/${font}.psf)
endforeach()
# Beside the page, each fetched only when it is first needed: the bundled
# catalogues when the program first opens one (WebOs::FindDataFile), the
# name index when a loaded list needs it.
set(KORVELIN_WEB_ON_DEMAND STARS.DAT DEEPSKY.DAT)
set(KORVELIN_WEB_BESIDE)
foreach(name ${KORVELIN_WEB_ON_DEMAND} NAMES.DAT)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${name} ${CMAKE_BINARY_DIR}/${name}
                     DEPENDS ${CMAKE_SOURCE_DIR}/data/${name})
  list(APPEND KORVELIN_WEB_BESIDE ${name})
endforeach()
list(TRANSFORM KORVELIN_WEB_BESIDE PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE KORVELIN_WEB_BESIDE_PATHS)
# What start-up reads, in one file: the page fetches it from its start and
# unpacks it into /data before main runs (web/pack-data.py, web/page.js).
# Its bytes are at hand as soon as they have arrived, where the module's
# own loader (--preload-file) would fetch them again and hand them over a
# turn of the browser's event loop later.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/korvelin.data
                   COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/pack-data.py ${CMAKE_BINARY_DIR}/korvelin.data
                           ${KORVELIN_WEB_PACKED}
                   DEPENDS ${KORVELIN_WEB_PACKED} ${CMAKE_SOURCE_DIR}/web/pack-data.py
                   VERBATIM)
add_custom_target(korvelin_web_data DEPENDS ${CMAKE_BINARY_DIR}/korvelin.data ${KORVELIN_WEB_BESIDE_PATHS})

add_executable(korvelin ${KORVELIN_WEB_SOURCES})
add_dependencies(korvelin korvelin_web_data)
target_include_directories(korvelin PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(korvelin PRIVATE
  KORVELIN_VERSION="${PROJECT_VERSION}"
  KORVELIN_INSTALL_DATA_DIR="/data"
  KORVELIN_PLAIN_FONTS)
list(JOIN KORVELIN_WEB_ON_DEMAND " " KORVELIN_WEB_ON_DEMAND_NAMES)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/web/WebOs.cpp PROPERTIES
  COMPILE_DEFINITIONS "KORVELIN_WEB_ON_DEMAND=\"${KORVELIN_WEB_ON_DEMAND_NAMES}\"")
# The program's errors are exceptions; the polling loop yields to the
# browser through an asynchronous wait, which needs the stack unwinding of
# ASYNCIFY. This emscripten's ASYNCIFY takes only the JavaScript exceptions
# (-fexceptions), whose call trampolines make size-optimised code (-Os)
# more than twice as slow as -O2 for a few per cent of size. With bulk
# memory, clearing and copying memory is one instruction rather than a
# loop of the program's own (the backend's 1.1 MB of frame buffers are
# cleared before the first frame).
target_compile_options(korvelin PRIVATE -fexceptions -O2 -mbulk-memory)
target_link_options(korvelin PRIVATE
  -fexceptions -O2 -mbulk-memory
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  -lidbfs.js)
set_target_properties(korvelin PROPERTIES SUFFIX ".js")

# The page itself, beside the program, with its manifest and icons.
foreach(file index.html page.js page.css manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
file(GLOB KORVELIN_WEB_ICONS RELATIVE ${CMAKE_SOURCE_DIR}/data/icons CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/icons/korvelin-*.png)
set(KORVELIN_WEB_SITE index.html page.js page.css manifest.webmanifest korvelin.js korvelin.wasm korvelin.data)
foreach(icon ${KORVELIN_WEB_ICONS})
  configure_file(${CMAKE_SOURCE_DIR}/data/icons/${icon} ${CMAKE_BINARY_DIR}/icons/${icon} COPYONLY)
  list(APPEND KORVELIN_WEB_SITE icons/${icon})
endforeach()

# The service worker: the site's files, cached under a hash of them all
# (the ones fetched on demand are cached when first fetched).
list(TRANSFORM KORVELIN_WEB_SITE PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE KORVELIN_WEB_SITE_PATHS)
list(JOIN KORVELIN_WEB_SITE "," KORVELIN_WEB_SITE_LIST)
list(JOIN KORVELIN_WEB_BESIDE "," KORVELIN_WEB_BESIDE_LIST)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
                           "-DFILES=${KORVELIN_WEB_SITE_LIST}" "-DON_DEMAND=${KORVELIN_WEB_BESIDE_LIST}"
                           -DOUT=${CMAKE_BINARY_DIR}/sw.js
                           -P ${CMAKE_SOURCE_DIR}/web/Offline.cmake
                   DEPENDS korvelin ${KORVELIN_WEB_SITE_PATHS} ${KORVELIN_WEB_BESIDE_PATHS}
                           ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/Offline.cmake
                   VERBATIM)

# Compressed copies beside every file worth it (not the PNG icons), for a
# server that sends them as they are (see tools/serve-web): NAME.gz, and
# NAME.br when Debian's brotli is installed.
set(KORVELIN_WEB_COMPRESSED)
foreach(file ${KORVELIN_WEB_SITE} sw.js ${KORVELIN_WEB_BESIDE})
  if(file MATCHES "\\.png$")
    continue()
  endif()
  list(APPEND KORVELIN_WEB_COMPRESSED ${CMAKE_BINARY_DIR}/${file}.gz)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}.gz
                     COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/precompress.py ${CMAKE_BINARY_DIR}/${file}
                     DEPENDS korvelin ${CMAKE_BINARY_DIR}/${file} ${CMAKE_SOURCE_DIR}/web/precompress.py
                     VERBATIM)
endforeach()
add_custom_target(korvelin_web_offline ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js ${KORVELIN_WEB_COMPRESSED})
