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
// immutable vector and swaps it in with a compare-and-swap loop; a raise takes
// the current vector once and calls exactly that one. Handlers that subscribe
// or unsubscribe during a raise therefore only change later raises, and a
// handler removed meanwhile is still called by the raise that already runs.
// A raise copies one shared pointer and allocates nothing, which keeps the
// per-frame ticks cheap no matter how many components listen.
//
// Lists start empty and are constant-initialised, so a list in static
// storage is usable before any other static constructor runs.
// ---------------------------------------------------------------------------
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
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

    // Appends the handler: it runs after every handler subscribed before it.
    void Subscribe(const Handler& handler) {
        Update([&](const std::shared_ptr<const HandlerList>& current) {
            auto next = current ? std::make_shared<HandlerList>(*current) : std::make_shared<HandlerList>();
            next->push_back(handler);
            return std::shared_ptr<const HandlerList>(std::move(next));
        });
    }

    // Removes the last entry equal to the handler; an unknown handler changes
    // nothing. A list emptied this way is the same as a list never filled.
    void Unsubscribe(const Handler& handler) {
        Update([&](const std::shared_ptr<const HandlerList>& current) -> std::shared_ptr<const HandlerList> {
            if (!current) return nullptr;
            for (auto it = current->rbegin(); it != current->rend(); ++it) {
                if (*it == handler) {
                    if (current->size() == 1) return nullptr;
                    auto next = std::make_shared<HandlerList>();
                    next->reserve(current->size() - 1);
                    auto removed = std::prev(it.base());
                    next->insert(next->end(), current->begin(), removed);
                    next->insert(next->end(), std::next(removed), current->end());
                    return next;
                }
            }
            return current;
        });
    }

    // Calls every handler of the list as it stands now, in subscription order.
    void Raise(Args... args) const {
        const std::shared_ptr<const HandlerList> snapshot = _handlers.load(std::memory_order_acquire);
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler.Invoke(args...);
    }

    std::size_t Count() const {
        const auto snapshot = _handlers.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }

private:
    // Builds a new list from the current one and stores it, retrying when
    // another thread stored a list in between. `build` handing back the
    // current list itself means "no change" and stores nothing.
    template <class Build>
    void Update(Build build) {
        std::shared_ptr<const HandlerList> current = _handlers.load(std::memory_order_acquire);
        while (true) {
            std::shared_ptr<const HandlerList> next = build(current);
            if (next == current) return;
            if (_handlers.compare_exchange_weak(current, std::move(next), std::memory_order_acq_rel,
                                                std::memory_order_acquire))
                return;
        }
    }

    std::atomic<std::shared_ptr<const HandlerList>> _handlers;
};

} // namespace Scrumble::Game
