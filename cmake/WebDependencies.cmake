# The libraries of the browser build, as one interface target: scrumble_web_dependencies.
#
# SDL2, SDL2_mixer, Bullet and SQLite are built for WebAssembly from Debian's source packages
# by scripts/web into a prefix (SCRUMBLE_WEB_PREFIX: include/ and lib/). The header-only
# libraries (fmt, nlohmann-json, glm, CLI11, stb) are Debian's own headers, reached through a
# folder of links so that the rest of /usr/include (the host's C library) stays out of sight.
set(SCRUMBLE_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (include/, lib/)")
if(NOT SCRUMBLE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DSCRUMBLE_WEB_PREFIX=<prefix of SDL2, Bullet, SQLite built with emcmake>")
endif()

set(SCRUMBLE_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${SCRUMBLE_WEB_HEADERS}")
foreach(library nlohmann fmt glm CLI stb)
  if(NOT EXISTS "${SCRUMBLE_WEB_HEADERS}/${library}")
    file(CREATE_LINK "/usr/include/${library}" "${SCRUMBLE_WEB_HEADERS}/${library}" SYMBOLIC)
  endif()
endforeach()

add_library(scrumble_web_dependencies INTERFACE)
target_include_directories(scrumble_web_dependencies SYSTEM INTERFACE
  "${SCRUMBLE_WEB_PREFIX}/include" "${SCRUMBLE_WEB_PREFIX}/include/SDL2" "${SCRUMBLE_WEB_PREFIX}/include/bullet"
  "${SCRUMBLE_WEB_HEADERS}" "${SCRUMBLE_WEB_HEADERS}/stb")
# fmt without its compiled library: the header-only form is the same code.
target_compile_definitions(scrumble_web_dependencies INTERFACE FMT_HEADER_ONLY)
# Threads: the store's writer, the outbox's sender and its lanes run on workers as on the desktop
# (see the README's "Two targets"); every library linked in must be built with -pthread too, and
# the page must be served cross-origin isolated (COOP/COEP).
target_compile_options(scrumble_web_dependencies INTERFACE -fexceptions -mtail-call -pthread)
foreach(library SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath sqlite3)
  # A plain path: the toolchain's find_library looks only inside emscripten's own sysroot.
  set(archive "${SCRUMBLE_WEB_PREFIX}/lib/lib${library}.a")
  if(NOT EXISTS "${archive}")
    message(FATAL_ERROR "lib${library}.a is missing from ${SCRUMBLE_WEB_PREFIX}/lib")
  endif()
  target_link_libraries(scrumble_web_dependencies INTERFACE "${archive}")
endforeach()
# Eight workers made before main runs: the store's writer, the outbox's sender, one lane per
# service and the tasks' lane, Firebase's id fetch, and one to spare; a thread started from the
# page's main thread must find its worker ready, since the page cannot wait for one to load.
# The data folder's start-up script mounts IndexedDB before main (engine/web/data-folder.js).
# Fetch keeps no downloads of its own in IndexedDB (the outbox keeps what must last), which also
# lets the same flags run under node. SDL2's audio needs two JavaScript helpers that emscripten's
# own SDL port would have pulled in; they are listed in a file, since a '$' does not survive the
# build tool's shell quoting.
target_link_options(scrumble_web_dependencies INTERFACE
  -fexceptions -mtail-call -pthread -sPTHREAD_POOL_SIZE=8 -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/engine/web/data-folder.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/web/library-functions.json")
# The command line library, header-only, under the name the desktop's package gives it.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${SCRUMBLE_WEB_HEADERS}")
