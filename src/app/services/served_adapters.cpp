#include "app/services/served_adapters.h"

#include "host/serving/adapter.h"
#include "protocol/lumo_services.h"

namespace Kivra::App {

using namespace Stage::SDK;

Adapters MakeServedAdapters() {
    Adapters adapters;
    // The game.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::GameService>>("GameServiceAdapter"));
    // Anchors and guardians.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::AnchorService>>("AnchorServiceAdapter"));
    // Scene objects.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::StageService>>("StageServiceAdapter"));
    // The camera and its recorder.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::CameraService>>("CameraServiceAdapter"));
    // Debug drawing.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::DrawService>>("DrawServiceAdapter"));
    // Rendered views.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::RenderService>>("RenderServiceAdapter"));
    // The wearer's hands.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::HandSkeletonService>>("HandSkeletonServiceAdapter"));
    // The settings of all the above, and of the skeleton consumer.
    adapters.push_back(std::make_unique<Adapter<GRPC::Lumo::DebugService>>("DebugServiceAdapter"));
    return adapters;
}

}  // namespace Kivra::App
