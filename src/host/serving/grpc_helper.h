#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/reflection/class_info.h"
#include "host/values/raw_value.h"

/// Members by name for remote callers. Only what the class's table offers to the network is reached. Call these on the
/// thread that owns the object.
namespace Kivra::Stage::SDK::GrpcHelper {
namespace Detail {

Engine::Value GetFieldValue(const Engine::Reflectable* item, const std::type_info& type, std::string_view fieldName);
void SetFieldValue(Engine::Reflectable* item, const std::type_info& type, std::string_view fieldName, ByteSpan bytes);

}  // namespace Detail

/// By exact name; a property wins over a field. Throws an RpcException with NOT_FOUND.
const Engine::Member& FindGetSet(const Engine::Reflectable& item, std::string_view fieldName);

/// The member's value, which is never a missing one. Every failure, a null `item` included, is thrown as an
/// RpcException with FAILED_PRECONDITION.
template <class T>
Engine::Value GetFieldValue(const T* item, std::string_view fieldName) {
    return Detail::GetFieldValue(item, typeid(T), fieldName);
}

/// Decodes `bytes` as the member's type and writes it. Fails in the same way.
template <class T>
void SetFieldValue(T* item, std::string_view fieldName, ByteSpan bytes) {
    Detail::SetFieldValue(item, typeid(T), fieldName, bytes);
}

}  // namespace Kivra::Stage::SDK::GrpcHelper
