/*
 * Keeps one edition for the whole program, read afresh on each query; the program name depends on
 * its arguments alone.
 */
#include "common/Edition.h"

namespace {
Edition g_edition;
}

const Edition& CurrentEdition() { return g_edition; }

void SetEdition(const Edition& edition) { g_edition = edition; }

bool ExternalReceiverBuilt() { return !CurrentEdition().mvk; }

const char* EditionProgramName(Language language, bool mvk)
{
    switch (language) {
    case LANG_ENGLISH: return mvk ? "ZOLmvken" : "ZOLen";
    case LANG_GERMAN: return mvk ? "ZOLmvkgm" : "ZOLgm";
    // Shares the return below with values outside the enum.
    case LANG_CHINESE: break;
    }
    return mvk ? "ZOLmvkch" : "ZOLch";
}
