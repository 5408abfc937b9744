#pragma once

#include <source_location>
#include <string_view>

#include "engine/scene/component.h"

// Lines for the engine's log that say where in the source they were written.
namespace Kivra::Stage::SDK {

struct CallSite {
    static CallSite Here(std::source_location where = std::source_location::current(),
                         std::string_view member = __builtin_FUNCTION()) {
        return {where, member};
    }

    std::source_location Where;
    std::string_view Member;
};

/// These two also name the component's node.
void Log(const Engine::Component& component, std::string_view message, const CallSite& site = CallSite::Here());
void LogError(const Engine::Component& component, std::string_view message, const CallSite& site = CallSite::Here());

void Log(std::string_view message, const CallSite& site = CallSite::Here());

}  // namespace Kivra::Stage::SDK
