#include "host/discovery/console.h"

#include <iostream>
#include <mutex>
#include <string>

namespace Kivra::Console {
namespace {

void Write(std::ostream& stream, std::string_view line) {
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    stream << std::string(line) + '\n' << std::flush;
}

}  // namespace

void WriteLine(std::string_view line) { Write(std::cout, line); }
void WriteErrorLine(std::string_view line) { Write(std::cerr, line); }

}  // namespace Kivra::Console
