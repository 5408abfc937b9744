#include "host/serving/grpc_helper.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "host/serving/rpc_exception.h"

namespace Kivra::Stage::SDK::GrpcHelper {
namespace {

using grpc::StatusCode;

template <class Access>
auto Guarded(const Engine::Reflectable* item, const std::type_info& type, Access access) {
    try {
        if (!item) throw RpcException(StatusCode::UNIMPLEMENTED, Engine::ShortTypeName(type) + " is null");
        return access();
    } catch (...) {
        throw RpcException(StatusCode::FAILED_PRECONDITION,
                           "Exception thrown: " + Engine::MessageOf(std::current_exception()));
    }
}

}  // namespace

const Engine::Member& FindGetSet(const Engine::Reflectable& item, std::string_view fieldName) {
    const Engine::Member* member = item.Class().Find(fieldName);
    if (member && member->IsReadableRemotely()) return *member;
    throw RpcException(StatusCode::NOT_FOUND, fmt::format("Could not find feild name: {}", fieldName));
}

Engine::Value Detail::GetFieldValue(const Engine::Reflectable* item, const std::type_info& type,
                                    std::string_view fieldName) {
    return Guarded(item, type, [&] {
        Engine::Value value = FindGetSet(*item, fieldName).Get(*item);
        if (!IsMissing(value)) return value;
        throw RpcException(StatusCode::OUT_OF_RANGE, fmt::format("Field {} return a null reference", fieldName));
    });
}

void Detail::SetFieldValue(Engine::Reflectable* item, const std::type_info& type, std::string_view fieldName,
                           ByteSpan bytes) {
    Guarded(item, type, [&] {
        const Engine::Member& member = FindGetSet(*item, fieldName);
        if (!member.IsWritableRemotely())
            throw std::invalid_argument(fmt::format("{} cannot be set from the network.", fieldName));
        Engine::Value value = ConvertToType(bytes, member.Zero());
        // Taken as it is, a number that names nothing would fail later, frame after frame, wherever it picks an entry.
        if (const auto* choice = std::get_if<Engine::EnumValue>(&value);
            choice && !choice->Type->Allows(choice->Number))
            throw std::invalid_argument(
                fmt::format("{} {} is not a value of {}.", fieldName, choice->Number, choice->Type->Name));
        member.Set(*item, value);
    });
}

}  // namespace Kivra::Stage::SDK::GrpcHelper
