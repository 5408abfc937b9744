#pragma once

#include "engine/scene/component.h"

namespace Kivra::Engine {

class DrawList;

/// A component that shows in pictures. It is asked only while one is being drawn, so it costs nothing in a frame
/// that draws none.
class Drawable : public Component {
public:
    /// Adds what the component looks like from `list.GetView()`. Called once for each picture, in hierarchy order,
    /// if the component is running and its node's layer is in the view.
    virtual void Draw(DrawList& list) = 0;
};

}  // namespace Kivra::Engine
