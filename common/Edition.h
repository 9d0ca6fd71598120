#pragma once
// The edition (user-interface language and build variant) is fixed per program: each
// edition's main() sets it once from its compile-time definitions before anything else runs.

enum Language { LANG_ENGLISH = 0, LANG_CHINESE = 1, LANG_GERMAN = 2 };

struct Edition {
    Language language = LANG_CHINESE;
    bool mvk = false;  // the variant without the external receivers
};

const Edition& CurrentEdition();
void SetEdition(const Edition& edition);

// The mvk variant is built without the external receiver: no external receive port, no
// spectrum-analyzer set-up, the analyzer's own receiver always, whatever the setting files say.
bool ExternalReceiverBuilt();

// The program name of an edition, as the installation stores it ("ZOLch", "ZOLmvkgm", ...).
const char* EditionProgramName(Language language, bool mvk);
