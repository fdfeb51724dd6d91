#pragma once
// ---------------------------------------------------------------------------
// EngineForward: the names of the engine's objects and components, declared
// once for headers that only hold or pass them by pointer or reference; the
// sources that use them include their full headers.
// ---------------------------------------------------------------------------

namespace Engine {
class Animator;
class AssetReader;
class AudioSystem;
class BoxCollider;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Collider;
class GameObject;
class Image;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Rigidbody;
class Slider;
class SphereCollider;
class SpriteAtlas;
class Text;
class TrailRenderer;
class Transform;
class World;
struct Sprite;
} // namespace Engine
