#pragma once

#include <filesystem>
#include <vector>

#include "app/launch/options.h"
#include "engine/core/subscription.h"
#include "engine/scene/scene.h"

namespace Kivra::App {

/// Opens the window and compiles its shaders; headless, or after one line when there is no display, it only offers
/// off-screen drawing to whoever asks later. The devices stay installed for as long as the result is kept.
std::vector<Engine::Subscription> OpenScreen(Engine::Scene& scene, const Options& options);

/// With a window, draws the loaded scene once without showing it, so that making its glyphs and uploading its meshes
/// does not fall into the first frame.
void RehearseFirstPicture(Engine::Scene& scene);

/// Writes the main camera's view as a PNG. Throws std::runtime_error when the file cannot be written.
void SaveScreenshot(Engine::Scene& scene, const std::filesystem::path& file);

}  // namespace Kivra::App
