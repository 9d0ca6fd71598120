#pragma once
#include <QByteArray>
#include <QSize>

#include <optional>

// The display commands' rules as plain functions: which bands have a dBc reference, the tone
// powers of a band's power file, the screen size a layout code stands for, which sweep-group
// commands react.
namespace DisplayRules {

inline constexpr int kMenuSweepGroups = 10;  // groups 1 to 10 have menu items
inline constexpr float kDefaultTonePowerDbm = 43.0f;

// A band whose power dialog writes a power file: every band with setting files except the
// two TETRA bands that only the reply parser sets.
bool BandEntersDbc(int bandIndex);

struct TonePowers {
    float tone1 = kDefaultTonePowerDbm;
    float tone2 = kDefaultTonePowerDbm;
};

// Consecutive five-character fields, tenths of a dBm, tone 1 first. Without any field both
// tones are 43.0; a missing second field reads as 0; two powers the power dialog would not
// take (a file the start-up refused) give 43.0 for both.
TonePowers ParseTonePowers(const QByteArray& text);

// dBc needs both tones within 0.05 dB of each other.
bool TonesEqualForDbc(const TonePowers& tones);

// The screen size of a layout code as the skin and image-only commands take it: 0 the
// screen, 1-6 and 8 their resolutions, 7 (and any other code) the custom size, or 1280 by
// 1024 when ResolutionCustom.ccz could not be opened.
QSize LayoutScreenSize(int code, QSize screen, std::optional<QSize> custom);

// The image-only command counts layouts 1-6 as 1024 by 1024.
QSize ImageOnlyScreenSize(int code, QSize layoutSize);

// Wider than 1024 or at least 768 high: the skinned window and the image-only view fit.
bool FitsSkinnedWindow(QSize screen);

// Group k reacts only when a run has at least k sweeps (at least 2 for group 1).
bool SweepGroupReacts(int group, int sweepTimes);

}  // namespace DisplayRules
