# How the browser build packs the game for the page: scrumble.js and
# scrumble.wasm with the assets in scrumble.data (mounted at /assets), started
# by web/page.js; and the icon tool as a node program that scripts/web runs to
# draw the page's icons. The flags every web target shares (WebGL 2, fetch,
# IndexedDB, memory growth) come with the web dependencies.
target_link_options(scrumble PRIVATE
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=64MB
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_scrumble_probe']"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
# Relinks when an asset changes, so scrumble.data is never older than assets/.
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET scrumble APPEND PROPERTY LINK_DEPENDS ${WEB_ASSET_FILES})
set_target_properties(scrumble PROPERTIES SUFFIX ".js")

target_link_options(scrumble_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(scrumble_icons PROPERTIES SUFFIX ".js")
