/*
 * Checks two lookups: BandForPath, which turns a path number, model text, stored firmware value
 * and PCS/AWS flag into a band with three flags, and BandText, which turns a band code into
 * display text. The first test runs a list of expected results through the lookup, converting each
 * firmware text to its stored value first. The second asks for texts directly. Neither test opens
 * a link or sets shared state, so the cases don't depend on their order.
 */
#include <gtest/gtest.h>

#include "common/ShellTypes.h"
#include "link/BandPathTable.h"
#include "link/Protocol.h"

namespace {

// The result is dereferenced without a check, so a firmware text in the case list must be one that
// SteppedFirmVersion accepts. The stored value can lie slightly under the printed one, which
// decides the cases right at a limit.
float Stepped(const char* version) { return *Protocol::SteppedFirmVersion(version); }

// One row of inputs with its expected result. The three flags at the end are compared only when
// band is not 0.
struct PathCase {
    int path;
    const char* model;
    const char* firmware;
    bool pcsIsAws;
    int band;  // 0: the table lists nothing
    bool setsCommand;
    bool im3Fixed;
    bool clearsReply;
};

}  // namespace

TEST(BandPathTable, ChoosesTheBandByPathModelAndFirmware)
{
    // Rows that differ only in firmware sit on both sides of a limit: path 4 with QX-1500 gives
    // TDF at 6.0 but AWS at 5.9. Keep such pairs together when a limit moves.
    const PathCase cases[] = {
        {0, "QX-1100", "4.0", true, BAND_LTE700, true, false, false},
        {0, "QX-1300", "5.0", true, BAND_LTE700, true, false, false},   // 5.0 is above 4.99
        {0, "QX-1300", "4.9", true, BAND_AMPS, true, false, false},
        {0, "QX-1200", "5.6", true, BAND_LTE700, true, false, false},   // 5.6 is not above 5.6
        {0, "QX-1200", "5.7", true, BAND_AMPS, true, false, false},
        {0, "QX-1200", "4.9", true, BAND_AMPS, true, false, false},
        {0, "QX-1900", "6.2", true, BAND_UMTS2, true, false, false},
        {1, "QX-1100", "6.2", true, BAND_DIGDIV, true, false, false},
        {1, "QX-1600", "6.2", true, BAND_AWS, true, false, false},
        {1, "QX-1500", "6.2", false, BAND_PCS, true, false, false},
        {1, "QX-1800", "6.0", true, BAND_WIFI, true, false, false},    // 6.0 is above 5.98
        {1, "QX-1800", "5.9", true, BAND_TDE, true, false, false},
        {2, "QX-1500", "5.0", true, BAND_TDA, true, true, false},
        {2, "QX-1500", "5.7", true, BAND_UMTS, true, false, false},
        {3, "QX-1500", "4.9", true, BAND_TDA, true, true, false},
        {3, "QX-1400", "4.9", true, BAND_DIGDIV, true, false, false},
        {3, "QX-1800", "6.2", true, BAND_WCS, true, false, false},
        {4, "QX-1500", "6.0", true, BAND_TDF, true, false, false},
        {4, "QX-1500", "5.9", true, BAND_AWS, true, false, false},
        {5, "QX-1300", "6.2", false, BAND_PCS, true, false, false},
        {6, "QX-1100", "6.2", true, BAND_TETRA422, true, false, false},
        {7, "QX-1100", "6.2", true, BAND_TETRA462, true, false, false},
        {8, "QX-1300", "5.9", true, BAND_TDF, true, false, true},
        {8, "QX-1300", "6.0", true, BAND_LTE700L, false, false, false},
        {8, "QX-1100", "5.9", true, 0, false, false, false},
        {9, "QX-1100", "4.0", true, BAND_LTE700U, false, false, false},
        {10, "QX-1300", "6.2", true, BAND_TDF, true, false, false},
        {10, "QX-1100", "6.2", true, BAND_QR1100, true, false, false},
        {11, "QX-1300", "5.7", true, BAND_TDE, true, false, false},
        {11, "QX-1300", "5.8", true, BAND_TDE, true, false, false},  // 5.8 is held below 5.8
        {11, "QX-1300", "5.9", true, 0, false, false, false},
        {0, "QX-2200", "6.2", true, 0, false, false, false},
        {0, "", "6.2", true, 0, false, false, false},
        {12, "QX-1300", "6.2", true, 0, false, false, false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "SAB" << c.path << " " << c.model << " v" << c.firmware);
        const auto choice = BandForPath(c.path, QString::fromLatin1(c.model), Stepped(c.firmware),
                                        c.pcsIsAws);
        // A path, model or firmware without an entry must give an empty result, not a band of 0.
        if (c.band == 0) {
            EXPECT_FALSE(choice.has_value());
            continue;
        }
        // The lines below dereference the result, so a missing band ends the whole test here and
        // later rows don't run.
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->band, c.band);
        EXPECT_EQ(choice->setsCommand, c.setsCommand);
        EXPECT_EQ(choice->im3Fixed, c.im3Fixed);
        EXPECT_EQ(choice->clearsReply, c.clearsReply);
    }
}

TEST(BandPathTable, BandTexts)
{
    EXPECT_EQ(BandText(BAND_LTE700), QStringLiteral("LTE"));
    EXPECT_EQ(BandText(BAND_TDA), QStringLiteral("TD-SCDMA-A"));
    // The text means "no band selected". BAND_NONE is a code with its own text, unlike 0 and 24
    // below, which give an empty one.
    EXPECT_EQ(BandText(BAND_NONE), QStringLiteral("没有选择频带"));
    EXPECT_EQ(BandText(BAND_QR1100), QStringLiteral("QR1100"));
    EXPECT_TRUE(BandText(0).isEmpty());
    EXPECT_TRUE(BandText(24).isEmpty());
}
