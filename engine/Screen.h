#pragma once
// ---------------------------------------------------------------------------
// Screen: the size, safe area and density of the display the game is shown
// on, in pixels.
//
// The window sets these when it opens or is resized; headless runs and tests
// set them to whatever phone they pretend to be. Until then the screen is a
// portrait 1080x1920 phone at 160 dpi with the whole screen safe. Main thread
// only, like the interface code that reads it.
// ---------------------------------------------------------------------------

namespace Engine {

// The part of the screen not covered by notches or rounded corners, in pixels from the bottom left.
struct SafeArea {
    float x, y, width, height;
};

class Screen {
public:
    // Drawable size in pixels; layout scales from these, never from a reference size.
    static int Width();
    static int Height();
    // Where interface elements may go without being hidden by the hardware.
    static SafeArea GetSafeArea();
    // Pixels per inch, so touch thresholds can be physical distances.
    static float Dpi();

    // Called by the window on open and resize, and by headless runs and tests.
    static void Set(int width, int height, SafeArea safe, float dpi);
    // The whole screen is safe, 160 dpi.
    static void Set(int width, int height);
};

} // namespace Engine
