#pragma once
// A fresh world with one physics step per frame, and builders for the usual test bodies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTesting {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Remembers every collider that entered one of its object's triggers.
class TriggerLog : public Engine::Behaviour<TriggerLog> {
public:
    std::vector<Engine::Collider*> entered;
    void OnTriggerEnter(Engine::Collider* other) override { entered.push_back(other); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    Engine::GameObject* Place(const std::string& name, const glm::vec3& position, int layer = 0) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    Engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             int layer = 0) {
        auto* box = Place(name, position, layer)->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    Engine::SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                                   int layer = 0) {
        auto* sphere = Place(name, position, layer)->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    Engine::SphereCollider* Trigger(const std::string& name, const glm::vec3& position, float radius) {
        Engine::SphereCollider* sphere = Sphere(name, position, radius);
        sphere->SetIsTrigger(true);
        return sphere;
    }
    // A dynamic ball: a Rigidbody with one sphere collider.
    Engine::Rigidbody* Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                            int layer = 0) {
        Engine::SphereCollider* sphere = Sphere(name, position, radius, layer);
        return sphere->gameObject()->AddComponent<Engine::Rigidbody>();
    }
    // A static floor whose top face is at height `top`.
    Engine::BoxCollider* Floor(float top = 0.f, int layer = 0) {
        return Box("floor", {0.f, top - 0.5f, 0.f}, {40.f, 1.f, 40.f}, layer);
    }
    void Steps(int count) { driver.RunFrames(count); }

    Engine::World world;
    Engine::FrameDriver driver{world, Engine::Clock::kFixedStep}; // exactly one physics step per frame
};

} // namespace PhysicsTesting
