// A window that cannot be made is a clear error, not a crash.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/platform/Window.h"

using namespace Engine;

namespace {

// In a fresh process: SDL video, once up, stays up for the process, and it must start with the dummy driver here.
void OpenWindowWithoutOpenGL() {
    setenv("SDL_VIDEODRIVER", "dummy", 1); // SDL's dummy video driver has no OpenGL at all
    try {
        Window window(WindowSettings{"doomed", 64, 64, false, false, false, true});
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        std::exit(3);
    }
    std::exit(0);
}

TEST(WindowDeathTest, FailingToGetAnOpenGLWindowThrowsWithSdlsReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWindowWithoutOpenGL(), ::testing::ExitedWithCode(3), "error: Cannot [a-zA-Z ]+: .+");
}

} // namespace
