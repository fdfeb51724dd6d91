#pragma once
// ---------------------------------------------------------------------------
// Utils: destroy helpers that tolerate missing objects and hand back null, so
// a caller can clear its field in the same statement:
//   model = Utils::SafeDestroy(model);
// Destruction is deferred to the end of the frame, as every destroy is.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/GameObject.h"

class Utils {
public:
    static std::nullptr_t SafeDestroy(Engine::Object* obj) {
        if (obj) Engine::GameObject::Destroy(obj);
        return nullptr;
    }
    static std::nullptr_t SafeDestroyOwner(Engine::Component* component) {
        if (component) SafeDestroy(component->gameObject());
        return nullptr;
    }
};
