#include "host/entry/bralt_switch.h"

#include "engine/core/log.h"
#include "host/registration/embedded/pico_bralt.h"

namespace Kivra::Stage::SDK {
namespace {

constexpr int kConfiguredDiscoveryPort = -1;

/// Reports and forgets a step that has ended. False while there is none.
bool Conclude(std::optional<Task<>>& step, std::string_view successLine) {
    if (!step || !step->IsCompleted()) return false;
    step->IsFaulted() ? Engine::Log::Exception(step->Failure()) : Engine::Log::Info(successLine);
    step.reset();
    return true;
}

}  // namespace

BraltSwitch::BraltSwitch() = default;
BraltSwitch::~BraltSwitch() = default;

void BraltSwitch::Follow(bool runBralt) {
    Conclude(_starting, "Bralt started.");
    if (!_starting && Conclude(_stopping, "Bralt stopped.")) _bralt.reset();

    if (!runBralt && _bralt) StopBralt();
    if (runBralt && !_bralt) {
        Engine::Log::Info("Starting Bralt...");
        _bralt = std::make_unique<Discovery::PicoBralt>();
        _starting = _bralt->Start(kConfiguredDiscoveryPort);
    }
}

Task<> BraltSwitch::StopBralt() {
    if (_bralt && !_stopping) {
        Engine::Log::Info("Stopping Bralt...");
        _stopping = _bralt->Stop();
    }
    return _stopping.value_or(CompletedTask());
}

}  // namespace Kivra::Stage::SDK
