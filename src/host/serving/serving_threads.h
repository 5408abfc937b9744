#pragma once

#include "host/dispatch/worker.h"

/// Sending costs a serialisation and a system call, and brings the caller's next request. A main thread that did it
/// itself would never find its queue empty under a busy controller, and the picture would stutter. So it hands its
/// results to these two threads, which the process owns and joins when it exits.
namespace Kivra::Stage::SDK::ServingThreads {

/// Sends the replies of unary calls.
Worker& Replies();

/// Runs every step of every served stream, which therefore needs no lock. Apart from the replies, so that a large chunk
/// does not hold those up.
Worker& Streams();

}  // namespace Kivra::Stage::SDK::ServingThreads
