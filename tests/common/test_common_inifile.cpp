/*
 * Feeds small ini texts through CIniFile and compares the whole resulting map, so a stray entry
 * fails a test as surely as a missing one. The tests cover comments, trimming, section headers,
 * duplicates, failed loads and a second load into the same object.
 */
#include "tests/support/ZolTestCase.h"

#include "common/IniFile.h"
#include "common/SettingFiles.h"

class IniFileTest : public ZolTestCase {
protected:
    // Expects the load to succeed, so it does not suit empty content, for which Load gives false.
    // The object stays loaded afterwards for further checks.
    std::map<QByteArray, QByteArray> parse(const QByteArray& content)
    {
        putFile("zol.ini", content);
        EXPECT_TRUE(m_ini.Load(SettingPath("zol.ini")));
        return m_ini.Values();
    }
    CIniFile m_ini;
};

using Values = std::map<QByteArray, QByteArray>;

TEST_F(IniFileTest, SectionKeyAndBlankHashComment)
{
    // Section and key are joined with nothing between them: "a" and "k" make "ak".
    EXPECT_EQ(parse("[a]\nk=v #comment\n"), (Values{{"ak", "v"}}));
}

TEST_F(IniFileTest, KeyBeforeAnySectionIsIgnored)
{
    EXPECT_EQ(parse("k=v\n[s]\nx=1\n"), (Values{{"sx", "1"}}));
}

TEST_F(IniFileTest, CommentMarkersAndTrimming)
{
    // Lines d and g keep their marker characters because no blank or tab stands before them.
    const Values values = parse("[s]\n"
                                " a \t= 1\t#tab hash\n"
                                "b=2 // blank slashes\n"
                                "c=3\t// tab slashes\n"
                                "d=4#no marker without a blank\n"
                                "e=5 // x # y\n"        // " #" is tried before " //"
                                "f= #only a comment\n"  // the marker must follow a non-blank
                                "g=http://host/x\n"
                                "h=  \t\n"              // all-blank value drops the line
                                " \t=9\n"               // all-blank key drops the line
                                "no equals sign\n");
    EXPECT_EQ(values, (Values{{"sa", "1"},
                              {"sb", "2"},
                              {"sc", "3"},
                              {"sd", "4#no marker without a blank"},
                              {"se", "5 // x"},
                              {"sf", "#only a comment"},
                              {"sg", "http://host/x"}}));
}

TEST_F(IniFileTest, SectionHeadersAndDuplicates)
{
    // The header's name keeps its inner bracket and its trailing blank, hence "two] y k".
    // Reopening [one] goes on with the same keys, the last "k" wins, and a value starts after the
    // first equals sign.
    const Values values = parse("[one]\r\n"
                                "k=first\r\n"
                                "x [two] y ] z\r\n"  // first "[" to last "]"
                                "k=v2\r\n"
                                "[one]\r\n"
                                "k=second\r\n"
                                "k=v=with equals\r\n");
    EXPECT_EQ(values, (Values{{"onek", "v=with equals"}, {"two] y k", "v2"}}));
    // Lines counts the headers and the overwritten duplicates too.
    EXPECT_EQ(m_ini.Lines().size(), 7u);
}

TEST_F(IniFileTest, EmptySectionNameIgnoresItsLines)
{
    // "[]" ends section s, so b is dropped and does not become "sb".
    EXPECT_EQ(parse("[s]\na=1\n[]\nb=2\n"), (Values{{"sa", "1"}}));
}

TEST_F(IniFileTest, MissingEmptyOrNullPathGivesFalse)
{
    CIniFile ini;
    EXPECT_FALSE(ini.Load(QString()));
    EXPECT_FALSE(ini.Load(SettingPath("zol.ini")));
    // The path is kept even though the load failed.
    EXPECT_EQ(ini.Path(), SettingPath("zol.ini"));
    putFile("zol.ini", "");
    EXPECT_FALSE(ini.Load(SettingPath("zol.ini")));
    EXPECT_TRUE(ini.Values().empty());
}

TEST_F(IniFileTest, ReloadingClearsTheEarlierValues)
{
    // Both calls load into m_ini; "ak" must be gone after the second.
    parse("[a]\nk=1\n");
    EXPECT_EQ(parse("[b]\nk=2\n"), (Values{{"bk", "2"}}));
}
