// The window's render scale: the picture is drawn at the asked share of the window (within bounds),
// the interface still lands where its window-pixel layout puts it, and fixed-frame runs keep the scale.
// Through a real window under Xvfb; skipped where there is no display.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/gl/GLRenderer.h"

using namespace Engine;

namespace {

TEST(WindowRenderScaleTest, ThePictureIsDrawnAtTheAskedShareOfTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    Window window(WindowSettings{"render scale", 200, 300, false, false, false, true});
    World world;
    WindowedRunner runner(world, window);
    struct Case {
        float asked, used;
        int width, height;
    };
    for (const Case& c : {Case{1.f, 1.f, 200, 300}, Case{0.5f, 0.5f, 100, 150}, Case{0.75f, 0.75f, 150, 225},
                          Case{0.1f, GLRenderer::kMinRenderScale, 100, 150}, Case{3.f, 1.f, 200, 300}}) {
        SCOPED_TRACE(c.asked);
        runner.SetRenderScale(c.asked);
        runner.UseFixedFrames(); // timed adjustments off: the scale stays as asked
        runner.RunFrame(1.f / 60.f);
        EXPECT_EQ(runner.Renderer().RenderScale(), c.used);
        const PixelBuffer pixels = runner.Renderer().ReadPixels();
        EXPECT_EQ(pixels.width, c.width);
        EXPECT_EQ(pixels.height, c.height);
    }
}

} // namespace
