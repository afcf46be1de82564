/*
 * Keeps one process-wide platform record, which starts as Android and is replaced whole by each
 * set.
 */
#include "platform/ui/Platform.h"

namespace {
TPlatformInfo GPlatform;
}

const TPlatformInfo& PlatformInfo() { return GPlatform; }

void SetPlatformInfo(const TPlatformInfo& info) { GPlatform = info; }

bool IsMobilePlatform() { return GPlatform.OS == TOSPlatform::Android || GPlatform.OS == TOSPlatform::iOS; }
