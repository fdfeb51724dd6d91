#pragma once
// A sample arena for render tests and the render benchmark: 61 hex tiles in four rings over water,
// karts with Bunzo at the wheel and blob shadows, a sun and a camera looking down from behind; and for the
// full scene, effects (smoke from every kart, sparks, flames, a splash, dust, confetti, ribbons behind
// two karts that drive in circles), name labels over the karts and a match HUD.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "karts/KartMeshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/GameMaterials.h"
#include "look/ParticleLooks.h"

namespace SampleArena {

inline constexpr float kTileRadius = 1.f;
inline constexpr float kTileHeight = 1.4f;
inline constexpr float kTileTop = 0.35f; // above the water line

struct Meshes {
    std::shared_ptr<Engine::Mesh> tile = std::make_shared<Engine::Mesh>(
        Engine::MeshBuilder::HexPrism(kTileRadius * 0.965f, kTileHeight, 0.13f));
    std::shared_ptr<Engine::Mesh> water = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::WaterGrid(70.f, 70.f, 8, 8));
    std::shared_ptr<Engine::Mesh> body = std::make_shared<Engine::Mesh>(Scrumble::Game::Bunzo::KartMeshes::Body());
    std::shared_ptr<Engine::Mesh> wheel = std::make_shared<Engine::Mesh>(
        Scrumble::Game::Bunzo::KartMeshes::Wheel(Scrumble::Game::Bunzo::KartMeshes::kWheelRadius, Scrumble::Game::Bunzo::KartMeshes::kWheelWidth, 12));
    std::shared_ptr<Engine::Mesh> bumper = std::make_shared<Engine::Mesh>(Scrumble::Game::Bunzo::KartMeshes::Bumper());
    std::shared_ptr<Engine::Mesh> bunzo = std::make_shared<Engine::Mesh>(Scrumble::Game::Bunzo::KartMeshes::Bunzo());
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
        AddRenderer("Wheel", &kart->transform(), meshes.wheel, library.Get("wheel"), Scrumble::Game::Bunzo::KartMeshes::WheelPosition(w));
    }
    AddRenderer("Bumper", &kart->transform(), meshes.bumper, library.Get("bumper"), Scrumble::Game::Bunzo::KartMeshes::BumperPosition());
    AddRenderer("Bunzo", &kart->transform(), meshes.bunzo, library.Get("bunzo"), Scrumble::Game::Bunzo::KartMeshes::SeatPosition());
    auto* shadow = kart->AddComponent<Engine::BlobShadow>();
    shadow->radius = 1.35f; // across; the kart is about 1.5 wide with its wheels, so the shadow shows round it
    shadow->stretch = 1.4f;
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
inline std::vector<Engine::GameObject*> Build(const Meshes& meshes, int karts = 8) {
    AddSun();
    AddCamera({0.f, 27.f, -17.f}, {0.f, 0.f, -0.8f}, 38.f);
    AddWater(meshes);
    AddTiles(meshes, 4);
    const auto& skins = Scrumble::Game::Look::GameMaterials::SkinNames();
    std::vector<Engine::GameObject*> out;
    for (int k = 0; k < karts; ++k) {
        const float angle = glm::radians(45.f * static_cast<float>(k) + 20.f);
        const float distance = k % 2 == 0 ? 2.6f : 4.8f;
        const glm::vec3 p(std::cos(angle) * distance, kTileTop, std::sin(angle) * distance);
        out.push_back(AddKart(meshes, skins[static_cast<std::size_t>(k) % skins.size()].c_str(), p,
                              35.f * static_cast<float>(k) - 20.f));
    }
    return out;
}

// Drives its object round a circle about the arena's centre, facing the way it goes.
class Orbit final : public Engine::Behaviour<Orbit> {
public:
    float radius = 3.f;
    float degreesPerSecond = 60.f;
    float angle = 0.f;
    void Update() override {
        angle += degreesPerSecond * Engine::Time::DeltaTime();
        const float a = glm::radians(angle);
        transform().SetPosition({std::cos(a) * radius, kTileTop, std::sin(a) * radius});
        transform().SetRotation(Engine::EulerToQuat({0.f, -angle, 0.f}));
    }
};

inline Engine::ParticleSystem* AddParticles(Engine::Transform* parent, Scrumble::Game::Look::ParticleLook look, glm::vec3 local,
                                            glm::vec3 eulerDegrees = glm::vec3(0.f)) {
    Engine::GameObject* go = Engine::GameObject::Create("Effect", parent);
    go->transform().SetLocalPosition(local);
    go->transform().SetLocalRotation(Engine::EulerToQuat(eulerDegrees));
    auto* system = go->AddComponent<Engine::ParticleSystem>(Scrumble::Game::Look::ParticleLooks::Of(look));
    system->loop = true; // one-shot kinds repeat too, so a benchmark sees the same load every frame
    system->Play();
    return system;
}

// A few hundred particles in every kind, and ribbons behind the first two karts, which drive in circles.
inline void AddEffects(const std::vector<Engine::GameObject*>& karts) {
    using Scrumble::Game::Look::ParticleLook;
    for (std::size_t k = 0; k < karts.size(); ++k) {
        Engine::Transform* kart = &karts[k]->transform();
        AddParticles(kart, ParticleLook::Smoke, {0.2f, 0.62f, -0.95f}, {-50.f, 0.f, 0.f});
        if (k == 1 || k == 4) AddParticles(kart, ParticleLook::Sparks, {0.f, 0.3f, 1.05f}, {50.f, 0.f, 0.f});
        if (k == 3) AddParticles(kart, ParticleLook::Flames, {-0.2f, 0.62f, -0.95f}, {-60.f, 0.f, 0.f});
        if (k < 2) {
            auto* orbit = karts[k]->AddComponent<Orbit>();
            orbit->radius = k == 0 ? 2.6f : 4.8f;
            orbit->angle = k == 0 ? 20.f : 65.f;
            orbit->degreesPerSecond = k == 0 ? 70.f : -45.f;
            Engine::GameObject* ribbon = Engine::GameObject::Create("Ribbon", kart);
            ribbon->transform().SetLocalPosition({0.f, 0.35f, -0.8f});
            auto* trail = ribbon->AddComponent<Engine::TrailRenderer>();
            trail->time = 0.7f;
            trail->width = 0.45f;
            trail->color = Engine::Gradient::Fade({1.f, 1.f, 0.95f, 0.95f}, {1.f, 0.75f, 0.35f, 0.f});
        }
    }
    AddParticles(nullptr, ParticleLook::Splash, {6.8f, 0.f, -3.f});
    AddParticles(nullptr, ParticleLook::Dust, {6.1f, kTileTop, -3.4f})->shapeRadius = 1.f;
    AddParticles(nullptr, ParticleLook::Confetti, {-3.5f, 1.f, -5.5f});
}

inline Engine::RectTransform* AddRect(Engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Engine::GameObject* go = Engine::GameObject::Create("Rect", &parent->transform());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

inline Engine::Text* AddText(Engine::GameObject* parent, const char* text, int size, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 box) {
    auto* label = AddRect(parent, anchor, position, box)->gameObject()->AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->outline = true;
    label->outlineWidth = 5.f;
    return label;
}

// A name over each kart (and an arrow over the first), on canvases in the world turned to the camera.
inline void AddNameLabels(const std::vector<Engine::GameObject*>& karts) {
    static const char* const names[] = {"You", "Pip", "Mo", "Dot", "Bo", "Kiki", "Lu", "Zaz"};
    for (std::size_t k = 0; k < karts.size(); ++k) {
        Engine::GameObject* go = Engine::GameObject::Create("Label", &karts[k]->transform());
        go->transform().SetLocalPosition({0.f, 2.1f, 0.f});
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::RenderMode::WorldSpace;
        canvas->faceCamera = true;
        canvas->pixelsPerUnit = 100.f;
        go->GetComponent<Engine::RectTransform>()->sizeDelta = {240.f, 70.f};
        AddText(go, names[k % 8], 44, {0.5f, 0.5f}, {0.f, 0.f}, {240.f, 70.f});
        if (k == 0) AddRect(go, {0.5f, 1.f}, {0.f, 40.f}, {50.f, 50.f})->gameObject()->AddComponent<Engine::Image>()->SetSprite("Arrow_Down");
    }
}

// Roughly the match HUD: a rank strip of kart badges with crosses, a power-up button with its radial timer,
// a pause button and outlined labels, laid out for 1080 x 1920 and scaled to the screen.
inline Engine::GameObject* AddHud() {
    Engine::GameObject* canvas = Engine::GameObject::Create("Hud");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 1.f;
    const char* badges[] = {"Kart_Red", "Kart_Blue", "Kart_Yellow", "Kart_Green",
                            "Kart_Purple", "Kart_Orange", "Kart_Pink", "Kart_Teal"};
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject* badge = AddRect(canvas, {0.5f, 1.f}, {(static_cast<float>(i) - 3.5f) * 120.f, -110.f}, {100.f, 100.f})->gameObject();
        badge->AddComponent<Engine::Image>()->SetSprite(badges[i]);
        if (i == 5 || i == 7) AddRect(badge, {0.5f, 0.5f}, {0.f, 0.f}, {80.f, 80.f})->gameObject()->AddComponent<Engine::Image>()->SetSprite("Cross");
    }
    Engine::GameObject* button = AddRect(canvas, {0.5f, 0.f}, {0.f, 220.f}, {260.f, 260.f})->gameObject();
    auto* back = button->AddComponent<Engine::Image>();
    back->SetSprite("Button_Rounded");
    back->type = Engine::ImageType::Sliced;
    back->color = {1.f, 0.8f, 0.3f, 1.f};
    AddRect(button, {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f})->gameObject()->AddComponent<Engine::Image>()->SetSprite("PowerUp_SpeedBoost");
    auto* timer = AddRect(button, {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f})->gameObject()->AddComponent<Engine::Image>();
    timer->SetSprite("SoftCircle");
    timer->type = Engine::ImageType::Filled;
    timer->fillAmount = 0.35f;
    timer->color = {0.f, 0.f, 0.f, 0.35f};
    AddRect(canvas, {1.f, 1.f}, {-90.f, -260.f}, {110.f, 110.f})->gameObject()->AddComponent<Engine::Image>()->SetSprite("Pause");
    AddText(canvas, "Level 12", 64, {0.5f, 1.f}, {0.f, -250.f}, {600.f, 100.f});
    AddText(canvas, "Push them all into the water!", 48, {0.5f, 0.f}, {0.f, 420.f}, {1000.f, 90.f});
    return canvas;
}

// Build, then everything the renderer draws besides meshes: effects, name labels and the HUD.
inline std::vector<Engine::GameObject*> BuildFull(const Meshes& meshes, int karts = 8) {
    std::vector<Engine::GameObject*> out = Build(meshes, karts);
    AddEffects(out);
    AddNameLabels(out);
    AddHud();
    return out;
}

} // namespace SampleArena
