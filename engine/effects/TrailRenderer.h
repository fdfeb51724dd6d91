#pragma once
// ---------------------------------------------------------------------------
// TrailRenderer: the streak an object leaves behind it (skid marks, the
// speed-boost ribbon), kept as the recent positions of the object for the
// renderer to draw as a ribbon from the oldest point to the newest.
//
// While `emitting`, every LateUpdate records the object's world position once
// it has moved `minVertexDistance` from the last point; points older than
// `time` seconds of game time fade out of the buffer whether or not the trail
// still emits, so switching emission off lets the trail shrink away rather
// than vanish. Width and colour run from the newest point (age 0) to the
// oldest (age `time`).
//
// Promises: the points live in a ring buffer of `maxPoints` reserved once;
// when it is full the oldest point gives way, so a trail never allocates per
// frame. While enabled the trail is signed in with the world's
// RenderSystem, which draws it. Becoming active starts an empty trail, so a kart that is switched
// off and placed elsewhere never draws a streak across the arena.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/effects/Gradient.h"

namespace Engine {

class TrailRenderer final : public Behaviour<TrailRenderer> {
public:
    struct Point {
        glm::vec3 position{0.f}; // world space
        double time = 0.0;       // game time it was recorded
    };

    // --- Parameters (set by templates; `emitting` is switched by game code) ---
    bool emitting = true;
    float time = 0.5f;               // seconds a point stays
    float width = 0.4f;              // width at the newest point
    float endWidth = 0.f;            // width at the oldest point
    Gradient color{{0.f, {1.f, 1.f, 1.f, 1.f}}, {1.f, {1.f, 1.f, 1.f, 0.f}}}; // newest to oldest
    float minVertexDistance = 0.1f;  // movement needed before a new point is recorded
    int maxPoints = 64;              // ring buffer size

    // Forgets every point.
    void Clear();
    std::size_t PointCount() const { return _count; }
    // Points from the oldest (0) to the newest (PointCount() - 1).
    const Point& GetPoint(std::size_t index) const;
    // Width and colour of a point of the given age in seconds.
    float WidthAt(float age) const;
    glm::vec4 ColorAt(float age) const;

    // One trail update at `now` with the object at `position` (LateUpdate calls this).
    void Sample(const glm::vec3& position, double now);

    // Starts empty and signs in with the render system; signs out again when disabled.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Runs on a fresh copy (a trail of an object made from a template, or of a pooled object): the
    // copy takes its ring buffer now, while it is being made, not at its first activation in play.
    void RemapReferences(const CloneMap& map) override;

private:
    // Makes the ring buffer maxPoints long (dropping the points when its length changes).
    void SizeBuffer();
    void Push(const Point& point);
    void DropExpired(double now);

    std::vector<Point> _points; // ring buffer, sized to maxPoints on first use
    std::size_t _first = 0;     // index of the oldest point
    std::size_t _count = 0;
};

} // namespace Engine
