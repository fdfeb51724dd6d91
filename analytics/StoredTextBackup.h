#pragma once
// ---------------------------------------------------------------------------
// StoredTextBackup: keeps a stored text that could not be used before the
// module overwrites it with a fresh record or queue.
//
// The module replaces a damaged record at once (it must keep working), but
// what was there may still matter to someone investigating it, so the old
// text is copied under "<key>.corrupt-YYYYMMDD-HHMMSS" first and one warning
// names that key. Nothing reads these copies back.
// ---------------------------------------------------------------------------
#include <string>

namespace QuillonModules::Analytics {

class StoredTextBackup {
public:
    // Copies the text to the backup key and returns that key.
    static std::string Keep(const std::string& key, const std::string& text);
};

} // namespace QuillonModules::Analytics
