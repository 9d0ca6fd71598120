#pragma once
#include <QString>

#include <optional>

// Which band-path command ("#SAB" + n) a band command sends, by the analyzer's model code and
// firmware. A band that a model may not select has no path for it; so the table also says
// which bands each model may select.

// The firmware ranges of the table, from the stored single-precision FirmVersion:
// V1 up to 4.9, V2 5.0 to 5.6, V3 5.7 to 5.9, V4 6.0 and later.
enum class FirmwareRange { V1, V2, V3, V4 };
FirmwareRange FirmwareRangeOf(float firmVersion);

// The path number for `band` (BandIndex) on `model` at `firmVersion`; nullopt when the model
// may not select the band with that firmware. Models the table does not list (also an
// unidentified analyzer) may select TETRA 390 and TETRA 392 only.
std::optional<int> BandPathFor(int band, const QString& model, float firmVersion);
