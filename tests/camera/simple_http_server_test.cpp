/*
 * Serves a file from a scene component and fetches it with curl, so that the checks pass through
 * real sockets. Fetch leaves the body and the status in the rig's folder and hands back the status
 * line.
 */
#include "camera/web/simple_http_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "camera/camera_rig.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK::WebServers {
namespace {

class FileServer : public Testing::CameraRig {
protected:
    /// The status and the content type; the body is left in the file "body".
    std::string Fetch(const std::string& host) {
        // The --path-as-is option stops curl from folding away the "..", so the server is sent the
        // path as written.
        const std::string command = "cd " + Folder.string() + " && curl --silent --noproxy '*' --path-as-is -o body " +
                                    "-w '%{http_code} %{content_type}' http://" + host + ":8080/../etc/passwd > status";
        // curl exits with zero on a 404 too, as --fail is not given; a refused connection is what
        // makes it "unreachable".
        return std::system(command.c_str()) == 0 ? Contents(Folder / "status") : "unreachable";
    }
};

TEST_F(FileServer, SendsItsOneFileWhateverIsAskedForUntilTheQuit) {
    Engine::Scene scene;
    auto& component = scene.CreateNode("Server").AddComponent<SimpleHTTPServerComponent>();
    component.FilePath = Folder / "take.mp4";
    component.LanAddress = "127.0.0.2";
    scene.Step();
    EXPECT_EQ(Fetch("127.0.0.1"), "404 ");

    for (const std::size_t size : {0, 524288, 1'200'000}) {
        const std::string video(size, 'v');
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is fetched.
        std::ofstream(component.FilePath) << video;
        EXPECT_EQ(Fetch("127.0.0.2"), "200 video/mp4");
        // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of text.
        EXPECT_TRUE(Contents(Folder / "body") == video) << size;
    }
    // The port is already taken, which is logged and not thrown.
    const SimpleHTTPServer rival(component.FilePath, "127.0.0.1");
    EXPECT_EQ(Lines.Count("cannot listen"), 1);

    component.StopServer();
    EXPECT_TRUE(scene.IsQuitRequested());
    scene.NotifyQuit();
    EXPECT_EQ(Fetch("127.0.0.1"), "unreachable");
}

}  // namespace
}  // namespace Kivra::Stage::SDK::WebServers
