#pragma once
// ---------------------------------------------------------------------------
// IPooleableObject: what an object must offer to live in a TorvoPool::Pool.
//
// The pool never knows how objects are made or removed: it asks its template
// object for new instances and asks surplus idle instances to destroy
// themselves. Placing, activating and deactivating pooled objects stays the
// owner's business.
// ---------------------------------------------------------------------------

namespace TorvoPool {

class IPooleableObject {
public:
    virtual ~IPooleableObject() = default;

    // Creates a new, inactive instance like this one. Called on the pool's
    // template object; the instance must be of the pool's element type.
    virtual IPooleableObject* Generate() = 0;

    // Destroys this instance; the pool forgets it before calling this.
    virtual void DestroyObject() = 0;
};

} // namespace TorvoPool
