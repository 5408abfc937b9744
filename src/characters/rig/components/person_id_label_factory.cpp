/*
 * Builds a label from nested nodes: the outer one follows the joint and turns to the camera, the
 * canvas below it adds the height, and the text is scaled and turned round.
 */
#include "characters/rig/components/person_id_label_factory.h"

#include "characters/rig/components/constrain_position.h"
#include "characters/rig/components/face_camera.h"
#include "engine/ui/builders.h"

namespace Kivra::Stage::SDK::Utilities::PersonIdLabelFactory {

using namespace Engine;

Node& CreateLabel(const std::string& id, Node& owner, Node& parentJoint) {
    Node& label = owner.CreateChild("PersonId");
    label.AddComponent<Components::FaceCamera>();
    // The label hangs under the owner, so it takes the joint's position but not its rotation.
    label.AddComponent<Components::ConstrainPosition>().Source = parentJoint;

    Node& canvas = Ui::AddWorldCanvas(label, "LabelCanvas", {2.5f, 0.35f}, 1).GetNode();
    // The height belongs on the canvas, since ConstrainPosition overwrites the label's own
    // position.
    canvas.SetLocalPosition({0, 0.5f, 0});

    PlainText& text = Ui::AddPlainLabel(canvas, "PersonIdLabel", id, {});
    text.Style = {.FontSize = 32, .Weight = FontWeight::Bold, .Horizontal = HorizontalAlignment::Center};
    text.GetNode().SetLocalScale({0.01f, 0.01f, 1});
    // A text is read along its forward axis, and the label's points at the reader.
    text.GetNode().SetLocalRotation(AngleAxis(180, kUp));
    return label;
}

}  // namespace Kivra::Stage::SDK::Utilities::PersonIdLabelFactory
