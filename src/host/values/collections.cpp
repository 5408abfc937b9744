#include "host/values/collections.h"

#include <fmt/format.h>

#include <iostream>
#include <stdexcept>

namespace Kivra::Stage::SDK {

void Detail::ReportNothingToReverse() { std::cout << "Nothing to reverse\n" << std::flush; }

bool ReadExact(std::istream& stream, std::span<std::uint8_t> buffer, std::size_t exactCount) {
    if (exactCount > buffer.size()) throw std::invalid_argument("The buffer is shorter than the count to read.");
    if (stream.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(exactCount))) return true;
    std::cerr << fmt::format("Failed in ReadExact({}). Error: stream read 0 bytes.\n", exactCount);
    return false;
}

}  // namespace Kivra::Stage::SDK
