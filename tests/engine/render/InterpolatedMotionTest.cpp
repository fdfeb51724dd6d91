// Drawn motion of a body that moves only in fixed steps: at 60 and 144 frames a second every frame shows it
// further on (no frame repeats a pose while it moves), never more than one step behind where it is; a jump
// is drawn at once. The camera's follow point is blended the same way, and alike whether anything draws.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/InterpolatedMotion.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/SampleArena.h"

using namespace Engine;

namespace {

// Keeps the x of every instance drawn in the last frame.
class PositionRecorder final : public Renderer {
public:
    void BeginFrame(const Viewport&, const RenderView&) override { xs.clear(); }
    void Submit(const DrawBatch& b) override {
        for (const InstanceData& i : b.instances) xs.push_back(i.world[3].x);
    }
    void EndFrame() override {}
    PixelBuffer ReadPixels() override { return {}; }
    RenderStats Stats() const override { return {}; }
    std::vector<float> xs;
};

// Moves its object along x by a fixed distance each fixed step, as the physics moves a kart.
struct StepMover : Behaviour<StepMover> {
    float perStep = 0.1f;
    void FixedUpdate() override {
        glm::vec3 p = transform().Position();
        p.x += perStep;
        transform().SetPosition(p);
    }
};

struct Scene {
    explicit Scene(bool drawing = true) {
        if (drawing) world.System<RenderSystem>().SetRenderer(recorder);
        SampleArena::AddCamera({0.f, 10.f, -10.f}, {0.f, 0.f, 0.f}, 40.f);
        body = GameObject::Create("body");
        mover = body->AddComponent<StepMover>();
        motion = body->AddComponent<InterpolatedMotion>();
        // The drawn part sits under the moving object, as a kart's model does.
        GameObject* model = GameObject::Create("model", &body->transform());
        model->AddComponent<MeshRenderer>(meshes.tile, MaterialLibrary::Current().Get("tile_sand"));
    }
    World world;
    std::shared_ptr<PositionRecorder> recorder = std::make_shared<PositionRecorder>();
    SampleArena::Meshes meshes;
    GameObject* body = nullptr;
    StepMover* mover = nullptr;
    InterpolatedMotion* motion = nullptr;
};

TEST(InterpolatedMotionTest, EveryFrameShowsTheBodyFurtherOnAndAtMostOneStepBehind) {
    for (const float hz : {60.f, 144.f, 30.f}) {
        SCOPED_TRACE(hz);
        Scene scene;
        FrameDriver driver(scene.world, 1.f / hz);
        driver.RunFrames(10); // past the first steps, which have nothing to blend from
        float last = -1.f;
        int repeats = 0;
        for (int frame = 0; frame < 200; ++frame) {
            driver.Step();
            ASSERT_EQ(scene.recorder->xs.size(), 1u);
            const float drawn = scene.recorder->xs[0];
            const float actual = scene.body->transform().Position().x;
            if (drawn <= last + 1e-5f) ++repeats;
            EXPECT_LE(drawn, actual + 1e-4f);
            EXPECT_GE(drawn, actual - scene.mover->perStep - 1e-4f);
            // The camera's follow point is the drawn one.
            EXPECT_NEAR(InterpolatedMotion::DrawnPosition(scene.body->transform()).x, drawn, 1e-4f);
            last = drawn;
        }
        // At 30 Hz every frame runs steps; at 60 and 144 some run none, and those must still move on.
        EXPECT_EQ(repeats, 0);
    }
}

TEST(InterpolatedMotionTest, AJumpIsDrawnAtOnce) {
    Scene scene;
    FrameDriver driver(scene.world, 1.f / 144.f);
    driver.RunFrames(20);
    scene.body->transform().SetPosition({50.f, 0.f, 0.f}); // a respawn
    driver.RunFrames(3); // 3/144 s: one step taken
    EXPECT_GT(scene.recorder->xs[0], 49.f);
}

// The camera follows the drawn point, and what it shows is read by play's reports: a headless run
// must blend exactly as a window does, frame by frame.
TEST(InterpolatedMotionTest, TheFollowPointIsTheSameWhetherAnythingDrawsOrNot) {
    const auto followPoints = [](bool drawing) {
        Scene scene(drawing);
        FrameDriver driver(scene.world, 1.f / 144.f);
        std::vector<glm::vec3> points;
        for (int frame = 0; frame < 60; ++frame) {
            driver.Step();
            points.push_back(InterpolatedMotion::DrawnPosition(scene.body->transform()));
        }
        EXPECT_LT(points.back().x, scene.body->transform().Position().x) << "blended, a little behind";
        return points;
    };
    const std::vector<glm::vec3> inWindow = followPoints(true);
    EXPECT_EQ(followPoints(false), inWindow);
}

} // namespace
