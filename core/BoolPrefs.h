#pragma once
// ---------------------------------------------------------------------------
// BoolPrefs: booleans in the key-value store, kept as the floats 1 and 0.
// Reading compares the stored float with exactly 1, so anything else (0.5,
// a missing key) reads as false unless a default is given for absent keys.
// ---------------------------------------------------------------------------
#include <string>

class BoolPrefs {
public:
    static void SetBool(const std::string& name, bool booleanValue);
    static bool GetBool(const std::string& name);
    static bool GetBool(const std::string& name, bool defaultValue);
};
