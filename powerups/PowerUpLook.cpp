/*
 * Supplies the shared surface looks and the small mesh pieces that power-up objects are put
 * together from. A shape request creates a child object, gives it a mesh of its own and fetches
 * its material by name; Make runs for a name the current world's library does not hold yet. The
 * question mark is built wholly from such requests.
 */
#include "powerups/PowerUpLook.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game::PowerUpLook {

namespace {
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// The final branch takes every name not tested above it: trampoline_frame gets its slate there,
// and so does a misspelt name, without any error.
std::shared_ptr<Engine::Material> Make(std::string_view name) {
    auto m = std::make_shared<Engine::Material>(std::string(name), Engine::ShaderKind::Lit, glm::vec4(1.f));
    m->rimStrength = 0.45f;
    if (name == "powerup_box") {
        m->baseColor = Rgb(255, 196, 45);
        m->pattern = Engine::Pattern::Trim;
        m->secondaryColor = Rgb(255, 245, 215);
    } else if (name == "powerup_sign") {
        m->baseColor = Rgb(255, 252, 245);
    } else if (name == "powerup_shot") {
        m->baseColor = Rgb(250, 70, 150);
        m->pattern = Engine::Pattern::Stripes;
        m->secondaryColor = Rgb(255, 250, 240);
        m->patternScale = 0.35f;
    } else if (name == "trampoline_pad") {
        m->baseColor = Rgb(40, 205, 200);
        m->pattern = Engine::Pattern::Dots;
        m->secondaryColor = Rgb(255, 250, 240);
        m->patternScale = 0.4f;
    } else {
        m->baseColor = Rgb(60, 70, 95);
        m->rimStrength = 0.3f;
    }
    return m;
}
} // namespace

std::shared_ptr<Engine::Material> Material(std::string_view name) {
    return Engine::MaterialLibrary::Current().FindOrAdd(name, [name] { return Make(name); });
}

Engine::MeshRenderer* AddShape(Engine::Transform& parent, const char* name, Engine::Mesh mesh, std::string_view material,
                               const glm::vec3& localPosition) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(localPosition);
    // The mesh arrives by value and is moved into its own shared pointer, so the nine hook beads
    // each draw a copy.
    return object->AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Mesh>(std::move(mesh)), Material(material));
}

void BuildQuestionMark(Engine::Transform& parent, std::string_view material) {
    // The hook: beads from the left over the top and round to the bottom, then the stem and dot.
    constexpr float kRadius = 0.38f;
    constexpr int kBeads = 9;
    const auto bead = Engine::MeshBuilder::Sphere(0.15f, 4, 8);
    for (int i = 0; i < kBeads; ++i) {
        // Steps by 31.25 degrees: bead 0 sits at 160 (upper left), bead 8 at -90, which is x 0, y
        // 0.57. Neighbours are about 0.2 apart and 0.3 across, so they overlap into one curve.
        const float angle = glm::radians(160.f - 250.f * static_cast<float>(i) / (kBeads - 1));
        const glm::vec3 place{kRadius * std::cos(angle), 0.95f + kRadius * std::sin(angle), 0.f};
        AddShape(parent, "Hook", bead, material, place);
    }
    AddShape(parent, "Stem", Engine::MeshBuilder::RoundedBox({0.26f, 0.36f, 0.26f}, 0.1f, 2), material, {0.f, 0.38f, 0.f});
    AddShape(parent, "Dot", Engine::MeshBuilder::Sphere(0.17f, 4, 8), material, {0.f, 0.f, 0.f});
}

} // namespace Scrumble::Game::PowerUpLook
