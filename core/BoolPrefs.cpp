/*
 * Stores flags as floats and can compare them exactly, since 1 and 0 have exact float forms.
 */
#include "core/BoolPrefs.h"

#include "engine/Prefs.h"

void BoolPrefs::SetBool(const std::string& name, bool booleanValue) {
    Engine::Prefs::SetFloat(name, booleanValue ? 1.f : 0.f);
}

bool BoolPrefs::GetBool(const std::string& name) { return Engine::Prefs::GetFloat(name, 0.f) == 1.f; }

bool BoolPrefs::GetBool(const std::string& name, bool defaultValue) {
    // Tested first so that a stored false wins over a `defaultValue` of true.
    if (!Engine::Prefs::HasKey(name)) return defaultValue;
    return Engine::Prefs::GetFloat(name, 0.f) == 1.f;
}
