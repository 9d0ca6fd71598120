#pragma once
#include <QString>

#include <optional>

// Which band an analyzer's band-path reply ("SAB" + n) selects: it depends on the model
// code and the firmware, and a few paths switch the measurement to IM3 in fixed mode.
struct BandPathChoice {
    int band = 0;              // BandIndex
    bool setsCommand = false;  // g_strSabCommand becomes "#SAB" + n
    bool im3Fixed = false;     // the IM order becomes IM3 and the mode fixed frequency
    bool clearsReply = false;  // the collected reply text is emptied
};

inline constexpr int kLastBandPath = 11;

// The choice for band path `path` of `model` at `firmVersion` (the stored single-precision
// value); nullopt when the table lists no such model or firmware: the band stays unchanged.
// `pcsIsAws` tells the 1900 MHz path's two uses apart.
std::optional<BandPathChoice> BandForPath(int path, const QString& model, float firmVersion,
                                          bool pcsIsAws);

// The band's text as the view shows it ("LTE", "TD-SCDMA-A", "没有选择频带" for none);
// empty for a number that names no band.
QString BandText(int band);
