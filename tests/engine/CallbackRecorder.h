#pragma once
// A component that notes the engine callbacks it receives, as "<id>.<callback>", into the log
// that the test hands it, so a test can compare the order of everything that ran.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace EngineTesting {

class CallbackRecorder : public Engine::Behaviour<CallbackRecorder> {
public:
    explicit CallbackRecorder(std::string id = "r") : id(std::move(id)) {}
    std::string id;
    std::function<void()> onAwake; // runs after the Awake is noted

    // Every recorder notes into `into` from now on (nullptr: nowhere); only the callbacks named in
    // `only`, if any are named.
    static void Record(std::vector<std::string>* into, std::vector<std::string> only = {}) {
        Log() = into;
        Only() = std::move(only);
    }

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    static std::vector<std::string>*& Log() {
        static std::vector<std::string>* log = nullptr;
        return log;
    }
    static std::vector<std::string>& Only() {
        static std::vector<std::string> only;
        return only;
    }
    void Note(const char* what) {
        if (!Log()) return;
        if (!Only().empty() && std::find(Only().begin(), Only().end(), what) == Only().end()) return;
        Log()->push_back(id + "." + what);
    }
};

} // namespace EngineTesting
