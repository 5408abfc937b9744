/*
 * Turns each drawing request into one call on the draw service. The methods share a pattern: they
 * give Invoke the context, the request and a lambda, which reads the message, converts colours and
 * vectors with ToStage and passes them on. Conversion takes place while the arguments are built,
 * so a refused value means that the service is not called and nothing is drawn. The replies are
 * empty messages and are left untouched.
 */
#include "scene_services/draw/adapter/draw_service_adapter.h"

#include <utility>

#include "host/conversions/protocol_values.h"
#include "host/serving/adapter.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK {
namespace {

namespace Lumo = GRPC::Lumo;

/// ToStage refuses a value that the request leaves out. That covers absent settings too, since they have no colour.
class DrawServiceAdapter final : public Adapter<Lumo::DrawService> {
public:
    explicit DrawServiceAdapter(Engine::Ref<IDrawService> service)
        : Adapter("DrawServiceAdapter"), _service(std::move(service)) {}

    UnaryCall Line2D(CallContext* context, const Lumo::DrawLine2DRequest* request, Core::Empty*) override {
        // The lambda copies the pointer and not the message, so the request has to live until the
        // lambda has run.
        return Invoke(context, *request, [=, this] {
            // If the settings are absent, protobuf answers its default instance. The reference is
            // therefore valid, and it is the missing colour that gets the request refused.
            const Lumo::DrawRequest& settings = request->settings();
            _service->DrawLine2D(settings.text(), ToStage(settings.color()), settings.linewidth(),
                                 ToStage(request->from()), ToStage(request->to()));
        });
    }

    UnaryCall Line3D(CallContext* context, const Lumo::DrawLine3DRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] {
            // The steps are those of Line2D; the types of from and to pick the ToStage conversion.
            const Lumo::DrawRequest& settings = request->settings();
            _service->DrawLine3D(settings.text(), ToStage(settings.color()), settings.linewidth(),
                                 ToStage(request->from()), ToStage(request->to()));
        });
    }

    UnaryCall Rect(CallContext* context, const Lumo::DrawRectRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] {
            const Lumo::DrawRequest& settings = request->settings();
            // The fill colour goes through ToStage as well, so a request that has only an outline
            // colour is refused.
            _service->DrawRect(settings.text(), ToStage(settings.color()), ToStage(settings.fillcolor()),
                               settings.linewidth(), ToStage(request->center()), ToStage(request->size()));
        });
    }

    UnaryCall Cube(CallContext* context, const Lumo::DrawCubeRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] {
            const Lumo::DrawRequest& settings = request->settings();
            // Needs both colours, like Rect.
            _service->DrawCube(settings.text(), ToStage(settings.color()), ToStage(settings.fillcolor()),
                               settings.linewidth(), ToStage(request->center()), ToStage(request->size()));
        });
    }

    UnaryCall Circle(CallContext* context, const Lumo::DrawCircleRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] {
            const Lumo::DrawRequest& settings = request->settings();
            // Radius, segments and line width are plain numbers that skip ToStage. They reach the
            // service as sent, and a limit on them would have to be set elsewhere.
            _service->DrawCircle(settings.text(), ToStage(settings.color()), ToStage(settings.fillcolor()),
                                 settings.linewidth(), ToStage(request->center()), request->radius(),
                                 request->segments());
        });
    }

    UnaryCall Sphere(CallContext* context, const Lumo::DrawSphereRequest* request, Core::Empty*) override {
        return Invoke(context, *request, [=, this] {
            const Lumo::DrawRequest& settings = request->settings();
            // A sphere takes neither fill colour nor line width. If the settings have them they
            // are ignored, and a missing fill colour is no reason to refuse.
            _service->DrawSphere(settings.text(), ToStage(settings.color()), ToStage(request->center()),
                                 request->radius());
        });
    }

    UnaryCall Clear(CallContext* context, const Core::Empty* request, Core::Empty*) override {
        // There is nothing to read from the request, so the lambda needs only the service.
        return Invoke(context, *request, [this] { _service->Clear(); });
    }

private:
    // Set once by the constructor and shared by the calls.
    const Engine::Ref<IDrawService> _service;
};

}  // namespace

std::unique_ptr<IAdapter> MakeDrawServiceAdapter(Engine::Ref<IDrawService> service) {
    return std::make_unique<DrawServiceAdapter>(std::move(service));
}

}  // namespace Kivra::Stage::SDK
