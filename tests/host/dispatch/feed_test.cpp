/*
 * Exercises the two kinds of feed that carry items from a producer to a reader. A live feed drops
 * its oldest items when it is full, while a lossless one makes its producer wait for room.
 */
#include "host/dispatch/feed.h"

#include <gtest/gtest.h>

#include "host/dispatch/worker.h"
#include "support/engine/within.h"

namespace Kivra::Stage::SDK {
namespace {

using Testing::kPatience;

TEST(Feed, ALiveFeedKeepsItsNewestItemsPastItsCompletion) {
    const auto feed = MakeLiveFeed<int>(2);
    // With room for two, the items 1 to 3 are pushed out and 4 and 5 stay.
    for (int i = 1; i <= 5; ++i) feed->Add(i);
    feed->CompleteAdding();
    EXPECT_FALSE(feed->Add(6));

    EXPECT_EQ(feed->TryTake().Item, 4);
    EXPECT_EQ(feed->TryTake().Item, 5);
    EXPECT_TRUE(feed->TryTake().IsEnd);
}

TEST(Feed, ALosslessFeedHoldsItsProducerBackAndMissesNoWakeUp) {
    const auto feed = MakeLosslessFeed<int>(3);
    Worker producer;
    // The stop token lets the producer be joined even if a close fails to wake it.
    const Task<> produced = producer.Post([feed, stop = producer.StopToken()] {
        // The wait returns false after a close or a stop, which is the only way out of this loop.
        for (int i = 0; feed->WaitForRoom(stop); ++i) feed->Add(i);
    });

    for (int expected = 0; expected < 2000;) {
        // Each try brings its own callback, so a wake-up meant for an earlier try cannot pass for
        // this one. If an item slips in between the empty take and the registration, the wait
        // below times out.
        const auto woken = std::make_shared<TaskSource<>>();
        const auto wake = std::make_shared<std::function<void()>>([woken] { woken->SetResult(); });
        EXPECT_LE(feed->Count(), 3u);
        if (const auto item = feed->TryTake(wake).Item) {
            EXPECT_EQ(*item, expected++);
        } else if (!woken->GetTask().WaitFor(kPatience)) {
            ADD_FAILURE() << "Waiting for item " << expected << ", the reader was never woken.";
            break;
        }
    }
    feed->Close();
    ASSERT_TRUE(produced.WaitFor(kPatience)) << "A closed feed left its producer waiting for room.";
    EXPECT_EQ(feed->Count(), 0u);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
