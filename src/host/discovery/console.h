#pragma once

#include <string_view>

/// Whole lines on the standard streams, from any thread. Discovery and the embedded Bralt write here
/// so that they also work without an engine; under one, standard output ends up in its log.
namespace Kivra::Console {

void WriteLine(std::string_view line);
void WriteErrorLine(std::string_view line);

}  // namespace Kivra::Console
