// Play-tests write offset markers and replays beside the working folder's assets.
#include "support/ScratchFolder.h"

namespace {
const auto* const scratchFolder = ::testing::AddGlobalTestEnvironment(new support::ScratchFolder("marrowtune-editor"));
} // namespace
