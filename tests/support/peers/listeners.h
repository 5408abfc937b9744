#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "host/dispatch/stage_thread.h"
#include "host/vision/camera_feed_listener.h"
#include "host/vision/skeleton.h"
#include "host/vision/skeleton_listener.h"

namespace Kivra::Testing {

/// Keeps what the vision clients deliver, and fails the test unless that happens on the main thread.
struct RecordingListener : Engine::Object, Stage::SDK::ISkeletonListener, Stage::SDK::ICameraFeedListener {
    const Engine::ClassInfo& Class() const override { throw std::logic_error("A listener has no members."); }

    void OnSkeleton(const Stage::SDK::SkeletonEventArgs& e) override {
        EXPECT_TRUE(Stage::SDK::StageThread::IsMainThread());
        Skeletons.push_back(e.Skeleton);
    }

    void OnCameraFeedReceived(const Stage::SDK::CameraFeedEventArgs& e) override {
        EXPECT_TRUE(Stage::SDK::StageThread::IsMainThread());
        CameraFrames.push_back(e);
    }

    std::vector<Stage::SDK::Skeleton> Skeletons;
    std::vector<Stage::SDK::CameraFeedEventArgs> CameraFrames;
};

/// The listener without which a scene's service host does not start.
struct NoPersons : Engine::Component, Stage::SDK::ISkeletonListener {
    void OnSkeleton(const Stage::SDK::SkeletonEventArgs&) override {}
};

}  // namespace Kivra::Testing
