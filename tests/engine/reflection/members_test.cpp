/*
 * Describes a small component and checks that its members can be found, read, written and withheld
 * from the network by name. Motor registers them in Describe, Servo inherits that description, and
 * the tests go through the class of a Servo that lives in a scene.
 */
#include "engine/reflection/members.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

enum class Gear { Low, High };

struct MotorSettings {
    float Speed = 1;
    Gear Mode = Gear::Low;
};

class Motor : public Component, public MotorSettings {
public:
    static void Describe(Members& members) {
        // Being inherited, &Motor::Speed has the type float MotorSettings::*, so Field must accept
        // members of a base that is no component.
        members.Field("Speed", &Motor::Speed);
        members.Field("Mode", &Motor::Mode);
        members.Field("Next", &Motor::Next);
        members.Field("File", &Motor::File, Access::LocalWrite);
        members.Field("Key", &Motor::Key, Access::Local);
        // Given a getter only, so it can be read but not set; it is no field and stays out of
        // Fields().
        members.Property("Turns", &Motor::Turns);
        members.Stored(&Motor::_turns);
    }

    int Turns() const { return _turns; }

    Ref<Motor> Next;
    std::filesystem::path File;
    std::optional<std::string> Key;

private:
    int _turns = 3;
};

class Servo : public Motor {};

struct Reflection : testing::Test {
    // For names that exist, as the result is dereferenced; the test of missing names asks the
    // class itself.
    const Member& Find(std::string_view name) { return *servo.Class().Find(name); }

    Scene scene;
    Servo& servo = scene.CreateNode("Node").AddComponent<Servo>();
};

TEST_F(Reflection, ADerivedClassHasItsOwnNameAndItsBasesFieldsInOrder) {
    std::vector<std::string> names;
    for (const Member* field : servo.Class().Fields()) names.push_back(field->Name());
    EXPECT_EQ(servo.ClassName(), "Servo");
    EXPECT_THAT(names, testing::ElementsAre("Speed", "Mode", "Next", "File", "Key"));
    EXPECT_FALSE(servo.Class().Find("speed"));
    EXPECT_FALSE(servo.Class().Find(""));
}

TEST_F(Reflection, MembersAreReadAndWrittenByName) {
    Find("Speed").Set(servo, 2.5f);
    // The zero value tells ParseValue which enumeration the text belongs to.
    Find("Mode").Set(servo, ParseValue(Find("Mode").Zero(), "High").value());
    Find("Next").Set(servo, Ref<Object>(servo));
    EXPECT_EQ(servo.Speed, 2.5f);
    EXPECT_EQ(servo.Next, &servo);
    EXPECT_EQ(ValueToText(Find("Mode").Get(servo)), "High");
    EXPECT_EQ(Find("Turns").Get(servo), Value(3));
    // An unset optional reads as an empty value, but the member still knows its type.
    EXPECT_EQ(Find("Key").Get(servo), Value());
    EXPECT_TRUE(Find("Key").Holds<std::string>());
}

TEST_F(Reflection, AValueOfAnotherTypeIsRefused) {
    // Nothing is converted: 2 is an int, not a float, and the 1 of another enumeration is not a
    // Gear. Next refuses an object that is no Motor.
    const std::pair<const char*, Value> cases[] = {
        {"Speed", 2},
        {"Mode", 1},
        {"Mode", EnumValue{&EnumInfoOf<Access>(), 1}},
        {"Next", Ref<Object>(servo.GetNode())},
        {"File", OpaqueValue{}},
        {"Turns", 4},
    };
    for (const auto& [name, value] : cases) EXPECT_THROW(Find(name).Set(servo, value), std::invalid_argument) << name;
    EXPECT_FALSE(ParseValue(Find("Mode").Zero(), "2"));
    EXPECT_THROW(Find("Speed").Get(servo.GetNode()), std::bad_cast);
}

TEST_F(Reflection, MembersCanBeKeptFromTheNetwork) {
    EXPECT_TRUE(Find("Speed").IsWritableRemotely());
    EXPECT_TRUE(Find("File").IsReadableRemotely());
    EXPECT_FALSE(Find("File").IsWritableRemotely());
    EXPECT_FALSE(Find("Key").IsReadableRemotely());
}

}  // namespace
}  // namespace Kivra::Engine
