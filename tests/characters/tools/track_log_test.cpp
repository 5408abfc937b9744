/*
 * Checks the path that TrackLog builds from a folder, a device name and a start time, and that a
 * file it cannot open costs one line in the log instead of one for each entry.
 */
#include "characters/tracker/track_log.h"

#include <gmock/gmock.h>

#include "support/engine/log_capture.h"

namespace Kivra::Stage::SDK::Tracker {
namespace {

using namespace std::string_literals;

TEST(TrackLog, WhateverADeviceCallsItselfItsFileLiesInTheFolder) {
    // Months count from 0 and years from 1900, so this is 7 March 2024, 09:05.
    const std::tm start{.tm_min = 5, .tm_hour = 9, .tm_mday = 7, .tm_mon = 2, .tm_year = 124};
    // Dots may stay, as they cannot leave the folder without a slash. The s suffix keeps the zero
    // byte inside the name, which would otherwise end at "a".
    const std::pair<std::string, std::string> cases[] = {{"Left", "Left"},
                                                         {"../../etc/x", ".._.._etc_x"},
                                                         {"/root", "_root"},
                                                         {"a\0b\n\\"s, "a_b__"},
                                                         {std::string(999, 'x'), std::string(200, 'x')}};
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(TrackLog::FileOf("logs", name, start), "logs/" + plain + "_2024-03_07-09-05.txt");
    }
}

TEST(TrackLog, AFileThatCannotBeWrittenIsReportedOnce) {
    const Testing::LogCapture capture;
    {
        // The log ends with this block, so what it reports while closing is also captured.
        TrackLog log;
        for (int i = 0; i < 3; ++i) log.Append("/no/such/folder/a.txt", i, {});
    }
    EXPECT_THAT(capture.Failures(), testing::ElementsAre(testing::HasSubstr("/no/such/folder/a.txt': No such file")));
}

}  // namespace
}  // namespace Kivra::Stage::SDK::Tracker
