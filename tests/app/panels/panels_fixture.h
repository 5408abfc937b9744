#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <list>
#include <string>

#include "characters/consumer/skeleton_consumer.h"
#include "demo/room/networking/demo_client_manager.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"
#include "support/ui/desk.h"

namespace Kivra::App {

/// A server with its operator panel, or a headset with its debug panel, and no more of the room than they need.
struct Machine {
    enum class Role { Server, Headset };

    explicit Machine(Role role);

    /// By name or by the end of its path, shown or not.
    Engine::Node& operator[](std::string_view path) const { return *World.Find(path, Engine::Search::IncludeInactive); }
    /// Of the input on a node, or else of the first text at or below it.
    std::string TextOf(std::string_view path) const;

    // With the mouse and the keyboard, after turning the wheel until the node is in view.
    void Click(std::string_view path);
    void Edit(std::string_view row, std::string_view text);

    Engine::Scene World;
    Engine::Ref<Stage::SDK::SkeletonConsumer> Consumer;
    Engine::Ref<Engine::NetworkTransport> Transport;
    Engine::Ref<Tavro::Managers::DemoClientManager> Client;
};

/// Turns the wheel over the list that holds `node`, if one does, until all of the node shows. False when it never does.
bool ScrollTo(Testing::Desk& desk, Engine::Node& node);

class PanelsTest : public testing::Test {
protected:
    /// Runs its first frame. A headset then opens its panel.
    Machine& Boot(Machine::Role role);
    /// Boots a headset, and waits until it is in the room.
    Machine& Join();
    /// Steps every machine until the condition holds.
    [[nodiscard]] bool Until(const std::function<bool()>& condition);

    Testing::LogCapture log;
    std::list<Machine> machines;
};

}  // namespace Kivra::App
