#pragma once

namespace Kivra::Engine {

class DrawList;
struct Surface;

/// Adds a sample of each combination of shader, texture and blending that a scene may use, in the middle of a view
/// that looks from the origin along z. A driver compiles each when it first meets it, which takes tens of
/// milliseconds in software. `picture` is any surface that has been drawn.
void AddWarmUpSamples(DrawList& list, const Surface& picture);

}  // namespace Kivra::Engine
