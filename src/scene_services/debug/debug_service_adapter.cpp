/*
 * Answers the debug calls of controllers, with values turned into text on the way out and parsed
 * on the way in. GetAllFields fills the reply from DebugServiceImpl. SetField first checks the
 * type number, then parses the text and hands the result to DebugServiceImpl. Both reach the
 * fields through StageThread::Invoke, because DebugServiceImpl belongs to the main thread.
 */
#include "scene_services/debug/debug_service_adapter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"
#include "host/serving/adapter.h"
#include "host/serving/declared_enum.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

using ::Kivra::Utilities::DataTransferObjects::FieldMetadata;
using ::Kivra::Utilities::DataTransferObjects::FieldType;
namespace Lumo = GRPC::Lumo;

/// Commas may group the digits before the point.
std::string WithoutThousandsSeparators(std::string text) {
    // Without a point or exponent the search answers npos, which min cuts to the end of the text.
    // "1,234.5" becomes "1234.5", and "1,5" becomes "15". Commas behind the point stay for the
    // parser to judge.
    const auto point = text.begin() + std::min(text.find_first_of(".eE"), text.size());
    text.erase(std::remove(text.begin(), point, ','), point);
    return text;
}

std::optional<Engine::Value> Parse(FieldType type, const std::string& text) {
    switch (type) {
        case FieldType::Boolean:
            return Engine::ParseBool(text);
        case FieldType::Float:
            return Engine::ParseFloat(WithoutThousandsSeparators(text));
        case FieldType::Int:
            // Commas are not taken out here, unlike for a float.
            return Engine::ParseInt(text);
        case FieldType::String:
            return text;
    }
    // Reached by a type number outside the four cases.
    return std::nullopt;
}

FieldMetadata ToMetadata(const Lumo::FieldInfo& info) {
    // The cast relies on FieldType having the numbers of the wire.
    const auto type = static_cast<FieldType>(info.type());
    std::optional<Engine::Value> value = Parse(type, info.value());
    if (!value) throw std::invalid_argument("The text is not a value of type " + Engine::EnumName(type) + ".");
    return {info.category(), info.name(), std::move(*value), type};
}

class DebugServiceAdapter final : public Adapter<Lumo::DebugService> {
public:
    explicit DebugServiceAdapter(DebugServiceImpl fields)
        : Adapter("DebugServiceAdapter"), _fields(std::move(fields)) {}

private:
    UnaryCall GetAllFields(CallContext* call, const Core::Empty*, Lumo::FieldInfos* reply) override {
        // Holds the bare reply pointer, so the reply has to live until the stage thread has run
        // this.
        const auto list = [=, this] {
            for (const FieldMetadata& field : _fields.GetAllFields()) {
                Lumo::FieldInfo& info = *reply->add_fields();
                info.set_category(field.Category);
                info.set_name(field.Name);
                info.set_type(static_cast<Lumo::FieldTypeEnum>(field.Type));
                info.set_value(Engine::ValueToText(field.Value));
            }
        };
        return Answer(call, StageThread::Invoke(list));
    }

    UnaryCall SetField(CallContext* call, const Lumo::FieldInfo* request, Core::Empty*) override {
        return Answer(call, RunNow([=, this] {
                          // Checked before the stage thread is asked for anything, and before
                          // ToMetadata casts the number.
                          RequireDeclared<Lumo::FieldTypeEnum>(request->type(), "Type");
                          return StageThread::Invoke([=, this] { _fields.SetField(ToMetadata(*request)); });
                      }));
    }

    /// Controllers know this call as one that fails with UNKNOWN, and read the listing instead.
    UnaryCall GetField(CallContext* call, const Lumo::FieldInfo*, Lumo::FieldInfo*) override {
        return Answer(call, RunNow([] { throw std::logic_error("GetField is not implemented; use GetAllFields."); }));
    }

    // The adapter's own copy of the category list, used only on the stage thread.
    DebugServiceImpl _fields;
};

}  // namespace

std::unique_ptr<IAdapter> MakeDebugServiceAdapter(DebugServiceImpl fields) {
    return std::make_unique<DebugServiceAdapter>(std::move(fields));
}

}  // namespace Kivra::Stage::SDK
