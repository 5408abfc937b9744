#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflection/class_info.h"

namespace Kivra::Engine {
namespace Detail {

template <class T, class Variant>
constexpr bool kIsAlternative = false;
template <class T, class... Types>
constexpr bool kIsAlternative<T, std::variant<Types...>> = (std::is_same_v<T, Types> || ...);

/// Moves a member's type in and out of a Value. Unbox answers nothing for a value of another type.
template <class T>
struct Boxing {
    static Value Zero() {
        if constexpr (std::is_enum_v<T> || kIsAlternative<T, Value>) return Box(T{});
        return OpaqueValue{};
    }

    static Value Box([[maybe_unused]] const T& value) {
        if constexpr (std::is_enum_v<T>) return EnumValue{&EnumInfoOf<T>(), static_cast<std::int32_t>(value)};
        if constexpr (kIsAlternative<T, Value>) return Value(std::in_place_type<T>, value);
        return OpaqueValue{};
    }

    static std::optional<T> Unbox([[maybe_unused]] const Value& value) {
        if constexpr (std::is_enum_v<T>) {
            const auto* choice = std::get_if<EnumValue>(&value);
            if (choice && choice->Type == &EnumInfoOf<T>()) return static_cast<T>(choice->Number);
        } else if constexpr (kIsAlternative<T, Value>) {
            if (const auto* held = std::get_if<T>(&value)) return *held;
        }
        return std::nullopt;
    }
};

template <class T>
struct Boxing<std::optional<T>> {
    static Value Zero() { return Boxing<T>::Zero(); }
    static Value Box(const std::optional<T>& value) { return value ? Boxing<T>::Box(*value) : Value(); }
    static std::optional<T> Unbox(const Value& value) { return Boxing<T>::Unbox(value); }
};

template <class T>
struct Boxing<Ref<T>> {
    static Value Zero() { return Ref<Object>(); }
    static Value Box(const Ref<T>& ref) { return ref.template As<Object>(); }
    static bool CanReferTo(const Object& target) { return dynamic_cast<const T*>(&target) != nullptr; }

    static std::optional<Ref<T>> Unbox(const Value& value) {
        const auto* ref = std::get_if<Ref<Object>>(&value);
        if (!ref || (*ref && !CanReferTo(**ref))) return std::nullopt;
        return ref->As<T>();
    }
};

/// `Getter` and `Setter` are invocable on an `Owner`; a field is its own getter and setter. No setter is nullptr_t.
template <class Owner, class Getter, class Setter>
class TypedMember final : public Member {
    using T = std::remove_cvref_t<std::invoke_result_t<Getter, const Owner&>>;
    static constexpr bool kIsField = std::is_member_object_pointer_v<Setter>;
    static constexpr bool kIsWritable = !std::is_null_pointer_v<Setter>;

public:
    TypedMember(std::string_view name, Getter getter, Setter setter, Access access)
        : Member(name, kIsField, access, Boxing<T>::Zero()), _getter(std::move(getter)), _setter(std::move(setter)) {}

    bool IsWritable() const override { return kIsWritable; }

    Value Get(const Reflectable& object) const override { return Boxing<T>::Box(Read(object)); }

    void Set([[maybe_unused]] Reflectable& object, [[maybe_unused]] const Value& value) const override {
        if constexpr (kIsWritable) {
            auto unboxed = Boxing<T>::Unbox(value);
            if (!unboxed) Refuse("the value is of another type");
            Write(object, std::move(*unboxed));
        } else {
            Refuse("it is read-only");
        }
    }

    void Copy([[maybe_unused]] const Reflectable& source, [[maybe_unused]] Reflectable& copy,
              [[maybe_unused]] const RefMap& map) const override {
        if constexpr (kIsWritable) {
            T value = Read(source);
            map.Apply(value);
            Write(copy, std::move(value));
        }
    }

    bool CanReferTo([[maybe_unused]] const Object& target) const override {
        if constexpr (requires { Boxing<T>::CanReferTo(target); }) return Boxing<T>::CanReferTo(target);
        return false;
    }

private:
    decltype(auto) Read(const Reflectable& object) const {
        return std::invoke(_getter, dynamic_cast<const Owner&>(object));
    }

    void Write(Reflectable& object, T value) const {
        auto& owner = dynamic_cast<Owner&>(object);
        if constexpr (kIsField) {
            owner.*_setter = std::move(value);
        } else {
            std::invoke(_setter, owner, std::move(value));
        }
    }

    Getter _getter;
    Setter _setter;
};

}  // namespace Detail

/// Where a class lists its members, once and in declaration order:
///
///     void Spinner::Describe(Members& members) {
///         members.Field("Speed", &Spinner::Speed);
///         members.Field("Target", &Spinner::Target);
///         members.Field("LogFile", &Spinner::LogFile, Access::LocalWrite);
///         members.Property("Angle", &Spinner::Angle, &Spinner::SetAngle);
///         members.Stored(&Spinner::_mesh);
///         Rotor::Describe(members);  // Only for a base that has members of its own.
///     }
///
/// That one table serves access by name, the editors, and copies: a copy of a component is a new one that has been
/// given every listed member, and nothing else. A member may be of any copyable type. Those that a Value cannot hold
/// are copied but read as an OpaqueValue.
class Members {
public:
    explicit Members(std::vector<std::unique_ptr<Member>>& rows) : _rows(rows) {}

    template <class Owner, class T>
    void Field(std::string_view name, T Owner::*field, Access access = Access::Public) {
        Add<Owner>(name, field, field, access);
    }

    /// A data member that copies keep, and that nothing reaches by name.
    template <class Owner, class T>
    void Stored(T Owner::*field) {
        Field("", field, Access::Stored);
    }

    /// From member functions. Without a setter the property is read-only.
    template <class Owner, class Getter, class Setter = std::nullptr_t>
    void Property(std::string_view name, Getter Owner::*getter, Setter setter = nullptr,
                  Access access = Access::Public) {
        Add<Owner>(name, getter, setter, access);
    }

    /// From callables that take the owner first; for properties that are rows of a table rather than functions.
    template <class Owner, class Getter, class Setter = std::nullptr_t>
    void Add(std::string_view name, Getter getter, Setter setter = nullptr, Access access = Access::Public) {
        using Row = Detail::TypedMember<Owner, Getter, Setter>;
        _rows.emplace_back(new Row(name, std::move(getter), std::move(setter), access));
    }

private:
    std::vector<std::unique_ptr<Member>>& _rows;
};

}  // namespace Kivra::Engine
