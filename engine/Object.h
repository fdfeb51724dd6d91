#pragma once
// ---------------------------------------------------------------------------
// Object: the base of everything that lives in an engine world (scene objects
// and their components).
//
// Game code keeps plain pointers to objects the way the scene wires them, but
// anything that may outlive an object (a tween, a routine, a delayed call, a
// pool) holds a Ref instead. A Ref reads as empty from the moment the object
// is freed, so nothing ever touches freed memory.
// ---------------------------------------------------------------------------
#include <memory>

namespace Engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectToken {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    Object(const Object&);            // a copy is a new object with its own token
    Object& operator=(const Object&); // keeps this object's identity
    virtual ~Object();

    // True once Destroy has been asked for; the object is freed at the end of the frame.
    bool IsDestroyed() const { return _destroyRequested; }
    const std::shared_ptr<ObjectToken>& Token() const { return _token; }

protected:
    void MarkDestroyRequested() { _destroyRequested = true; }

private:
    std::shared_ptr<ObjectToken> _token;
    bool _destroyRequested = false;
    friend class World;
};

// A weak reference to an object of type T: empty once the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object), _token(object ? object->Token() : nullptr) {}

    T* Get() const { return (_token && _token->object) ? _object : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { _object = nullptr; _token.reset(); }

private:
    T* _object = nullptr;
    std::shared_ptr<ObjectToken> _token;
};

} // namespace Engine
