#include "scene_services/stage/adapter/stage_service_adapter.h"

#include <cmath>

#include "host/dispatch/clocks.h"
#include "host/serving/adapter.h"
#include "host/serving/declared_enum.h"
#include "host/serving/grpc_helper.h"
#include "protocol/lumo_services.h"
#include "scene_services/stage/object_id_table.h"

namespace Kivra::Stage::SDK {
namespace {

using Core::Empty;
using namespace GRPC::Lumo;

TransformMessage Sample(const IStageService& stage, const ObjectHandle& obj, TransformTypes type) {
    TransformMessage sample;
    sample.set_value(ConvertToByteString(stage.GetTransform(obj, type)));
    return sample;
}

class StageServiceAdapter final : public Adapter<GRPC::Lumo::StageService> {
public:
    explicit StageServiceAdapter(Engine::Ref<IStageService> stage)
        : Adapter("StageServiceAdapter"), _stage(std::move(stage)) {}

private:
    // The clock. Answered on the server's thread, so that the wait for a frame does not blur a time measurement.

    UnaryCall GetPyTime(CallContext* call, const Empty*, Core::Float64Message* reply) override {
        reply->set_value(PyTime::Time());
        return Answer(call, CompletedTask());
    }

    UnaryCall GetPyTimeOffset(CallContext* call, const Empty*, Core::Float64Message* reply) override {
        reply->set_value(PyTime::Offset());
        return Answer(call, CompletedTask());
    }

    UnaryCall SetPyTimeOffset(CallContext* call, const Core::Float64Message* request, Empty*) override {
        if (std::isfinite(request->value())) {
            PyTime::SetOffset(request->value());
        } else {
            StageThread::Log().Error("Cannot set the clock's offset: the value is not finite.");
        }
        return Answer(call, CompletedTask());
    }

    // Making, finding and destroying

    UnaryCall Instantiate(CallContext* call, const InstantiateRequest* request, ObjectIdMessage* reply) override {
        return AnswerObject(call, *request, reply, [=, this] {
            return _stage->Instantiate(request->name(), request->position(), request->rotation(), request->scale(),
                                       request->color(), GetParent(request->parentid()));
        });
    }

    UnaryCall CreatePrimitive(CallContext* call, const CreatePrimitiveRequest* request,
                              ObjectIdMessage* reply) override {
        return Set(call, *request, [=, this] {
            RequireDeclared<PrimitiveType>(request->pritmivetype(), "pritmiveType");
            return StageThread::Invoke([=, this] {
                const InstantiateRequest& instance = request->instance();
                reply->set_id(_ids.AssignId(_stage->CreatePrimitive(
                    request->pritmivetype(), instance.name(), instance.position(), instance.rotation(),
                    instance.scale(), instance.color(), GetParent(instance.parentid()))));
            });
        });
    }

    UnaryCall NewSceneNode(CallContext* call, const NameRequest* request, ObjectIdMessage* reply) override {
        return AnswerObject(call, *request, reply, [=, this] { return _stage->NewSceneNode(request->name()); });
    }

    UnaryCall FindSceneNode(CallContext* call, const NameRequest* request, ObjectIdMessage* reply) override {
        return AnswerObject(call, *request, reply, [=, this] { return _stage->FindSceneNode(request->name()); });
    }

    UnaryCall FindAnchorSceneNode(CallContext* call, const Core::AnchorRequest* request,
                                  ObjectIdMessage* reply) override {
        return AnswerObject(call, *request, reply,
                            [=, this] { return _stage->FindAnchorSceneNode(request->anchorid()); });
    }

    UnaryCall GetMainCamera(CallContext* call, const Empty* request, ObjectIdMessage* reply) override {
        return AnswerObject(call, *request, reply, [this] { return _stage->MainCamera(); });
    }

    UnaryCall Destroy(CallContext* call, const ObjectIdMessage* request, Empty*) override {
        return Set(call, *request, [=, this] {
            const ObjectHandle obj = _ids.GetObjectById(request->id());
            _ids.RemoveObject(obj);
            return StageThread::Invoke([this, obj] { _stage->Destroy(obj); });
        });
    }

    UnaryCall ClearInstances(CallContext* call, const Empty* request, Empty*) override {
        return Invoke(call, *request, [this] { _stage->ClearInstances(); });
    }

    // Hierarchy, names and activity

    UnaryCall SetParent(CallContext* call, const SetParentRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(
            call, *request, request->id(),
            [this, parent = _ids.GetObjectById(request->parentid())](const ObjectHandle& child) {
                if (EnsureAlive(parent)) _stage->SetParent(child, parent);
            });
    }

    UnaryCall GetName(CallContext* call, const ObjectIdMessage* request, NameRequest* reply) override {
        return Invoke(call, *request, [=, this, obj = _ids.GetObjectById(request->id())] {
            reply->set_name(_stage->GetName(Require(obj)));
        });
    }

    UnaryCall SetName(CallContext* call, const SetNameRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->id(),
                                       [=, this](const ObjectHandle& obj) { _stage->SetName(obj, request->name()); });
    }

    UnaryCall GetActive(CallContext* call, const ObjectIdMessage* request, ActiveMessage* reply) override {
        return StageThreadEnsureInvoke(call, *request, request->id(), [=, this](const ObjectHandle& obj) {
            reply->set_isactive(_stage->GetActive(obj));
        });
    }

    UnaryCall SetActive(CallContext* call, const ActiveMessage* request, ActiveMessage* reply) override {
        return StageThreadEnsureInvoke(call, *request, request->id(), [=, this](const ObjectHandle& obj) {
            reply->set_isactive(_stage->SetActive(obj, request->isactive()));
        });
    }

    // Transforms

    UnaryCall GetTransform(CallContext* call, const GetTransformRequest* request, TransformMessage* reply) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            *reply = Sample(*_stage, obj, request->type());
        });
    }

    UnaryCall SetTransform(CallContext* call, const SetTransformRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            _stage->SetTranform(obj, request->type(), ConvertToArray<float>(request->value()));
        });
    }

    StreamCall<TransformMessage> StreamTransform(CallContext*, const GetTransformRequest* request) override {
        Log(*request);
        const ObjectHandle obj = _ids.GetObjectById(request->scenenodeid());
        return StreamSamples<TransformMessage>(
            [stage = _stage, obj, type = request->type()] { return Sample(*stage, obj, type); },
            [](const StreamEnd& end) {
                const std::string reason = end.Failure ? MessageOf(end.Failure) : "The caller has gone.";
                StageThread::Log().Error("Failed in Stream Transform. Error: " + reason);
                return grpc::Status::OK;
            });
    }

    UnaryCall SetCameraProject(CallContext* call, const TransformMessage* request, Empty*) override {
        return Invoke(call, *request, [=, this] { _stage->SetCameraProject(ConvertToArray<float>(request->value())); });
    }

    // Components and their members

    UnaryCall GetComponent(CallContext* call, const ComponentRequest* request, ObjectIdMessage* reply) override {
        reply->set_id(ObjectIdTable::kNoObject);
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            reply->set_id(_ids.AssignId(_stage->GetComponent(obj, request->componenttype())));
        });
    }

    UnaryCall GetComponentField(CallContext* call, const ComponentFieldMessage* request,
                                ComponentFieldMessage* reply) override {
        return StageThreadEnsureInvoke(call, *request, request->componentid(), [=](const ObjectHandle& obj) {
            reply->set_value(ConvertToByteString(GrpcHelper::GetFieldValue(obj.Get(), request->fieldname())));
        });
    }

    UnaryCall SetComponentField(CallContext* call, const ComponentFieldMessage* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->componentid(), [=](const ObjectHandle& obj) {
            GrpcHelper::SetFieldValue(obj.Get(), request->fieldname(), request->value());
        });
    }

    // Renderers and materials

    UnaryCall SetRendererEnabled(CallContext* call, const SetRendererEnabledRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            _stage->SetRendererEnable(obj, request->enabled());
        });
    }

    UnaryCall SetMaterialTexture(CallContext* call, const SetMaterialTextureRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            _stage->SetMaterialTexture(obj, request->texturename(), request->jpg(), request->shared(),
                                       request->destroycurrenttexture());
        });
    }

    UnaryCall SetMaterialInt32(CallContext* call, const SetMaterialInt32Request* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            _stage->SetMaterialField(obj, request->name(), request->value(), request->shared());
        });
    }

    UnaryCall SetMaterialFloat(CallContext* call, const SetMaterialFloatRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            _stage->SetMaterialField(obj, request->name(), request->value(), request->shared());
        });
    }

    UnaryCall SetMaterialColor(CallContext* call, const SetMaterialColorRequest* request, Empty*) override {
        return StageThreadEnsureInvoke(call, *request, request->scenenodeid(), [=, this](const ObjectHandle& obj) {
            _stage->SetMaterialColor(obj, request->name(), request->color(), request->shared());
        });
    }

    UnaryCall GetMaterialColor(CallContext* call, const GetMaterialColorRequest* request, Core::Color* reply) override {
        return Invoke(call, *request, [=, this, obj = _ids.GetObjectById(request->scenenodeid())] {
            *reply = _stage->GetMaterialColor(Require(obj), request->name(), request->shared());
        });
    }

    // The ways to the scene

    /// Answers the id of what `find` returns on the main thread.
    template <class F>
    UnaryCall AnswerObject(CallContext* call, const Message& request, ObjectIdMessage* reply, F find,
                           std::string_view caller = __builtin_FUNCTION()) {
        return Invoke(
            call, request, [=, this] { reply->set_id(_ids.AssignId(find())); }, caller);
    }

    /// Runs `work` on the main thread with the object that the id names as the call arrives. When that has been
    /// destroyed by then, the reply stays as it is.
    UnaryCall StageThreadEnsureInvoke(CallContext* call, const Message& request, std::int64_t id,
                                      std::function<void(const ObjectHandle&)> work,
                                      std::string_view caller = __builtin_FUNCTION()) {
        auto ifAlive = [this, obj = _ids.GetObjectById(id), work = std::move(work)] {
            if (EnsureAlive(obj)) work(obj);
        };
        return Invoke(call, request, std::move(ifAlive), caller);
    }

    /// Frees the id of an object that has been destroyed. Throws for the empty handle of an unknown id.
    bool EnsureAlive(const ObjectHandle& obj) {
        if (!_stage->IsDestroyed(obj)) return true;
        _ids.RemoveObject(obj);
        return false;
    }

    /// For a reply that has no way to say that there is no value.
    const ObjectHandle& Require(const ObjectHandle& obj) {
        if (!EnsureAlive(obj)) Engine::ThrowNullReference(true);
        return obj;
    }

    /// An id that is unknown, or whose object is gone, means no parent. A request that leaves it out means object 0.
    ObjectHandle GetParent(std::int64_t id) {
        const ObjectHandle parent = _ids.GetObjectById(id);
        return parent.IsSet() && EnsureAlive(parent) ? parent : nullptr;
    }

    Engine::Ref<IStageService> _stage;
    ObjectIdTable _ids;
};

}  // namespace

std::unique_ptr<IAdapter> MakeStageServiceAdapter(Engine::Ref<IStageService> stageService) {
    return std::make_unique<StageServiceAdapter>(std::move(stageService));
}

}  // namespace Kivra::Stage::SDK
