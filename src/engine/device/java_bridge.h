#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kivra::Engine {

class IJavaObject;

/// An argument or a result of a Java method. std::monostate is null, and the result of a void method.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, std::vector<bool>,
                 std::vector<std::uint8_t>, std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<float>,
                 std::vector<std::string>, std::shared_ptr<IJavaObject>>;

/// An object that crosses the bridge: one of the runtime's, or one of ours that stands for a Java interface.
class IJavaObject {
public:
    virtual ~IJavaObject() = default;

    /// May be called on any thread. Throws for a method that the object lacks.
    virtual JavaValue Call(std::string_view method, std::span<const JavaValue> arguments) = 0;
};

/// The Java runtime of an Android device; other machines have none installed (see devices.h). Safe from any thread.
class IJavaBridge {
public:
    virtual ~IJavaBridge() = default;

    /// A thread must be attached before it calls a method. Attaching it again does nothing.
    virtual void AttachCurrentThread() = 0;
    virtual std::shared_ptr<IJavaObject> CurrentActivity() = 0;

    /// Throws when there is no such method for these arguments, and when the method throws.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> arguments) = 0;
};

}  // namespace Kivra::Engine
