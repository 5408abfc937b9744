#include "host/serving/serving_threads.h"

namespace Kivra::Stage::SDK::ServingThreads {

Worker& Replies() {
    static Worker worker;
    return worker;
}

Worker& Streams() {
    static Worker worker;
    return worker;
}

}  // namespace Kivra::Stage::SDK::ServingThreads
