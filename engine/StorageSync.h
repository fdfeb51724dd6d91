#pragma once
// ---------------------------------------------------------------------------
// StorageSync: makes what the stores just committed to the data folder
// outlive the run.
//
// On the desktop a commit is on the disk already and this does nothing. In
// the browser the data folder lives in memory and is copied to IndexedDB by
// FS.syncfs; the stores call AfterWrite after each commit, from whatever
// thread commits, and the page's main thread runs one copy at a time (a
// request during a copy runs one more afterwards). The page also copies when
// it is hidden. When the browser refused storage, the profile stays in memory
// and nothing is copied.
// ---------------------------------------------------------------------------

namespace Engine {

class StorageSync {
public:
    // Never blocks: the copy, if any, runs later on the page's main thread.
    static void AfterWrite();
};

} // namespace Engine
