#pragma once
// ---------------------------------------------------------------------------
// UiForward: the names of the interface's building blocks — the engine's
// widgets and our own buttons and texts — declared once for the headers of
// panels and widgets, which hold them by pointer and include their full
// headers only in their sources.
// ---------------------------------------------------------------------------
#include "engine/EngineForward.h"

namespace UITools {
class FlexibleUIButton;
class FlexibleUIText;
} // namespace UITools
