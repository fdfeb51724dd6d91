/*
 * Records an object's path in a ring buffer. LateUpdate passes position and game time to Sample,
 * which drops expired points and then, if emitting and far enough from the newest point, pushes a
 * new one. _first and _count mark the live stretch, which may wrap past the end of the buffer.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

const TrailRenderer::Point& TrailRenderer::GetPoint(std::size_t index) const {
    // index must be below _count, and the remainder needs a buffer that SizeBuffer has already
    // sized.
    return _points[(_first + index) % _points.size()];
}

float TrailRenderer::WidthAt(float age) const {
    const float f = time > 0.f ? std::clamp(age / time, 0.f, 1.f) : 1.f;
    return width + (endWidth - width) * f;
}

glm::vec4 TrailRenderer::ColorAt(float age) const { return color.Evaluate(time > 0.f ? age / time : 1.f); }

void TrailRenderer::Sample(const glm::vec3& position, double now) {
    DropExpired(now);
    if (!emitting) return;
    if (_count > 0) {
        const Point& newest = GetPoint(_count - 1);
        if (glm::distance(newest.position, position) < minVertexDistance) return;
    }
    Push(Point{position, now});
}

void TrailRenderer::OnEnable() {
    Clear();
    SizeBuffer(); // while the object comes into play, not in the first frame it moves
    gameObject()->GetWorld().System<RenderSystem>().AddTrail(this);
}

void TrailRenderer::RemapReferences(const CloneMap&) { SizeBuffer(); }

void TrailRenderer::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveTrail(this);
}

void TrailRenderer::LateUpdate() { Sample(transform().Position(), Time::GameTime()); }

void TrailRenderer::SizeBuffer() {
    const std::size_t capacity = static_cast<std::size_t>(std::max(maxPoints, 1));
    if (_points.size() != capacity) {
        // First use, or the size was changed: start over with a buffer of the new size.
        _points.assign(capacity, Point{});
        // The old _first and _count could lie beyond a shorter buffer.
        Clear();
    }
}

void TrailRenderer::Push(const Point& point) {
    SizeBuffer();
    const std::size_t capacity = _points.size();
    // When full, the oldest slot is freed and reused: with 4 slots and _first at 3, _first becomes
    // 0 and the new point goes into slot 3.
    if (_count == capacity) {
        _first = (_first + 1) % capacity;
        --_count;
    }
    _points[(_first + _count) % capacity] = point;
    ++_count;
}

void TrailRenderer::DropExpired(double now) {
    // Points lie in the order recorded, so the first one still young enough ends the search.
    while (_count > 0 && now - GetPoint(0).time > static_cast<double>(time)) {
        _first = (_first + 1) % _points.size();
        --_count;
    }
}

} // namespace Engine
