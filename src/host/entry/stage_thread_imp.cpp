#include "host/entry/stage_thread_imp.h"

#include <iostream>
#include <string>

#include "host/dispatch/stage_log.h"

namespace Kivra::Stage::SDK {
namespace {

/// Has no buffer of its own: each thread gathers its line by itself, so the lines of several never mix.
class DefaultOutWriter final : public std::streambuf {
    int_type overflow(int_type character) override {
        thread_local std::string line;
        if (character == '\n') {
            StageLog().Info(std::exchange(line, {}));
        } else if (character != traits_type::eof()) {
            line += traits_type::to_char_type(character);
        }
        return traits_type::not_eof(character);
    }
};

std::streambuf* OutWriter() {
    // Never destroyed: std::cout is flushed after the last static object has gone.
    static auto* writer = new DefaultOutWriter;
    return writer;
}

}  // namespace

StageThreadImp::StageThreadImp()
    : StageThread(std::make_shared<StageLog>()), _previousOutput(std::cout.rdbuf(OutWriter())) {}

StageThreadImp::~StageThreadImp() {
    if (_previousOutput != OutWriter()) std::cout.rdbuf(_previousOutput);
}

}  // namespace Kivra::Stage::SDK
