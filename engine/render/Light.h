#pragma once
// ---------------------------------------------------------------------------
// Light: the scene's sun. It shines along its object's forward axis; the
// first enabled light lights the whole scene (there is one sun), and a scene
// without one gets a friendly default from above.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Engine {

class Light final : public Behaviour<Light> {
public:
    glm::vec3 color{1.f, 0.96f, 0.88f};
    float intensity = 0.55f;
    // The light of the sky that reaches the shaded sides.
    glm::vec3 ambientColor{0.52f, 0.54f, 0.62f};

    // The way the light travels, in world space.
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
