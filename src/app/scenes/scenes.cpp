/*
 * Assembles a whole scene by calling one helper per group of nodes. The order matters beyond
 * waking and updating, because some helpers look up what an earlier one has created. The long
 * first part is common to both scenes; the scene choice decides just the demonstration and the
 * panels at the end, and the device choice reaches the platform and the service host alone.
 */
#include "app/scenes/scenes.h"

#include "app/panels/debug_panel.h"
#include "app/panels/operator_panel.h"
#include "app/room/demonstration.h"
#include "app/scenes/camera_service_node.h"
#include "app/scenes/platform.h"
#include "app/scenes/playback.h"
#include "app/scenes/room_services.h"
#include "app/scenes/service_host.h"
#include "app/scenes/skeleton_consumer_node.h"
#include "app/scenes/stage.h"
#include "app/scenes/status_display.h"
#include "app/scenes/stream_services.h"
#include "app/scenes/tracked_objects.h"
#include "app/scenes/trackers.h"
#include "app/scenes/viewpoint.h"

namespace Kivra::App {

void BuildScene(Engine::Scene& scene, SceneChoice choice, DeviceChoice device) {
    AddPlatform(scene, device);
    AddServiceHost(scene, device);
    AddViewpoint(scene);
    AddSkeletonConsumer(scene);
    AddTrackedObjects(scene);
    // Appends to the blueprint list that AddTrackedObjects assigns, so the two cannot change
    // places.
    AddTrackers(scene);
    AddWebStreamer(scene);
    AddPlayback(scene);
    AddRoomServices(scene);
    AddCameraService(scene);
    // Reads the main camera from the camera service, which must have received it by now.
    AddStatusDisplay(scene);
    AddStageService(scene);
    AddStreamServices(scene);
    // Looks up the anchor service that AddRoomServices has added.
    AddFieldMirror(scene);
    if (choice == SceneChoice::Headset) {
        AddHeadsetDemonstration(scene, SceneryLayer(scene));
        AddDebugPanel(scene);
        AddHandPointer(scene);
    } else {
        AddServerDemonstration(scene, SceneryLayer(scene));
        AddOperatorPanel(scene);
    }
}

}  // namespace Kivra::App
