// The English edition's widgets: edits, drop-down lists and group boxes keep the program's
// Chinese texts, which the program reads back as state, and show their translations; what
// the operator types is shown as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "platform/Translate.h"
#include "results/CurveTexts.h"
#include "tests/support/WaitFor.h"

namespace {

class TranslatedWidgets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadEditionTranslations(LANG_ENGLISH)); }
};

// What a widget shows, drawn off screen.
QImage Drawn(QWidget& widget)
{
    widget.resize(240, 40);
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

// Draws a widget made with `chinese` and one made with `english`.
template <class Widget>
std::pair<QImage, QImage> DrawnPair(const std::function<void(Widget&, const QString&)>& make, const char* chinese,
                                    const char* english)
{
    Widget withChinese;
    make(withChinese, QString::fromUtf8(chinese));
    Widget withEnglish;
    make(withEnglish, QString::fromUtf8(english));
    return {Drawn(withChinese), Drawn(withEnglish)};
}

}  // namespace

TEST_F(TranslatedWidgets, LabelsJoinedWithTheirColonOrWithPlainLineEndsAreTranslated)
{
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"起始 f1：", "Start f1:"},      // the label alone has a translation, the joined text not
        {"频率步进:", "Frequency step:"},
        {"固定 f1：", "Fixed f1:"},      // a translation of its own
        {"没有翻译：", "没有翻译："},    // no translation at all
        {"：", ":"},
        {"fIM 概率\n(P)", "fIM probability\n(P)"},  // a label's plain line end for the text's \r\n
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tr(c.source), QString::fromUtf8(c.shown)) << c.source;
}

TEST_F(TranslatedWidgets, AnEditKeepsTheProgramTextAndShowsItsTranslation)
{
    const auto make = [](QLineEdit& edit, const QString& text) {
        edit.setReadOnly(false);
        edit.setText(text);
    };
    const auto [chinese, english] = DrawnPair<QLineEdit>(make, "点频模式", "Fixed frequency mode");
    EXPECT_EQ(chinese, english);

    QLineEdit edit;
    edit.setText(QStringLiteral("没有选择频带"));
    EXPECT_EQ(edit.text(), QStringLiteral("没有选择频带"));  // the state the program reads back
    QLineEdit shown;
    shown.setText(QStringLiteral("No band selected"));
    EXPECT_EQ(Drawn(edit), Drawn(shown));
}

TEST_F(TranslatedWidgets, WhatTheOperatorTypesIsShownAsTyped)
{
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("数据"));
    QApplication::sendEvent(&edit, &typed);
    ASSERT_EQ(edit.text(), QStringLiteral("数据"));  // a text that has a translation ("Data")
    edit.clearFocus();
    QLineEdit asTranslated;
    asTranslated.setText(QStringLiteral("Data"));
    const QImage drawn = Drawn(edit);
    EXPECT_NE(drawn, Drawn(asTranslated));

    // The program writing the field shows its translation again.
    edit.setText(QStringLiteral("点频模式"));
    QLineEdit mode;
    mode.setText(QStringLiteral("Fixed frequency mode"));
    EXPECT_EQ(Drawn(edit), Drawn(mode));
}

TEST_F(TranslatedWidgets, TheFocusedEditShowsWhatItHolds)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("点频模式"));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.hasFocus(); }, kEventBoundMs));
    QLineEdit english;
    english.setText(QStringLiteral("Fixed frequency mode"));
    EXPECT_NE(Drawn(edit), Drawn(english));
}

TEST_F(TranslatedWidgets, DropDownEntriesAndGroupTitlesAreShownTranslated)
{
    const auto combo = [](QComboBox& box, const QString& text) {
        box.addItem(text);
        box.setCurrentIndex(0);
    };
    const auto [chineseCombo, englishCombo] = DrawnPair<QComboBox>(combo, "扫频模式", "Sweep mode");
    EXPECT_EQ(chineseCombo, englishCombo);

    const auto group = [](QGroupBox& box, const QString& text) { box.setTitle(text); };
    const auto [chineseGroup, englishGroup] = DrawnPair<QGroupBox>(group, "点频模式", "Fixed frequency mode");
    EXPECT_EQ(chineseGroup, englishGroup);

    QComboBox box;
    box.addItem(QStringLiteral("反射模式"));
    EXPECT_EQ(box.currentText(), QStringLiteral("反射模式"));
}

TEST_F(TranslatedWidgets, TheCurvesPowerLineIsTheEditionsOwn)
{
    // The fields hold tenths of a dBm; the English report language has its own line.
    EXPECT_EQ(PowerText(QStringLiteral("430"), QStringLiteral("425"), true, false),
              QStringLiteral("Power 1: 43.0dBm  Power 2: 42.5dBm"));
    EXPECT_EQ(PowerText(QStringLiteral("430"), QStringLiteral("-15"), true, true),
              QStringLiteral("Power 1: 43.0dBm  Power 2: -1.5dBm"));
}
