// The least server that lets a client in another language try the wire: it keeps one anchor's bytes and
// prints the anchors that it is asked to create. Usage: sample_server ADDRESS:PORT

#include <grpcpp/grpcpp.h>

#include <csignal>
#include <iostream>
#include <mutex>
#include <vector>

#include "protocol/json.h"
#include "protocol/lumo_services.h"

namespace Kivra {
namespace {

class SampleAnchors final : public GRPC::Lumo::AnchorService::Service {
    grpc::Status CreateAnchor(grpc::ServerContext*, const GRPC::Lumo::CreateAnchorRequest* request,
                              Core::Empty*) override {
        std::cout << "CreateAnchor " << ToJson(*request) << std::endl;
        return grpc::Status::OK;
    }

    grpc::Status UploadAnchor(grpc::ServerContext*, grpc::ServerReader<Core::AnchorBytes>* reader,
                              Core::Empty*) override {
        const std::scoped_lock lock(_mutex);
        for (Core::AnchorBytes chunk; reader->Read(&chunk);) _chunks.push_back(chunk);
        return grpc::Status::OK;
    }

    grpc::Status DownloadAnchor(grpc::ServerContext*, const Core::AnchorRequest*,
                                grpc::ServerWriter<Core::AnchorBytes>* writer) override {
        const std::scoped_lock lock(_mutex);
        for (const auto& chunk : _chunks) writer->Write(chunk);
        return grpc::Status::OK;
    }

    std::mutex _mutex;
    std::vector<Core::AnchorBytes> _chunks;
};

}  // namespace
}  // namespace Kivra

int main(int argc, char** argv) {
    if (argc != 2) return 2;

    // Blocked before gRPC starts its threads, so that only sigwait sees the signal.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    Kivra::SampleAnchors anchors;
    const auto server = grpc::ServerBuilder()
                            .AddListeningPort(argv[1], grpc::InsecureServerCredentials())
                            .RegisterService(&anchors)
                            .BuildAndStart();
    if (!server) return 1;
    std::cout << "Listening" << std::endl;

    int received = 0;
    return sigwait(&stop, &received);
}
