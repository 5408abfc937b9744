#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/class_of.h"
#include "engine/reflection/ref_map.h"
#include "engine/reflection/value.h"

namespace Kivra::Engine {

/// Who may reach a member by name.
enum class Access {
    Public,
    /// Not writable from the network. For a member that decides, say, where files are read or written.
    LocalWrite,
    /// Neither readable nor writable from the network. For secrets.
    Local,
    /// Not reached by name at all; listed only so that copies keep it.
    Stored,
};

/// One row of a class's table. The object handed to it must be of that class.
class Member {
public:
    virtual ~Member() = default;

    const std::string& Name() const { return _name; }

    /// A field is a plain setting; the debug fields, the mirror and the editors list only those. Anything else is a
    /// property, behind a getter and perhaps a setter.
    bool IsField() const { return _isField; }
    /// False for a property without a setter.
    virtual bool IsWritable() const = 0;
    bool IsReadableRemotely() const { return _access == Access::Public || _access == Access::LocalWrite; }
    bool IsWritableRemotely() const { return _access == Access::Public; }

    /// The zero of the member's type, which tells the type without an object.
    const Value& Zero() const { return _zero; }
    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(_zero);
    }

    virtual Value Get(const Reflectable& object) const = 0;

    /// Throws std::invalid_argument for a value of another type, and for a member that cannot be written. A handle
    /// member takes an object of its class, or none.
    virtual void Set(Reflectable& object, const Value& value) const = 0;

    /// Gives `copy` the value that `source` has, with its handles remapped. Nothing for a read-only member.
    virtual void Copy(const Reflectable& source, Reflectable& copy, const RefMap& map) const = 0;

    /// True for a handle member that could point at `target`.
    virtual bool CanReferTo(const Object& target) const = 0;

protected:
    Member(std::string_view name, bool isField, Access access, Value zero);

    [[noreturn]] void Refuse(std::string_view reason) const;

private:
    friend class ClassInfo;

    std::string _name;
    bool _isField;
    Access _access;
    Value _zero;
};

/// The name and the members of a class. Lives as long as the process and never changes, so any thread may read it.
class ClassInfo {
public:
    ClassInfo(std::string name, std::vector<std::unique_ptr<Member>> members);

    /// Without namespace.
    const std::string& Name() const { return _name; }

    /// The fields that can be reached by name, in the order listed.
    std::span<const Member* const> Fields() const { return _fields; }

    /// By exact name, or null. A property wins over a field of the same name.
    const Member* Find(std::string_view name) const;

    /// Copies every writable member, the stored ones included, in the order listed.
    void Copy(const Reflectable& source, Reflectable& copy, const RefMap& map) const;

private:
    std::string _name;
    std::vector<std::unique_ptr<Member>> _members;
    std::vector<const Member*> _fields;
};

}  // namespace Kivra::Engine
