#pragma once
#include <cstdint>
#include <random>

// A small RF model of a device under test fed with two carriers: the level of the IM
// product of a chosen order follows the tone powers (a·(P1 − 43) + b·(P2 − 43) dB with
// a = (order + 1) / 2, b = (order − 1) / 2), ripples gently over the IM frequency, adds to
// a noise floor and carries seeded Gaussian noise, so runs are repeatable. The simulated
// analyzer reads its own receiver from it; the SCPI receiver simulator serves the same
// model at a frequency.
struct Tone {
    double freqMhz = 0.0;
    double powerDbm = 43.0;
    bool on = false;
};

struct RfState {
    Tone tone1;
    Tone tone2;
    int imOrder = 3;  // 3, 5, 7, 9 or 11
};

class RfModel {
public:
    static constexpr double kReferencePowerDbm = 43.0;
    static constexpr double kNoLevelDbm = -999.0;  // what a product of switched-off tones is

    RfModel();

    // Level of the product of `order` at two 43 dBm tones; false for an order not 3..11 odd.
    bool SetImLevel(int order, double dbm);
    double ImLevel(int order) const;

    void SetNoiseFloor(double dbm) { m_noiseFloorDbm = dbm; }
    double NoiseFloor() const { return m_noiseFloorDbm; }
    void SetNoiseSigma(double db) { m_noiseSigmaDb = db; }
    double NoiseSigma() const { return m_noiseSigmaDb; }
    void SetRipple(double amplitudeDb) { m_rippleDb = amplitudeDb; }
    void SetSeed(std::uint32_t seed);

    // IM frequencies m·f1 − n·f2 and m·f2 − n·f1 (m = (order + 1) / 2, n = m − 1).
    static double LowerProductMhz(const RfState& state);
    static double UpperProductMhz(const RfState& state);

    // The product's level without noise floor and noise; kNoLevelDbm with a tone off.
    double ProductLevelDbm(const RfState& state) const;
    // What a receiver tuned to the product reads: product and floor added as powers, plus noise.
    double MeasuredLevelDbm(const RfState& state);
    // What a receiver at `freqMhz` with bandwidth `rbwMhz` reads: a product within half the
    // bandwidth (either of the two), else the floor; plus noise.
    double LevelAtDbm(const RfState& state, double freqMhz, double rbwMhz);

private:
    static int OrderIndex(int order);
    double WithFloorAndNoise(double productDbm);

    double m_imLevelsDbm[5];
    double m_noiseFloorDbm;
    double m_noiseSigmaDb;
    double m_rippleDb;
    std::mt19937 m_random;
};
