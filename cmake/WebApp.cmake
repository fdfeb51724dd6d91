# How the browser build packs the game for the page: scrumble.js and
# scrumble.wasm (with scrumble.worker.js for its threads) and the assets in
# scrumble.data (mounted at /assets, the fonts at /fonts), started by web/page.js, which reads the
# game's state through scrumble_probe. The flags every web target shares
# (WebGL 2, threads, fetch, IndexedDB, memory growth) come with the web
# dependencies.
# The interface's font: Debian's DejaVu Sans (fonts-dejavu-core), which the page has no other way to find.
set(SCRUMBLE_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
target_link_options(scrumble PRIVATE
  -sENVIRONMENT=web,worker
  -sINITIAL_MEMORY=64MB
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_scrumble_probe']"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${SCRUMBLE_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${SCRUMBLE_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# Relinks when an asset changes, so scrumble.data is never older than assets/.
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
list(APPEND WEB_ASSET_FILES "${SCRUMBLE_WEB_FONTS}/DejaVuSans.ttf" "${SCRUMBLE_WEB_FONTS}/DejaVuSans-Bold.ttf")
set_property(TARGET scrumble APPEND PROPERTY LINK_DEPENDS ${WEB_ASSET_FILES})
set_target_properties(scrumble PROPERTIES SUFFIX ".js")
