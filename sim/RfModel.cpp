/*
 * Computes what a receiver sees when two carriers meet in a non-linear device. ProductLevelDbm
 * gives the clean product level from the tone powers, and WithFloorAndNoise turns it into a
 * reading; MeasuredLevelDbm and LevelAtDbm differ just in whether the receiver's frequency counts.
 * Each noisy reading advances the shared random generator, so the same seed gives the same
 * readings only for the same order of calls.
 */
#include "sim/RfModel.h"

#include <cmath>

namespace {

// Levels of a typical connector-grade device at two 43 dBm carriers, per IM order.
struct OrderRow {
    int order;
    double levelDbm;
};
// Needs a row for each order OrderIndex accepts: the constructor fills the level array from here
// and nothing else gives it a first value.
constexpr OrderRow kDefaultLevels[] = {
    {3, -110.0}, {5, -120.0}, {7, -127.0}, {9, -132.0}, {11, -136.0},
};

constexpr double kDefaultNoiseFloorDbm = -150.0;
constexpr double kDefaultNoiseSigmaDb = 0.2;
constexpr double kDefaultRippleDb = 1.5;
constexpr double kRipplePeriodMhz = 20.0;  // the device's return loss repeats about every 20 MHz
constexpr std::uint32_t kDefaultSeed = 1;
constexpr double kPi = 3.14159265358979323846;

double DbmToMw(double dbm) { return std::pow(10.0, dbm / 10.0); }
double MwToDbm(double mw) { return 10.0 * std::log10(mw); }

// Order 3 gives 2 and order 11 gives 6; the other tone's coefficient is one less.
int UpperCoefficient(int order) { return (order + 1) / 2; }

}  // namespace

RfModel::RfModel()
    : m_noiseFloorDbm(kDefaultNoiseFloorDbm),
      m_noiseSigmaDb(kDefaultNoiseSigmaDb),
      m_rippleDb(kDefaultRippleDb),
      m_random(kDefaultSeed)
{
    for (const OrderRow& row : kDefaultLevels)
        m_imLevelsDbm[OrderIndex(row.order)] = row.levelDbm;
}

int RfModel::OrderIndex(int order)
{
    // Orders 3, 5, 7, 9 and 11 become 0 to 4, the bounds of the level array; -1 marks the rest and
    // must be tested before indexing.
    if (order < 3 || order > 11 || order % 2 == 0)
        return -1;
    return (order - 3) / 2;
}

bool RfModel::SetImLevel(int order, double dbm)
{
    const int index = OrderIndex(order);
    if (index < 0)
        return false;
    m_imLevelsDbm[index] = dbm;
    return true;
}

double RfModel::ImLevel(int order) const
{
    const int index = OrderIndex(order);
    return index < 0 ? kNoLevelDbm : m_imLevelsDbm[index];
}

void RfModel::SetSeed(std::uint32_t seed) { m_random.seed(seed); }

double RfModel::LowerProductMhz(const RfState& state)
{
    const int m = UpperCoefficient(state.imOrder);
    // Tones at 935 and 960 MHz with order 3 give 2 · 935 − 960 = 910 MHz here and 985 MHz from
    // UpperProductMhz.
    return m * state.tone1.freqMhz - (m - 1) * state.tone2.freqMhz;
}

double RfModel::UpperProductMhz(const RfState& state)
{
    const int m = UpperCoefficient(state.imOrder);
    return m * state.tone2.freqMhz - (m - 1) * state.tone1.freqMhz;
}

double RfModel::ProductLevelDbm(const RfState& state) const
{
    const int index = OrderIndex(state.imOrder);
    if (index < 0 || !state.tone1.on || !state.tone2.on)
        return kNoLevelDbm;
    const int a = UpperCoefficient(state.imOrder);
    const int b = a - 1;
    // The ripple follows the lower product's frequency for both products: 910 MHz is 45.5 periods,
    // so 0 dB, and 915 MHz gives the full −1.5 dB.
    const double ripple =
        m_rippleDb * std::sin(2.0 * kPi * LowerProductMhz(state) / kRipplePeriodMhz);
    // With both tones at 40 dBm, order 3 falls by 2 · 3 + 1 · 3 = 9 dB, from -110 to -119 dBm
    // before ripple.
    return m_imLevelsDbm[index] + a * (state.tone1.powerDbm - kReferencePowerDbm) +
           b * (state.tone2.powerDbm - kReferencePowerDbm) + ripple;
}

double RfModel::WithFloorAndNoise(double productDbm)
{
    // Powers add in milliwatts, not in dB: a product as strong as the floor reads about 3 dB above
    // it.
    double mw = DbmToMw(m_noiseFloorDbm);
    if (productDbm > kNoLevelDbm)
        mw += DbmToMw(productDbm);
    double level = MwToDbm(mw);
    // A sigma of zero gives exact levels and draws nothing from the generator; the distribution
    // itself needs a positive sigma.
    if (m_noiseSigmaDb > 0.0) {
        std::normal_distribution<double> noise(0.0, m_noiseSigmaDb);
        level += noise(m_random);
    }
    return level;
}

double RfModel::MeasuredLevelDbm(const RfState& state)
{
    return WithFloorAndNoise(ProductLevelDbm(state));
}

double RfModel::LevelAtDbm(const RfState& state, double freqMhz, double rbwMhz)
{
    const double half = rbwMhz / 2.0;
    const bool onProduct = std::fabs(freqMhz - LowerProductMhz(state)) <= half ||
                           std::fabs(freqMhz - UpperProductMhz(state)) <= half;
    return WithFloorAndNoise(onProduct ? ProductLevelDbm(state) : kNoLevelDbm);
}
