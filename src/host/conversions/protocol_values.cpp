#include "host/conversions/protocol_values.h"

#include "engine/core/ref.h"

namespace Kivra::Stage::SDK {
namespace {

/// The accessor of an absent field returns the one default instance of the field's type.
template <class Message>
void RequirePresent(const Message& message) {
    if (&message != &Message::default_instance()) return;
    throw Engine::NullReferenceError("A required " + Message::descriptor()->name() + " is missing.");
}

template <class Message, class Value>
Message WithComponents(const Value& value) {
    Message message;
    message.set_x(value.x);
    message.set_y(value.y);
    if constexpr (Value::length() > 2) message.set_z(value.z);
    if constexpr (Value::length() > 3) message.set_w(value.w);
    return message;
}

}  // namespace

Engine::Vec2 ToStage(const Core::Vector2& v) {
    RequirePresent(v);
    return {v.x(), v.y()};
}

Engine::Vec3 ToStage(const Core::Vector3& v) {
    RequirePresent(v);
    return {v.x(), v.y(), v.z()};
}

Engine::Quat ToStage(const Core::Quaternion& q) {
    RequirePresent(q);
    return Engine::QuatFromXyzw(q.x(), q.y(), q.z(), q.w());
}

Engine::Color ToStage(const Core::Color& c) {
    RequirePresent(c);
    return {c.r(), c.g(), c.b(), c.a()};
}

Core::Vector2 ToCore(const Engine::Vec2& v) { return WithComponents<Core::Vector2>(v); }
Core::Vector3 ToCore(const Engine::Vec3& v) { return WithComponents<Core::Vector3>(v); }
Core::Vector4 ToCore(const Engine::Vec4& v) { return WithComponents<Core::Vector4>(v); }
Core::Quaternion ToCore(const Engine::Quat& q) { return WithComponents<Core::Quaternion>(q); }

Core::Color ToCore(const Engine::Color& c) {
    Core::Color color;
    color.set_r(c.r);
    color.set_g(c.g);
    color.set_b(c.b);
    color.set_a(c.a);
    return color;
}

}  // namespace Kivra::Stage::SDK
