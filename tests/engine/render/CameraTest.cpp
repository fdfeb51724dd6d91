// Camera projection: screen and world points map back and forth, the screen's lower-left is the view's
// lower-left (not mirrored), and Main picks the right camera.
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace {

// Checks a camera's projection in both directions, its picking ray, its aspect ratio and the
// choice of the main camera. Each test runs on a 540 by 960 screen, and since the screen size is
// shared by the whole process, the fixture saves it first and puts it back afterwards. MakeCamera
// places cameras with a fixed 60 degree field of view, so expected values can be worked out by
// hand.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = {Screen::Width(), Screen::Height()};
        Screen::Set(540, 960);
    }
    void TearDown() override { Screen::Set(saved.x, saved.y); }
    Camera* MakeCamera(const char* name, glm::vec3 position, glm::vec3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->transform().SetRotation(EulerToQuat(euler));
        auto* c = go->AddComponent<Camera>();
        c->fieldOfView = 60.f;
        return c;
    }
    glm::ivec2 saved{0};
    World world;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* camera = MakeCamera("c", {1.f, 12.f, -8.f}, {50.f, 20.f, 5.f});
    // Centre, both extreme corners and two uneven points; z is the depth in front of the camera,
    // from 0.5 to 150.
    const std::vector<glm::vec3> screenPoints{
        {270.f, 480.f, 10.f}, {0.f, 0.f, 1.f}, {540.f, 960.f, 40.f}, {12.5f, 900.f, 0.5f}, {300.f, 20.f, 150.f}};
    for (const glm::vec3& s : screenPoints) {
        const glm::vec3 world = camera->ScreenToWorldPoint(s);
        const glm::vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        // The tolerance grows with depth, 0.0005 at 0.5 and 0.15 at 150, because float error grows
        // with it.
        EXPECT_NEAR(back.z, s.z, 1e-3f * s.z);
        EXPECT_NEAR(glm::dot(world - camera->transform().Position(), camera->transform().Forward()), s.z, 1e-3f * s.z)
            << "depth is the distance along the view axis";
    }
}

TEST_F(CameraTest, LowerLeftOfTheScreenIsLeftAndBelowTheView) {
    Camera* camera = MakeCamera("c", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}); // looking along +z, +x to the right
    const float depth = 10.f;
    // The field of view is vertical, so half of 60 degrees gives the half height: tan(30°) * 10 is
    // about 5.77. The width follows from the aspect, 5.77 * 540 / 960, about 3.25. A mirrored
    // picture would put the corner at +3.25.
    const float halfHeight = std::tan(glm::radians(30.f)) * depth;
    const float halfWidth = halfHeight * 540.f / 960.f;
    const glm::vec3 lowerLeft = camera->ScreenToWorldPoint({0.f, 0.f, depth});
    EXPECT_NEAR(lowerLeft.x, -halfWidth, 1e-4f);
    EXPECT_NEAR(lowerLeft.y, -halfHeight, 1e-4f);
    EXPECT_NEAR(lowerLeft.z, depth, 1e-4f);
    const glm::vec3 rightAndUp = camera->WorldToScreenPoint({1.f, 1.f, 5.f});
    EXPECT_GT(rightAndUp.x, 270.f);
    EXPECT_GT(rightAndUp.y, 480.f);
    EXPECT_LT(camera->WorldToScreenPoint({0.f, 0.f, -5.f}).z, 0.f) << "behind the camera";
}

TEST_F(CameraTest, RayThroughAScreenPointHitsWhatIsSeenThere) {
    Camera* camera = MakeCamera("c", {2.f, 10.f, -6.f}, {55.f, -10.f, 0.f});
    const glm::vec3 ground(3.f, 0.f, 1.f);
    const glm::vec3 s = camera->WorldToScreenPoint(ground);
    const Ray ray = camera->ScreenPointToRay({s.x, s.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    // Solves origin.y + t * direction.y = 0, where the ray meets the ground plane. The hit's y is
    // therefore zero by construction, and only x and z are worth comparing.
    const float t = -ray.origin.y / ray.direction.y;
    const glm::vec3 hit = ray.GetPoint(t);
    EXPECT_NEAR(hit.x, ground.x, 1e-3f);
    EXPECT_NEAR(hit.z, ground.z, 1e-3f);
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(glm::dot(ray.origin - camera->transform().Position(), camera->transform().Forward()), camera->nearClipPlane,
                1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera* camera = MakeCamera("c", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.f / 960.f);
    // The camera itself is not touched: the aspect and the projection must pick up the new size
    // when asked, so a point on the view axis lands at half of 1000.
    Screen::Set(1000, 500);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0.f, 0.f, 3.f}).x, 500.f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = MakeCamera("plain", {}, {});
    Camera* tagged = MakeCamera("tagged", {}, {});
    // With no tag anywhere the earlier camera wins; once the later one is tagged, the tag
    // outweighs creation order.
    EXPECT_EQ(Camera::Main(), plain);
    tagged->gameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plain);
    // Switching off the whole object rules its camera out just as disabling the component does.
    plain->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabled again before being destroyed, so that only the destruction can explain the null
    // below; `plain` is still inactive.
    tagged->SetEnabled(true);
    GameObject::Destroy(tagged->gameObject());
    FrameDriver(world).Step();
    EXPECT_EQ(Camera::Main(), nullptr) << "a destroyed camera is never handed out";
}

} // namespace
