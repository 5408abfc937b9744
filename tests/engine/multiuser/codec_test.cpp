/*
 * Checks the binary form of the multiuser messages and of the discovery beacon. The exact bytes
 * are fixed for two examples, and the rest relies on round trips: a packet that decodes has to
 * encode to the same bytes again. Cut, lengthened, senseless and randomly damaged packets make up
 * the other cases.
 */
#include "engine/multiuser/wire/codec.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace Kivra::Engine::Wire {
namespace {

const Message kSamples[] = {
    Welcome{1},
    PlayerJoined{2},
    PlayerLeft{3},
    OwnerChanged{4, 5},
    Moved{6, {{1, 2, 3}, QuatFromXyzw(0.6f, 0, 0.8f, 0)}},
    Call{kPlayerBit | 7, "Do", {true, std::uint64_t{8}, std::string("text"), Bytes{0, 255}}},
};

TEST(CodecTest, TheBytesThatPeersRelyOn) {
    // The 5 stands for a call, followed by the id in eight bytes, low byte first. The name has a
    // two-byte length, as does the list of two arguments. Each argument starts with its type: 0
    // and a 1 for true, then 2, a length and the letter.
    EXPECT_EQ(Encode(Call{0x0102, "Go", {true, std::string("a")}}),
              (Bytes{5, 2, 1, 0, 0, 0, 0, 0, 0, 2, 0, 'G', 'o', 2, 0, 0, 1, 2, 1, 0, 'a'}));
    EXPECT_EQ(Encode(Beacon{1, 2, "a"}), (Bytes{'B', 'R', 'V', 'K', 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 'a'}));
}

TEST(CodecTest, OnlyTheWholePacketDecodes) {
    for (const Message& message : kSamples) {
        Bytes packet = Encode(message);
        EXPECT_EQ(Encode(DecodeMessage(packet).value()), packet);
        // No shorter beginning of a packet may pass, the empty one included.
        for (std::size_t size = 0; size < packet.size(); ++size) EXPECT_FALSE(DecodeMessage({packet.data(), size}));
        EXPECT_FALSE(DecodeBeacon(packet));
        packet.push_back(0);
        EXPECT_FALSE(DecodeMessage(packet));
    }
}

TEST(CodecTest, RefusesNonsense) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Message cases[] = {Welcome{kServerId},
                             PlayerJoined{kPlayerBit},
                             Call{1, ""},
                             Call{1, "Two\nLines"},
                             Moved{1, {{nan, 0, 0}}},
                             Moved{1, {kZero, Quat(0, 0, 0, 0)}},
                             Moved{1, {kZero, Quat(nan, 0, 0, 0)}}};
    // Encode takes these values without complaint, so refusing them is up to the decoder.
    for (const Message& message : cases) EXPECT_FALSE(DecodeMessage(Encode(message))) << &message - cases;
    // 65537 bytes are more than a two-byte length can state.
    EXPECT_THROW(Encode(Call{1, "Big", {Bytes(0x10001)}}), std::length_error);
}

TEST(CodecTest, WhateverDecodesAfterDamageEncodesToTheSameBytes) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        Bytes packet = Encode(kSamples[round % std::size(kSamples)]);
        // Values below 8 often hit valid types and short lengths, so more damaged packets get past
        // the first checks; in one round of five any byte may appear. The six samples and the
        // cycle of five have no common factor, so each sample meets both kinds.
        for (int i = 0; i < 2; ++i) packet[random() % packet.size()] = random() % (round % 5 == 0 ? 256 : 8);
        if (const auto message = DecodeMessage(packet)) {
            ASSERT_EQ(Encode(*message), packet);
        }
    }
}

}  // namespace
}  // namespace Kivra::Engine::Wire
