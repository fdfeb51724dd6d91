// The browser build's data folder: IndexedDB behind the folder the game writes its files in.
//
// Before main runs, the folder is mounted (IDBFS) and read back from IndexedDB, so the profile of
// the last visit is there when the store opens. Module.scrumbleSyncData copies the folder back to
// IndexedDB, one copy at a time (a request during a copy runs one more after it); the game calls
// it after each commit, and the page calls it when it is hidden. Storage refused (private
// browsing, no IndexedDB, a quota) leaves a folder in memory: the game plays with a profile that
// lasts the visit, and one console line says so.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = "/data";
  var kept = true;
  var copying = false;
  var again = false;
  function inMemory(why) {
    kept = false;
    console.warn("Scrumble: storage is not available (" + why + "); this visit plays with a profile in memory that is not kept");
  }
  function copy() {
    if (!kept) return;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) inMemory("writing failed: " + error);
      if (again) { again = false; copy(); }
    });
  }
  Module["scrumbleSyncData"] = copy;

  // Tools built with the same flags run under node, which has no page and nothing to keep.
  if (typeof document === "undefined") { kept = false; return; }
  FS.mkdir(folder);
  if (typeof indexedDB === "undefined") { inMemory("no IndexedDB"); return; }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    inMemory("cannot mount: " + error);
    return;
  }
  addRunDependency("scrumble-data");
  FS.syncfs(true, function (error) {
    if (error) {
      try { FS.unmount(folder); FS.mkdir(folder); } catch (ignored) {}
      inMemory("reading failed: " + error);
    }
    removeRunDependency("scrumble-data");
  });
  document.addEventListener("visibilitychange", function () { if (document.visibilityState === "hidden") copy(); });
  window.addEventListener("pagehide", copy);
});
