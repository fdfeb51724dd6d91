/*
 * Holds the screen's measurements in file-level variables that the setters overwrite whole and the
 * getters copy out, without locking.
 */
#include "engine/Screen.h"

namespace Engine {

namespace {
constexpr float kDefaultDpi = 160.f;
int width = 1080;
int height = 1920;
SafeArea safeArea{0.f, 0.f, 1080.f, 1920.f};
float dpi = kDefaultDpi;
} // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
SafeArea Screen::GetSafeArea() { return safeArea; }
float Screen::Dpi() { return dpi; }

void Screen::Set(int newWidth, int newHeight, SafeArea safe, float newDpi)
{
    width = newWidth;
    height = newHeight;
    safeArea = safe;
    dpi = newDpi;
}

void Screen::Set(int newWidth, int newHeight)
{
    // Both the safe area and the density are replaced, so values from an earlier four-argument
    // call do not linger.
    Set(newWidth, newHeight, SafeArea{0.f, 0.f, static_cast<float>(newWidth), static_cast<float>(newHeight)}, kDefaultDpi);
}

} // namespace Engine
