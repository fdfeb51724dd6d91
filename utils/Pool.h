#pragma once
// ---------------------------------------------------------------------------
// Pool<T>: recycles objects that a match creates and removes often
// (projectiles, trampolines), so that firing does not build a new scene
// object each time.
//
// Idle objects wait in a first-in-first-out queue, so the object released
// longest ago is handed out first; objects in use are kept in a list in the
// order they were taken. An object is in at most one of the two. Take never
// refuses when asked to create: the pool grows by one object for every take
// beyond its idle stock. A shrinking SetSize destroys idle objects only, so
// an object in use is never destroyed under its user's feet.
//
// The pool holds T* and does not own the objects' memory: they are created
// by the template's Generate and removed by their own DestroyObject. Once the
// containers have grown to the pool's working size, Take and Release
// allocate nothing: the idle queue is a ring buffer over a vector that keeps
// its capacity, and the used list never shrinks its capacity.
// ---------------------------------------------------------------------------
#include "utils/IPooleableObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace TorvoPool {

template <class T>
class Pool {
    static_assert(std::is_base_of_v<IPooleableObject, T>, "pooled objects implement IPooleableObject");

public:
    // An empty pool that makes new objects from baseObject; the template
    // itself is never handed out.
    explicit Pool(T* baseObject) : _baseObject(baseObject) {}

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    Pool(Pool&&) noexcept = default;
    Pool& operator=(Pool&&) noexcept = default;

    // Grows the idle stock until idle + used reaches size, or destroys idle
    // objects (oldest first) until it comes down to size; objects in use are
    // never destroyed, so the pool may stay larger than asked.
    void SetSize(int size) { ResizePool(size); }

    // Hands out the oldest idle object; with none idle, a new one when
    // createIfNoAvailable is true, otherwise nullptr and nothing changes.
    T* Take(bool createIfNoAvailable = true) {
        T* object = nullptr;
        if (_available.Count() > 0) {
            object = _available.Pop();
        } else if (createIfNoAvailable) {
            object = GenerateObject();
        } else {
            return nullptr;
        }
        _usedObjects.push_back(object);
        return object;
    }

    // Gives a taken object back; false (and no change) for an object that is
    // not in use, such as one released already.
    bool Release(T* m) {
        const auto found = std::find(_usedObjects.begin(), _usedObjects.end(), m);
        if (found == _usedObjects.end()) return false;
        _available.Push(m);
        _usedObjects.erase(found);
        return true;
    }

    // The live list of objects in use, oldest take first. Releasing changes
    // it: a caller that releases while walking it must walk a copy.
    const std::vector<T*>& GetUsedObjects() const { return _usedObjects; }

    std::int32_t AvailableObjects() const { return static_cast<std::int32_t>(_available.Count()); }
    std::int32_t UsedObjects() const { return static_cast<std::int32_t>(_usedObjects.size()); }

    T* BaseObject() const { return _baseObject; }

private:
    // First-in-first-out queue of idle objects in a ring over a vector.
    class IdleQueue {
    public:
        std::size_t Count() const { return _count; }

        void Push(T* object) {
            if (_count == _ring.size()) Grow(_ring.empty() ? 4 : _ring.size() * 2);
            _ring[(_head + _count) % _ring.size()] = object;
            ++_count;
        }

        T* Pop() {
            T* object = _ring[_head];
            _ring[_head] = nullptr;
            _head = (_head + 1) % _ring.size();
            --_count;
            return object;
        }

        void Reserve(std::size_t capacity) {
            if (capacity > _ring.size()) Grow(capacity);
        }

    private:
        void Grow(std::size_t capacity) {
            std::vector<T*> ring(capacity, nullptr);
            for (std::size_t i = 0; i < _count; ++i) ring[i] = _ring[(_head + i) % _ring.size()];
            _ring = std::move(ring);
            _head = 0;
        }

        std::vector<T*> _ring;
        std::size_t _head = 0;
        std::size_t _count = 0;
    };

    std::size_t GetSize() const { return _available.Count() + _usedObjects.size(); }

    void ResizePool(int size) {
        const std::size_t wanted = size < 0 ? 0 : static_cast<std::size_t>(size);
        std::size_t current = GetSize();
        if (current >= wanted) {
            while (current > wanted && _available.Count() > 0) {
                _available.Pop()->DestroyObject();
                --current;
            }
            return;
        }
        _available.Reserve(wanted);
        _usedObjects.reserve(wanted);
        while (_available.Count() < wanted - _usedObjects.size()) _available.Push(GenerateObject());
    }

    // A template that makes objects of another type is a program fault that
    // no caller could recover from: stop with a message that says so.
    T* GenerateObject() {
        if (_baseObject == nullptr) Fail("the pool has no template object");
        IPooleableObject* made = _baseObject->Generate();
        T* object = dynamic_cast<T*>(made);
        if (object == nullptr) Fail(made == nullptr ? "Generate returned nothing" : "Generate returned an object of another type");
        return object;
    }

    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "TorvoPool::Pool<%s>: %s\n", typeid(T).name(), what);
        std::abort();
    }

    IdleQueue _available;
    std::vector<T*> _usedObjects;
    T* _baseObject = nullptr;
};

} // namespace TorvoPool
