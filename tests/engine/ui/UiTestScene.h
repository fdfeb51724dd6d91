#pragma once
// A small interface scene for the tests: a world, a screen size, and builders for canvases and
// rectangles placed with explicit numbers, so each test reads as the layout it checks. Rectangles
// are made by the game's own interface factory, the one way they are placed everywhere.
#include <string>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFactory.h"

namespace UiTest {

// Where a rectangle goes in its parent: anchors, pivot, position and size, as the game's screens
// write their layouts.
using Placement = Scrumble::Game::UI::UiFactory::Layout;

class Scene : public ::testing::Test {
protected:
    void SetUp() override { Engine::Screen::Set(1000, 2000); }
    void TearDown() override { Engine::Screen::Set(1080, 1920); }

    // A screen canvas with no scaler: one canvas unit per pixel.
    Engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::Canvas>()->sortOrder = sortOrder;
        return go;
    }

    Engine::RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent, const Placement& p) {
        return Scrumble::Game::UI::UiFactory(nullptr).Node(&parent->transform(), name, p);
    }

    // A plain (sprite-less) image at a point of the parent, bottom-left corner at `corner`.
    Engine::Image* MakeImage(const std::string& name, Engine::GameObject* parent, glm::vec2 corner, glm::vec2 size) {
        Engine::RectTransform* rt =
            MakeRect(name, parent, {glm::vec2(0.f), glm::vec2(0.f), glm::vec2(0.f), corner, size});
        return rt->gameObject()->AddComponent<Engine::Image>();
    }

    Engine::World world;
    Engine::FrameDriver driver{world};
};

inline void ExpectRectNear(const Engine::Rect& actual, const Engine::Rect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

} // namespace UiTest
