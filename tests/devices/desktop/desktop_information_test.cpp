/*
 * Checks that a machine's identity follows the given name and that the battery level comes from
 * the machine's own supply. The folder of supplies is a parameter, so the test builds one in the
 * manner of Linux, with a subfolder per supply and a text file per property.
 */
#include "devices/desktop/desktop_information.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace Kivra::Devices {
namespace {

namespace fs = std::filesystem;

TEST(DesktopInformation, EachNameHasItsOwnLastingIdentifierAndFolder) {
    const auto first = DescribeThisMachine("first", {});
    const auto second = DescribeThisMachine("second", {});
    // Only the second argument differs here, and the identifier must not depend on it.
    EXPECT_EQ(first.UniqueId, DescribeThisMachine("first", "/data").UniqueId);
    EXPECT_NE(first.UniqueId, second.UniqueId);
    EXPECT_NE(first.PersistentDataPath, second.PersistentDataPath);
}

TEST(DesktopInformation, ReadsTheMachinesBatteryAndNotAMouses) {
    const fs::path supplies = fs::path(testing::TempDir()) / ("supplies-" + std::to_string(getpid()));
    const auto add = [&](const char* name, const char* scope, int capacity) {
        fs::create_directories(supplies / name);
        std::ofstream(supplies / name / "type") << "Battery\n";
        std::ofstream(supplies / name / "scope") << scope << '\n';
        std::ofstream(supplies / name / "capacity") << capacity << '\n';
    };
    add("mouse", "Device", 10);
    // The mouse reports the type Battery too, so only its scope tells it apart; without another
    // supply the level is -1, not 0.1.
    EXPECT_EQ(DesktopInformation({}, supplies).BatteryLevel(), -1);
    add("BAT0", "System", 75);
    EXPECT_EQ(DesktopInformation({}, supplies).BatteryLevel(), 0.75f);
    fs::remove_all(supplies);
}

}  // namespace
}  // namespace Kivra::Devices
