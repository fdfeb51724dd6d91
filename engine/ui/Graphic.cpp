/*
 * Looks up the RectTransform beside the graphic on request; Awake makes sure one exists.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() { RectTransform::Ensure(*gameObject()); }

} // namespace Engine
