#include "engine/StorageSync.h"

namespace Engine {

// SQLite's commit has reached the disk (or the file system's cache, as the store asked): nothing left to do.
void StorageSync::AfterWrite() {}

} // namespace Engine
