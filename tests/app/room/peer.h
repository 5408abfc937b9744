/*
 * Builds a whole demonstration scene for a test and plays the user's right hand in it. The
 * constructor creates the camera and the skeleton consumer with its characters before it adds the
 * demonstration. Reach poses the hand and lets Step run the frames, while the lookups give access
 * to what came of it. Each peer installs its own hands only while it steps, so several peers can
 * take turns in one process.
 */
#pragma once

#include <memory>
#include <string>

#include "app/characters/blueprints.h"
#include "app/room/demonstration.h"
#include "characters/consumer/skeleton_consumer.h"
#include "demo/room/shelf/character_selection_stand.h"
#include "devices/simulated/tracking/simulated_hands.h"
#include "engine/device/devices.h"
#include "engine/render/camera.h"

namespace Kivra::App {

/// One of the two scenes, without the service host, and with hands of its own.
struct Peer {
    using Stand = Tavro::Components::CharacterSelectionStand;

    explicit Peer(void (*addDemonstration)(Engine::Scene&, int) = AddHeadsetDemonstration) {
        World.Load([&] {
            Engine::CreateMainCamera(World, {0, 1.6f, -3});
            Consumer = World.CreateNode("SkeletonConsumer").AddComponent<Stage::SDK::SkeletonConsumer>();
            for (const auto& blueprint : CreateCharacterBlueprints(World)) {
                Consumer->CharacterBlueprints.push_back(blueprint->GetComponent<Stage::SDK::KivraCharacter>());
            }
            addDemonstration(World, 0);
        });
    }

    Engine::Subscription Wear() const { return Engine::InstallDevice<Engine::IHandTracking>(Hands); }

    // The subscription ends with this method, so the next peer to step does not find these hands
    // installed.
    void Step(int frames = 1) {
        const Engine::Subscription worn = Wear();
        for (int i = 0; i < frames; ++i) World.Step();
    }

    /// Puts the right hand's fingertips there, for long enough that the physics has seen it.
    void Reach(const Engine::Vec3& point, Devices::Gesture gesture = Devices::Gesture::Open) {
        // The wrist is not rotated, so subtracting the pinch point's offset is enough to bring the
        // fingertips to the point. The posture stays in force until the next Drive.
        const Engine::Vec3 wrist = point - Devices::PinchPoint(Engine::HandSide::Right);
        Hands->Drive(Engine::HandSide::Right, Devices::HandPosture{{wrist}, gesture});
        Step(4);
    }

    template <class T>
    T& The() const {
        // Dereferenced unchecked, so the component must exist, as must the nodes and stands sought
        // below.
        return *World.FindComponent<T>();
    }

    Engine::Node& NodeNamed(const std::string& path) const {
        // Inactive nodes are found too, which the tests need for menus and models that are hidden.
        return *World.Find(path, Engine::Search::IncludeInactive);
    }
    Stand& StandOf(const std::string& name) const {
        return *NodeNamed("Stand_" + name + " (Tavro)").GetComponent<Stand>();
    }
    Engine::Vec3 FigureOf(const std::string& name) const {
        // Measured in the stand's own space, so the point moves along with a stand that is
        // carried.
        return StandOf(name).GetNode().TransformPoint({0, 0.4f, 0});
    }

    std::string Avatar() const {
        const auto& blueprint = Consumer->ActiveCharacterBlueprint();
        return blueprint ? blueprint->GetNode().Name() : "";
    }

    std::shared_ptr<Devices::SimulatedHands> Hands = std::make_shared<Devices::SimulatedHands>();
    Engine::Scene World;
    Engine::Ref<Stage::SDK::SkeletonConsumer> Consumer;
};

}  // namespace Kivra::App
