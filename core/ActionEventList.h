#pragma once
// ---------------------------------------------------------------------------
// ActionEventList: one multicast callback list of the event hub.
//
// A handler is a pair (target object, operation) or a plain function. The
// same pair may be subscribed several times and is then called once per
// subscription; unsubscribing removes the last equal entry only, so matching
// subscribe/unsubscribe calls of one component never disturb another's.
//
// The list is copy-on-write: subscribing or unsubscribing builds a new
// immutable snapshot and makes it current; a raise takes the current snapshot
// once and calls exactly that one. Handlers that subscribe or unsubscribe
// during a raise therefore only change later raises, and a handler removed
// meanwhile is still called by the raise that already runs.
//
// Snapshots are recycled rather than freed: one that is no longer current
// and that no raise holds any more goes to the list's free snapshots with its
// storage kept, and the next change builds into it. Components enable and
// disable all match long (projectiles, karts falling), so once the lists have
// seen their working sizes neither a change nor a raise allocates. A short
// lock guards taking and swapping snapshots (the hub may be used from more
// than one thread); handlers run outside it, so they may change the list.
//
// Lists start empty and are constant-initialised, so a list in static
// storage is usable before any other static constructor runs.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace Scrumble::Game {

template <class... Args>
class ActionEventList {
public:
    // One subscribed callback: a target and an operation, compared as a pair.
    class Handler {
    public:
        // A member operation of `target`; `target` may be of a class derived
        // from the operation's class, and virtual operations dispatch on it.
        template <class T, class C>
            requires std::is_base_of_v<C, T>
        static Handler Of(T* target, void (C::*method)(Args...)) {
            return Make<C, void (C::*)(Args...), false>(static_cast<C*>(target), method);
        }

        template <class T, class C>
            requires std::is_base_of_v<C, T>
        static Handler Of(const T* target, void (C::*method)(Args...) const) {
            return Make<const C, void (C::*)(Args...) const, false>(static_cast<const C*>(target), method);
        }

        // A free function or a static operation; it has no target.
        static Handler Of(void (*function)(Args...)) {
            return Make<void, void (*)(Args...), true>(nullptr, function);
        }

        void Invoke(Args... args) const { _operations->invoke(_target, _callee, args...); }

        const void* Target() const { return _target; }

        friend bool operator==(const Handler& a, const Handler& b) {
            return a._target == b._target && a._operations == b._operations &&
                   a._operations->equals(a._callee, b._callee);
        }

    private:
        // Large enough for a member-function pointer of any single- or
        // multiple-inheritance class on the compilers we build with.
        using Callee = std::array<std::byte, 2 * sizeof(void*)>;

        struct Operations {
            void (*invoke)(const void* target, const Callee& callee, Args... args);
            bool (*equals)(const Callee& a, const Callee& b);
        };

        template <class M>
        static M Unpack(const Callee& callee) {
            M m;
            std::memcpy(&m, callee.data(), sizeof(M));
            return m;
        }

        template <class C, class M, bool Free>
        static void InvokeAs(const void* target, const Callee& callee, Args... args) {
            M m = Unpack<M>(callee);
            if constexpr (Free) {
                (void)target;
                m(args...);
            } else {
                // The target was stored from a C*; const is restored here.
                auto* object = static_cast<C*>(const_cast<void*>(target));
                (object->*m)(args...);
            }
        }

        template <class M>
        static bool EqualsAs(const Callee& a, const Callee& b) {
            return Unpack<M>(a) == Unpack<M>(b);
        }

        // One table per (class, operation type): equal tables mean the
        // stored callees have the same type and can be compared as such.
        template <class C, class M, bool Free>
        static constexpr Operations kOperations{&InvokeAs<C, M, Free>, &EqualsAs<M>};

        template <class C, class M, bool Free>
        static Handler Make(const void* target, M callee) {
            static_assert(sizeof(M) <= sizeof(Callee), "operation pointer too large for a handler");
            static_assert(std::is_trivially_copyable_v<M>);
            Handler h;
            h._target = target;
            std::memcpy(h._callee.data(), &callee, sizeof(M));
            h._operations = &kOperations<C, M, Free>;
            return h;
        }

        Handler() = default;

        const void* _target = nullptr;
        Callee _callee{};
        const Operations* _operations = nullptr;
    };

    using HandlerList = std::vector<Handler>;

    constexpr ActionEventList() noexcept = default;
    ActionEventList(const ActionEventList&) = delete;
    ActionEventList& operator=(const ActionEventList&) = delete;
    // No raise can be running on a list that is being destroyed: only the current snapshot
    // and the free ones are left.
    ~ActionEventList() {
        delete std::exchange(_current, nullptr);
        while (_free) delete std::exchange(_free, _free->nextFree);
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Subscribe(T* target, void (C::*method)(Args...)) { Subscribe(Handler::Of(target, method)); }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Subscribe(const T* target, void (C::*method)(Args...) const) { Subscribe(Handler::Of(target, method)); }
    void Subscribe(void (*function)(Args...)) { Subscribe(Handler::Of(function)); }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Unsubscribe(T* target, void (C::*method)(Args...)) { Unsubscribe(Handler::Of(target, method)); }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Unsubscribe(const T* target, void (C::*method)(Args...) const) { Unsubscribe(Handler::Of(target, method)); }
    void Unsubscribe(void (*function)(Args...)) { Unsubscribe(Handler::Of(function)); }

    // Subscribes when `on`, unsubscribes otherwise: one list of a component's handlers serves both its
    // OnEnable and its OnDisable, so the two can never drift apart.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void SetSubscribed(bool on, T* target, void (C::*method)(Args...)) {
        if (on) Subscribe(target, method);
        else Unsubscribe(target, method);
    }

    // Appends the handler: it runs after every handler subscribed before it.
    void Subscribe(const Handler& handler) {
        const std::lock_guard lock(_mutex);
        Snapshot* next = TakeFree();
        if (_current) next->handlers.assign(_current->handlers.begin(), _current->handlers.end());
        next->handlers.push_back(handler);
        Replace(next);
    }

    // Removes the last entry equal to the handler; an unknown handler changes
    // nothing. A list emptied this way is the same as a list never filled.
    void Unsubscribe(const Handler& handler) {
        const std::lock_guard lock(_mutex);
        if (!_current) return;
        const HandlerList& current = _current->handlers;
        for (auto it = current.rbegin(); it != current.rend(); ++it) {
            if (!(*it == handler)) continue;
            if (current.size() == 1) {
                Replace(nullptr);
                return;
            }
            Snapshot* next = TakeFree();
            const auto removed = std::prev(it.base());
            next->handlers.insert(next->handlers.end(), current.begin(), removed);
            next->handlers.insert(next->handlers.end(), std::next(removed), current.end());
            Replace(next);
            return;
        }
    }

    // Calls every handler of the list as it stands now, in subscription order.
    void Raise(Args... args) const {
        Snapshot* snapshot;
        {
            const std::lock_guard lock(_mutex);
            snapshot = _current;
            if (!snapshot) return;
            ++snapshot->holders;
        }
        // Handed back however the raise ends, a handler's exception included.
        const Hold hold{*this, snapshot};
        for (const Handler& handler : snapshot->handlers) handler.Invoke(args...);
    }

    std::size_t Count() const {
        const std::lock_guard lock(_mutex);
        return _current ? _current->handlers.size() : 0;
    }

private:
    // One immutable handler list while anybody holds it: the list itself while it is current,
    // and every raise walking it.
    struct Snapshot {
        HandlerList handlers;
        std::size_t holders = 0;
        Snapshot* nextFree = nullptr;
    };

    struct Hold {
        const ActionEventList& list;
        Snapshot* snapshot;
        ~Hold() {
            const std::lock_guard lock(list._mutex);
            list.Release(snapshot);
        }
    };

    // A snapshot to build into: a recycled one (empty, storage kept) or, until the list is
    // warm, a new one. Called with the lock held.
    Snapshot* TakeFree() const {
        Snapshot* s = _free ? std::exchange(_free, _free->nextFree) : new Snapshot;
        s->nextFree = nullptr;
        s->holders = 1; // the list's own hold once it becomes current
        return s;
    }

    // Makes `next` (null: empty) current and lets go of the list's hold on the old one.
    void Replace(Snapshot* next) {
        Snapshot* old = std::exchange(_current, next);
        if (old) Release(old);
    }

    // Drops one hold; the last one sends the snapshot to the free ones. Called with the lock held.
    void Release(Snapshot* s) const {
        if (--s->holders > 0) return;
        s->handlers.clear();
        s->nextFree = _free;
        _free = s;
    }

    mutable std::mutex _mutex;
    Snapshot* _current = nullptr;       // null when nothing is subscribed
    mutable Snapshot* _free = nullptr;  // snapshots nobody holds, ready for reuse
};

} // namespace Scrumble::Game
