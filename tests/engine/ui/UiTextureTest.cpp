// Textures painted on first use: nothing is drawn until someone looks, then exactly once.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiTexture.h"

using namespace Engine;

namespace {

TEST(UiTextureTest, PaintOnFirstUseRunsOnceWhenThePixelsAreFirstLookedAt) {
    UiTexture texture(4, 2);
    int runs = 0;
    texture.PaintOnFirstUse([&runs](UiTexture& canvas) {
        ++runs;
        EXPECT_EQ(canvas.Width(), 4);
        EXPECT_EQ(canvas.Height(), 2);
        canvas.PixelAt(3, 1)[0] = 200;
    });
    const std::uint32_t version = texture.Version();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(texture.Width(), 4); // the size needs no painting

    EXPECT_EQ(texture.Pixels()[(1 * 4 + 3) * 4], 200);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(texture.Pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(texture.Version(), version); // the same picture it always stood for: nothing to re-upload
    // Writers then change the painted pixels as usual.
    texture.PixelAt(0, 0)[1] = 7;
    EXPECT_EQ(texture.Pixels()[1], 7);
    EXPECT_EQ(texture.Pixels()[(1 * 4 + 3) * 4], 200);
    EXPECT_EQ(runs, 1);
}

TEST(UiTextureTest, PaintOnFirstUseComesBeforeResizeOrClearAndRunsOnceAcrossThreads) {
    UiTexture resized(2, 2);
    resized.PaintOnFirstUse([](UiTexture& canvas) { canvas.PixelAt(1, 1)[3] = 255; });
    resized.Resize(3, 3);
    EXPECT_EQ(resized.PixelAt(1, 1)[3], 255); // painted at the old size, kept by the resize

    UiTexture cleared(2, 2);
    cleared.PaintOnFirstUse([](UiTexture& canvas) { canvas.PixelAt(0, 0)[3] = 255; });
    cleared.Clear();
    EXPECT_EQ(cleared.PixelAt(0, 0)[3], 0); // the paint never lands after the clear

    UiTexture shared(64, 64);
    std::atomic<int> runs{0};
    shared.PaintOnFirstUse([&runs](UiTexture& canvas) {
        ++runs;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) canvas.PixelAt(x, y)[0] = static_cast<std::uint8_t>(x + y);
        }
    });
    const UiTexture& view = shared;
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&view, &wrong] {
            if (view.PixelAt(63, 63)[0] != static_cast<std::uint8_t>(126)) ++wrong;
        });
    }
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
