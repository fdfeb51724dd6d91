#pragma once
// ---------------------------------------------------------------------------
// Animator: an animation controller — named parameters that game code sets
// (float, bool, integer, trigger), a small state machine of named states
// that moves on conditions over those parameters, and procedural poses that
// the current state plays.
//
// A template declares the parameters (AddFloat, AddBool, AddInteger,
// AddTrigger), the states (the first added is where the animator starts)
// and the transitions. Each LateUpdate advances the current state's
// normalised time (0 at entry, 1 after `length` seconds; looping states go on
// counting past 1), takes the first transition whose conditions all hold
// (transitions from any state before those of the current state, each list
// in the order added; at most one per update, no blending), and calls the
// state's pose with its normalised time. A trigger stays set until a
// transition that tests it fires, or until ResetTrigger.
//
// Setting or reading a parameter the template never declared, or with the
// wrong type, changes nothing, reads as 0/false and logs one warning per
// name, so a typo shows up without flooding the log every frame.
//
// Poses reach the objects they move only through `targets`, which are
// remapped when the animator is copied from a template; a pose must not keep
// pointers of its own into the hierarchy, or a copy would move the template.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace Engine {

class Transform;

class Animator final : public Behaviour<Animator> {
public:
    enum class ParameterType { Float, Bool, Int, Trigger };
    // If / IfNot test a bool or trigger; the others compare a float or integer with `threshold`.
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.f;
    };
    struct Transition {
        std::string from;                  // empty: from any state
        std::string to;
        std::vector<Condition> conditions; // all must hold; none means "always" (use with exitTime)
        float exitTime = -1.f;             // normalised time the source state must reach first; < 0: none
        bool canTransitionToSelf = false;  // for transitions from any state: may re-enter the current state
    };
    // Called every update of its state with the state's normalised time (looping: its fraction).
    using Pose = std::function<void(Animator& animator, float normalizedTime)>;
    struct State {
        std::string name;
        float length = 1.f; // seconds from normalised time 0 to 1
        bool loop = true;
        Pose pose;
    };

    // The parts the poses move, remapped on copy (see above).
    std::vector<Transform*> targets;
    // Playback speed factor.
    float speed = 1.f;

    // --- Set-up (by a template) ---
    void AddFloat(std::string name, float defaultValue = 0.f);
    void AddBool(std::string name, bool defaultValue = false);
    void AddInteger(std::string name, std::int32_t defaultValue = 0);
    void AddTrigger(std::string name);
    // The first state added is the entry state.
    void AddState(std::string name, float length = 1.f, bool loop = true, Pose pose = {});
    void AddTransition(Transition transition);
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

    // --- Parameters (by game code) ---
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, std::int32_t value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    std::int32_t GetInteger(std::string_view name) const;
    // True while the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;

    // --- Playback ---
    // Name of the state playing; empty before any state was added.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float NormalizedTime() const { return _normalizedTime; }
    // Jumps into a state from its start; an unknown name is warned about and ignored.
    void Play(std::string_view stateName);
    // One update of deltaTime seconds (LateUpdate does this with the frame's delta time).
    void Advance(float deltaTime);

    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        float value = 0.f; // bools and triggers as 0/1, integers exactly
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    // The parameter if it exists with the given type; otherwise warns once and returns null.
    Parameter* Expect(std::string_view name, ParameterType type);
    const Parameter* Expect(std::string_view name, ParameterType type) const;
    void AddParameter(std::string name, ParameterType type, float value);
    int FindState(std::string_view name) const;
    bool Holds(const Condition& condition) const;
    bool CanTake(const Transition& transition) const;
    void Take(const Transition& transition);
    void Enter(int state);
    void WarnOnce(std::string_view name, std::string_view what) const;

    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    int _current = -1;
    float _normalizedTime = 0.f;
    mutable std::vector<std::string> _warned;
};

} // namespace Engine
