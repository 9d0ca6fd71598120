/*
 * Pins which setting files are deleted as one-run settings, and how the configuration start flag
 * is found in a text.
 */
#include "tests/support/ZolTestCase.h"

#include "common/OneRunSettings.h"

class OneRunSettingsTest : public ZolTestCase {};

TEST_F(OneRunSettingsTest, ListAndOrder)
{
    // Compared as a sequence, so reordering the list fails as well as adding or removing a name.
    const std::vector<std::string> expected = {"testmode.ccz", "reftrans.ccz", "unit.ccz",
                                               "histogram.ccz", "dbmset.ccz", "Resolution.ccz",
                                               "TagImageOnly.ccz", "skin.ccz"};
    std::vector<std::string> listed(std::begin(kOneRunSettingFiles), std::end(kOneRunSettingFiles));
    EXPECT_EQ(listed, expected);
}

TEST_F(OneRunSettingsTest, DeletesTheListedFilesOnlyAndSkipsMissingOnes)
{
    putFile("testmode.ccz", "2");
    putFile("skin.ccz", "0000003");
    putFile("TagImageOnly.ccz", "1");
    // Not on the list, so it must survive; the listed files not created here must do no harm.
    putFile("tagWarningOn.ccz", "1");
    DeleteOneRunSettingFiles();
    EXPECT_FALSE(fileExists("testmode.ccz"));
    EXPECT_FALSE(fileExists("skin.ccz"));
    EXPECT_FALSE(fileExists("TagImageOnly.ccz"));
    EXPECT_TRUE(fileExists("tagWarningOn.ccz"));
}

TEST_F(OneRunSettingsTest, ConfigStartFlagAnywhereInItsOwnCase)
{
    EXPECT_TRUE(HasConfigStartFlag("-ConfigStart"));
    // The flag matches inside a longer word; no blanks are needed around it.
    EXPECT_TRUE(HasConfigStartFlag("x y-ConfigStartz"));
    EXPECT_FALSE(HasConfigStartFlag(""));
    EXPECT_FALSE(HasConfigStartFlag("-configstart"));
    EXPECT_FALSE(HasConfigStartFlag("-Config Start"));
}
