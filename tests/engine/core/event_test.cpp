/*
 * Checks that an event stays usable while its listeners change, whether from inside a listener,
 * through the end of an owner or subscription, or from another thread. The listeners record their
 * calls in a string or a counter, which shows who was called and how often.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

TEST(Event, ListenersMayAddAndRemoveListenersWhileItIsRaised) {
    Event<int> event;
    std::string calls;
    ListenerId first{};
    ListenerId second{};
    first = event.Add([&](int) {
        calls += 'a';
        // Both ids are captured by reference and are set by the time of the raise. Removing the
        // second listener takes effect at once, while the one added below waits for the next
        // raise.
        event.Remove(first);
        event.Remove(second);
        event.Add([&](int) { calls += 'd'; });
    });
    second = event.Add([&](int) { calls += 'b'; });
    event.Add([&](int) { calls += 'c'; });

    event.Raise(1);
    EXPECT_EQ(calls, "ac");
    event.Raise(2);
    EXPECT_EQ(calls, "accd");
}

TEST(Event, AListenerMayDestroyTheEventAndASubscriptionMayOutliveIt) {
    auto event = std::make_unique<Event<>>();
    // The listener resets the event in the middle of Raise, so the one after it must be skipped,
    // and the subscription later ends without its event.
    const Subscription destroyer = event->Subscribe([&] { event.reset(); });
    event->Add([] { FAIL() << "The event is gone."; });
    event->Raise();
}

TEST(Event, AListenerEndsWithItsOwnerOrItsSubscription) {
    Scene scene;
    Node& owner = scene.CreateNode("Owner");
    Event<> event;
    int calls = 0;
    event.Add(owner, [&] { ++calls; });
    Subscription subscription = event.Subscribe([&] { ++calls; });
    event.Raise();

    owner.DestroyImmediate();
    subscription = {};
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(Event, IsRaisedOnOneThreadWhileAnotherChangesItsListeners) {
    Event<> event;
    int calls = 0;
    event.Add([&] { ++calls; });
    const std::jthread changer([&] {
        // The added listeners do nothing, so the counter is touched by the raising thread alone
        // and needs no lock.
        for (int i = 0; i < 2000; ++i) event.Remove(event.Add([] {}));
    });
    for (int i = 0; i < 2000; ++i) event.Raise();
    EXPECT_EQ(calls, 2000);
}

}  // namespace
}  // namespace Kivra::Engine
