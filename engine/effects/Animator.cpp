/*
 * Plays a state machine whose transitions are driven by named parameters. Setters store values,
 * and each LateUpdate calls Advance, which moves the current state's time on, takes at most one
 * transition and then hands the resulting time to the state's pose function. All parameter types
 * share one float field, so the typed accessors go through Expect to check the type, while
 * conditions read the number directly. Time is counted in lengths of the current state and returns
 * to zero on each Enter. Misused names produce a warning and a neutral result instead of an error.
 */
#include "engine/effects/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace {

std::string_view TypeName(Animator::ParameterType type) {
    switch (type) {
    case Animator::ParameterType::Float: return "float";
    case Animator::ParameterType::Bool: return "bool";
    case Animator::ParameterType::Int: return "integer";
    case Animator::ParameterType::Trigger: return "trigger";
    }
    return "?";
}

// CurrentStateName returns a reference, so the answer for "no state" needs an object that outlives
// the call.
const std::string kNoState;

} // namespace

void Animator::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), ParameterType::Float, defaultValue);
}
void Animator::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.f : 0.f);
}
void Animator::AddInteger(std::string name, std::int32_t defaultValue) {
    // A float holds whole numbers exactly up to 16,777,216 in magnitude.
    AddParameter(std::move(name), ParameterType::Int, static_cast<float>(defaultValue));
}
void Animator::AddTrigger(std::string name) { AddParameter(std::move(name), ParameterType::Trigger, 0.f); }

void Animator::AddParameter(std::string name, ParameterType type, float value) {
    // Adding a known name again replaces its type and value, so names stay unique.
    if (Parameter* existing = Find(name)) {
        *existing = Parameter{std::move(name), type, value};
        return;
    }
    _parameters.push_back(Parameter{std::move(name), type, value});
}

void Animator::AddState(std::string name, float length, bool loop, Pose pose) {
    _states.push_back(State{std::move(name), length, loop, std::move(pose)});
    // The first state added becomes current, so an animator plays without a call to Play.
    if (_current < 0) Enter(0);
}

// Order of adding is priority: Advance takes the first transition that fits within each of its two
// passes.
void Animator::AddTransition(Transition transition) { _transitions.push_back(std::move(transition)); }

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Expect(name, ParameterType::Float)) p->value = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Expect(name, ParameterType::Bool)) p->value = value ? 1.f : 0.f;
}
void Animator::SetInteger(std::string_view name, std::int32_t value) {
    if (Parameter* p = Expect(name, ParameterType::Int)) p->value = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken or ResetTrigger is called.
    if (Parameter* p = Expect(name, ParameterType::Trigger)) p->value = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Expect(name, ParameterType::Trigger)) p->value = 0.f;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Expect(name, ParameterType::Float);
    return p ? p->value : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Expect(name, ParameterType::Bool);
    return p && p->value != 0.f;
}
std::int32_t Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Expect(name, ParameterType::Int);
    return p ? static_cast<std::int32_t>(p->value) : 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = Expect(name, ParameterType::Trigger);
    return p && p->value != 0.f;
}

const std::string& Animator::CurrentStateName() const {
    return _current >= 0 ? _states[static_cast<std::size_t>(_current)].name : kNoState;
}

// Switches at once, without testing conditions or using up triggers. Naming the current state
// restarts it.
void Animator::Play(std::string_view stateName) {
    const int state = FindState(stateName);
    if (state < 0) {
        WarnOnce(stateName, "is not a state of this animator");
        return;
    }
    Enter(state);
}

void Animator::Advance(float deltaTime) {
    if (_current < 0) return;
    const State* state = &_states[static_cast<std::size_t>(_current)];
    // With length 2, speed 1 and a delta of 0.5, time grows by 0.25. It isn't wrapped, so 2.25
    // means a quarter into the third round. A state without length counts as finished immediately.
    if (state->length > 0.f)
        _normalizedTime += std::max(deltaTime, 0.f) * speed / state->length;
    else
        _normalizedTime = std::max(_normalizedTime, 1.f);

    // Transitions with an empty from apply in any state and are tried before those of the current
    // state.
    const Transition* chosen = nullptr;
    for (const Transition& t : _transitions)
        if (t.from.empty() && CanTake(t)) {
            chosen = &t;
            break;
        }
    if (!chosen) {
        for (const Transition& t : _transitions)
            if (!t.from.empty() && t.from == state->name && CanTake(t)) {
                chosen = &t;
                break;
            }
    }
    if (chosen) {
        Take(*chosen);
        // Read again because Take may have changed the state; the new one is then posed at time 0
        // in this same call.
        state = &_states[static_cast<std::size_t>(_current)];
    }

    if (state->pose) {
        // At time 2.25 a looping state is posed at 0.25, and one that doesn't loop stays at 1.
        const float t = state->loop ? _normalizedTime - std::floor(_normalizedTime) : std::min(_normalizedTime, 1.f);
        state->pose(*this, t);
    }
}

// Runs after the Update phase, so parameters set there take effect in the same frame.
void Animator::LateUpdate() { Advance(Time::DeltaTime()); }

void Animator::RemapReferences(const CloneMap& map) {
    // After cloning, the targets still name the original's transforms; the map leads to their
    // copies.
    for (Transform*& target : targets) map.Remap(target);
}

Animator::Parameter* Animator::Find(std::string_view name) {
    for (Parameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

Animator::Parameter* Animator::Expect(std::string_view name, ParameterType type) {
    // Dropping const is valid here because this overload is called on a non-const animator.
    return const_cast<Parameter*>(std::as_const(*this).Expect(name, type));
}

const Animator::Parameter* Animator::Expect(std::string_view name, ParameterType type) const {
    const Parameter* p = Find(name);
    if (!p) {
        WarnOnce(name, "is not a parameter of this animator");
        return nullptr;
    }
    if (p->type != type) {
        WarnOnce(name, fmt::format("is a {} parameter, asked for as {}", TypeName(p->type), TypeName(type)));
        return nullptr;
    }
    return p;
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::Holds(const Condition& condition) const {
    const Parameter* p = Find(condition.parameter);
    // An unknown parameter fails every mode, including IfNot and NotEquals.
    if (!p) {
        WarnOnce(condition.parameter, "is tested by a transition but is not a parameter of this animator");
        return false;
    }
    switch (condition.mode) {
    case ConditionMode::If: return p->value != 0.f;
    case ConditionMode::IfNot: return p->value == 0.f;
    case ConditionMode::Greater: return p->value > condition.threshold;
    case ConditionMode::Less: return p->value < condition.threshold;
    case ConditionMode::Equals: return p->value == condition.threshold;
    case ConditionMode::NotEquals: return p->value != condition.threshold;
    }
    return false;
}

bool Animator::CanTake(const Transition& transition) const {
    // Without canTransitionToSelf, an any-state transition whose condition stays true would
    // restart its target on each Advance.
    if (transition.from.empty() && !transition.canTransitionToSelf && transition.to == CurrentStateName())
        return false;
    // A negative exit time means none. As time isn't wrapped, 1.5 on a looping state waits until
    // halfway through the second round.
    if (transition.exitTime >= 0.f && _normalizedTime < transition.exitTime) return false;
    for (const Condition& c : transition.conditions)
        if (!Holds(c)) return false;
    return true;
}

void Animator::Take(const Transition& transition) {
    const int target = FindState(transition.to);
    // With an unknown target, the state and the triggers are left as they were.
    if (target < 0) {
        WarnOnce(transition.to, "is the target of a transition but is not a state of this animator");
        return;
    }
    // A transition uses up the triggers it tested.
    for (const Condition& c : transition.conditions)
        if (Parameter* p = Find(c.parameter); p && p->type == ParameterType::Trigger) p->value = 0.f;
    Enter(target);
}

void Animator::Enter(int state) {
    _current = state;
    _normalizedTime = 0.f;
}

void Animator::WarnOnce(std::string_view name, std::string_view what) const {
    // Keyed by name alone, so each name is reported once per animator, whatever the complaint, and
    // a mistake repeated each frame doesn't flood the log.
    for (const std::string& warned : _warned)
        if (warned == name) return;
    _warned.emplace_back(name);
    const std::string owner = gameObject() ? gameObject()->Name() : std::string("(no object)");
    Log::Warning(fmt::format("Animator on '{}': '{}' {}", owner, name, what));
}

} // namespace Engine
