#include "engine/StorageSync.h"

#include <emscripten/emscripten.h>

namespace Engine {

// The file system lives on the page's main thread: the request goes there without waiting for it.
// scrumbleSyncData comes from data-folder.js, the page's start-up script.
void StorageSync::AfterWrite()
{
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module["scrumbleSyncData"]) Module["scrumbleSyncData"]();
    });
}

} // namespace Engine
