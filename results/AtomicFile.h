#pragma once
// The replacing write lives with the settings-folder helpers, so that setting files and
// result files are written the one way.
#include "common/AtomicFile.h"
