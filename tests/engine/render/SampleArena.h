#pragma once
// A sample arena for render tests and the render benchmark: 61 hex tiles in four rings over water,
// karts with Bunzo at the wheel and blob shadows, a sun and a camera looking down from behind.
#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace SampleArena {

inline constexpr float kTileRadius = 1.f;
inline constexpr float kTileHeight = 1.4f;
inline constexpr float kTileTop = 0.35f; // above the water line

struct Meshes {
    std::shared_ptr<Engine::Mesh> tile = std::make_shared<Engine::Mesh>(
        Engine::MeshBuilder::HexPrism(kTileRadius * 0.965f, kTileHeight, 0.13f));
    std::shared_ptr<Engine::Mesh> water = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::WaterGrid(70.f, 70.f, 140, 140));
    std::shared_ptr<Engine::Mesh> body = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::KartBody());
    std::shared_ptr<Engine::Mesh> wheel = std::make_shared<Engine::Mesh>(
        Engine::MeshBuilder::Wheel(Engine::MeshBuilder::kKartWheelRadius, Engine::MeshBuilder::kKartWheelWidth, 14));
    std::shared_ptr<Engine::Mesh> bumper = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Bumper());
    std::shared_ptr<Engine::Mesh> bunzo = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Bunzo());
};

// Axial coordinates of the tiles within `rings` rings of the centre (1 + 3 r (r + 1) tiles).
inline std::vector<glm::ivec2> TileCoordinates(int rings) {
    std::vector<glm::ivec2> out;
    for (int q = -rings; q <= rings; ++q) {
        for (int r = -rings; r <= rings; ++r) {
            if (std::abs(q) <= rings && std::abs(r) <= rings && std::abs(q + r) <= rings) out.push_back({q, r});
        }
    }
    return out;
}

inline Engine::GameObject* AddRenderer(const char* name, Engine::Transform* parent, std::shared_ptr<Engine::Mesh> mesh,
                                       std::shared_ptr<Engine::Material> material, glm::vec3 localPosition) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    go->AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

inline void AddTiles(const Meshes& meshes, int rings) {
    auto& library = Engine::MaterialLibrary::Current();
    const char* names[] = {"tile_sand", "tile_mint", "tile_peach", "tile_lilac", "tile_sky"};
    for (const glm::ivec2& c : TileCoordinates(rings)) {
        const int ring = std::max({std::abs(c.x), std::abs(c.y), std::abs(c.x + c.y)});
        glm::vec3 p = Engine::MeshBuilder::HexCenter(c.x, c.y, kTileRadius);
        p.y = kTileTop - kTileHeight * 0.5f;
        Engine::GameObject* tile = AddRenderer("Tile", nullptr, meshes.tile, library.Get(names[ring % 5]), p);
        auto* r = tile->GetComponent<Engine::MeshRenderer>();
        // A deterministic sprinkle of colour variation.
        r->SetFloat("_ColVariantValue", std::sin(static_cast<float>(c.x * 7 + c.y * 13)) * 0.8f);
        // The outer ring's right-hand side is crumbling, worst at the edge.
        if (ring == 4 && c.x == 4) r->SetFloat("_Breaking", c.y == -2 ? 1.f : 0.55f);
    }
}

inline Engine::GameObject* AddKart(const Meshes& meshes, const char* skin, glm::vec3 position, float yawDegrees) {
    auto& library = Engine::MaterialLibrary::Current();
    Engine::GameObject* kart = AddRenderer("Kart", nullptr, meshes.body, library.Get(skin), position);
    kart->transform().SetRotation(Engine::EulerToQuat({0.f, yawDegrees, 0.f}));
    for (int w = 0; w < 4; ++w) {
        AddRenderer("Wheel", &kart->transform(), meshes.wheel, library.Get("wheel"), Engine::MeshBuilder::KartWheelPosition(w));
    }
    AddRenderer("Bumper", &kart->transform(), meshes.bumper, library.Get("bumper"), Engine::MeshBuilder::KartBumperPosition());
    AddRenderer("Bunzo", &kart->transform(), meshes.bunzo, library.Get("bunzo"), Engine::MeshBuilder::KartSeatPosition());
    auto* shadow = kart->AddComponent<Engine::BlobShadow>();
    shadow->radius = 1.3f;
    shadow->groundHeight = kTileTop;
    return kart;
}

inline void AddWater(const Meshes& meshes) {
    AddRenderer("Water", nullptr, meshes.water, Engine::MaterialLibrary::Current().Get("water"), glm::vec3(0.f));
}

inline Engine::Camera* AddCamera(glm::vec3 position, glm::vec3 target, float fov) {
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->SetTag(Engine::Camera::kMainCameraTag);
    go->transform().SetPosition(position);
    go->transform().LookAt(target);
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->fieldOfView = fov;
    return camera;
}

inline void AddSun() {
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->transform().SetRotation(Engine::EulerToQuat({55.f, -35.f, 0.f}));
    sun->AddComponent<Engine::Light>();
}

// The whole sample: 61 tiles, water, `karts` karts with their drivers and shadows, sun and camera.
inline void Build(const Meshes& meshes, int karts = 8) {
    AddSun();
    AddCamera({0.f, 27.f, -17.f}, {0.f, 0.f, -0.8f}, 38.f);
    AddWater(meshes);
    AddTiles(meshes, 4);
    const auto& skins = Engine::MaterialLibrary::SkinNames();
    for (int k = 0; k < karts; ++k) {
        const float angle = glm::radians(45.f * static_cast<float>(k) + 20.f);
        const float distance = k % 2 == 0 ? 2.6f : 4.8f;
        const glm::vec3 p(std::cos(angle) * distance, kTileTop, std::sin(angle) * distance);
        AddKart(meshes, skins[static_cast<std::size_t>(k) % skins.size()].c_str(), p, 35.f * static_cast<float>(k) - 20.f);
    }
}

} // namespace SampleArena
