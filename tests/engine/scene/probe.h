#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/scene.h"

namespace Kivra::Engine {

/// Reports each of its callbacks, and each wake-up of a routine that it starts in Start, by name.
class Probe : public Component {
public:
    std::function<void(Probe&, std::string_view)> Report = [](Probe&, std::string_view) {};

private:
    void Awake() override { Report(*this, "Awake"); }
    void OnEnable() override { Report(*this, "OnEnable"); }
    void FixedUpdate() override { Report(*this, "FixedUpdate"); }
    void Update() override { Report(*this, "Update"); }
    void LateUpdate() override { Report(*this, "LateUpdate"); }
    void OnDisable() override { Report(*this, "OnDisable"); }
    void OnDestroy() override { Report(*this, "OnDestroy"); }
    void OnPause(bool paused) override { Report(*this, paused ? "Pause" : "Resume"); }
    void OnQuit() override { Report(*this, "Quit"); }

    void Start() override {
        StartRoutine(Repeat());
        Report(*this, "Start");
    }

    Routine Repeat() {
        while (true) {
            co_await EndOfFrame{};
            Report(*this, "EndOfFrame");
            co_await NextFrame{};
            Report(*this, "NextFrame");
        }
    }
};

/// A scene whose probes write what happens to them into one text.
struct ProbedScene {
    /// Its entries are `label` and the callback's name.
    Probe& AddProbe(Node& node, const std::string& label = "") {
        return node.AddComponent<Probe>([&](Probe& probe) {
            probe.Report = [this, label](Probe&, std::string_view callback) {
                calls.append(calls.empty() ? "" : " ").append(label).append(callback);
            };
        });
    }

    std::string TakeCalls() { return std::exchange(calls, {}); }

    std::string calls;
    Scene scene;
};

}  // namespace Kivra::Engine
