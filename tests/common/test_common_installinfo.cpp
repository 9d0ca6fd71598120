#include "tests/support/ZolTestCase.h"

#include "common/InstallInfo.h"

class InstallInfoTest : public ZolTestCase {};

struct NumberCase {
    const char* file;
    bool zeroForFullReaders;   // band commands, run start: seven characters
    bool zeroForShortReaders;  // view start-up, line-loss dialog: three characters
};

TEST_F(InstallInfoTest, InstallationNumberTestForBothWidths)
{
    const NumberCase cases[] = {
        {"1000000", true, true},     // all five digits zero
        {"1001000", false, true},    // character 2 zero, a later digit not
        {"1010000", false, false},   // character 2 not zero
        {"10", false, false},        // shorter than three characters: never zero
        {"", false, false},          // empty file
        {"10x", true, true},         // no leading digits read as 0
        {"10 0001", false, true},    // atoi skips the blank and reads 1
    };
    for (const NumberCase& c : cases) {
        putFile("Install_info.ccz", c.file);
        const auto full = ReadInstallInfo(kInstallInfoFull);
        const auto shortRead = ReadInstallInfo(kInstallInfoShort);
        ASSERT_TRUE(full && shortRead) << c.file;
        EXPECT_EQ(full->IsInstallNumberZero(), c.zeroForFullReaders) << c.file;
        EXPECT_EQ(shortRead->IsInstallNumberZero(), c.zeroForShortReaders) << c.file;
    }
}

TEST_F(InstallInfoTest, ReadersTakeTheirWidth)
{
    putFile("Install_info.ccz", "2101234");
    EXPECT_EQ(ReadInstallInfo(kInstallInfoShort)->text, "210");
    EXPECT_EQ(ReadInstallInfo(kInstallInfoFull)->text, "2101234");
}

TEST_F(InstallInfoTest, LanguageAndVariantCharacters)
{
    struct Case { const char* file; std::optional<Language> language; bool mvk; };
    const Case cases[] = {
        {"0012345", LANG_ENGLISH, false},
        {"1112345", LANG_CHINESE, true},
        {"2012345", LANG_GERMAN, false},
        {"2x", LANG_GERMAN, true},
        {"9012345", std::nullopt, false},
        {"2", LANG_GERMAN, true},  // a missing character 1 is not '0'
    };
    for (const Case& c : cases) {
        putFile("Install_info.ccz", c.file);
        const auto info = ReadInstallInfo(kInstallInfoShort);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->InstalledLanguage(), c.language) << c.file;
        EXPECT_EQ(info->IsMvkVariant(), c.mvk) << c.file;
    }
}

TEST_F(InstallInfoTest, AMissingFileIsCreatedEmptyAndAnUnopenableOneGivesNothing)
{
    const auto info = ReadInstallInfo(kInstallInfoFull);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->text.isEmpty());
    EXPECT_FALSE(info->InstalledLanguage());
    EXPECT_TRUE(fileExists("Install_info.ccz"));

    g_sysDrive = m_root.path() + "/missing";  // no settings folder: the open fails
    EXPECT_FALSE(ReadInstallInfo(kInstallInfoFull));
}
