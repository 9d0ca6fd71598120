/*
 * Checks UpdateData and the DataExchange calls made in its callback, in both directions: with save
 * true, control contents go into variables; with save false, variables go into controls. The
 * Exchange fixture builds a bare dialog whose controls are kept by numeric id, and run() gives
 * UpdateData a lookup into that map. Message boxes are scripted while a fixture test runs, so a
 * prompt is recorded and can be checked afterwards. The FieldText tests call the parsing and
 * formatting functions directly, without a dialog.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "tests/platform/PromptCases.h"

namespace {

// A small dialog: controls by id, as the program's forms keep them.
class Exchange : public testing::Test {
protected:
    // A real prompt would wait for a click that no test makes, so scripting has to start before
    // any exchange runs.
    void SetUp() override { MessageBoxScript::Begin(); }
    void TearDown() override { MessageBoxScript::End(); }

    // The dialog owns the widget as its parent; the map holds a plain pointer for lookup. Adding
    // the same id twice replaces the map entry, while the earlier widget stays in the layout.
    template <typename Widget>
    Widget* add(int id)
    {
        auto* widget = new Widget(&m_dialog);
        m_dialog.layout()->addWidget(widget);
        m_controls[id] = widget;
        return widget;
    }
    QLineEdit* edit(int id, const QString& text)
    {
        QLineEdit* line = add<QLineEdit>(id);
        line->setText(text);
        return line;
    }
    bool run(bool save, const std::function<void(DataExchange&)>& exchange)
    {
        // An id that was never added gives nullptr, which lets a test leave a control out. count()
        // is asked first because operator[] alone would insert an empty entry.
        return UpdateData([this](int id) { return m_controls.count(id) ? m_controls[id] : nullptr; },
                          save, exchange);
    }
    QString prompt() const { return MessageBoxScript::LastText(); }

    QWidget m_dialog;
    // Members are initialised in the order they are declared, so m_dialog must stay above this
    // line. add() finds the layout again through m_dialog.layout().
    QVBoxLayout* m_layout = new QVBoxLayout(&m_dialog);
    std::map<int, QWidget*> m_controls;
};

}  // namespace

TEST_F(Exchange, FirstFailingFieldStopsWithItsPromptAndGetsTheFocus)
{
    // One field that parses, one that does not and one after the failure: each shows a different
    // effect of stopping at 1013.
    edit(1012, QStringLiteral(" 12 "));
    QLineEdit* bad = edit(1013, QStringLiteral("12x"));
    edit(1014, QStringLiteral("changed"));
    m_dialog.show();
    // hasFocus() is true only in the active window, so the dialog must be shown and active before
    // the exchange moves the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));

    int first = 0;
    int second = 5;
    QString third = QStringLiteral("kept");
    const bool ok = run(true, [&](DataExchange& dx) {
        dx.Int(1012, first);
        dx.Int(1013, second);
        dx.Text(1014, third);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(first, 12) << "an earlier field keeps what it took";
    EXPECT_EQ(second, 5) << "the failing field keeps its value";
    EXPECT_EQ(third, QStringLiteral("kept")) << "nothing after the failure is taken";
    // Fatal on purpose, because the next line indexes the first record.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    const ShownMessage& shown = MessageBoxScript::Shown()[0];
    EXPECT_EQ(shown.text, QStringLiteral("请输入一个整数。"));
    EXPECT_EQ(shown.caption, QStringLiteral("Kesmar"));
    EXPECT_EQ(shown.style, unsigned(MB_ICONEXCLAMATION));
    EXPECT_TRUE(bad->hasFocus());
    // The whole text is selected, so the user's next keystroke replaces the bad entry.
    EXPECT_EQ(bad->selectedText(), QStringLiteral("12x"));
}

// The prompts are the program's Chinese texts; the other editions translate them.
TEST_F(Exchange, StandardPromptsForEachKindOfField)
{
    // Declared outside the loop so that it stays alive as long as the cases built from it.
    PromptFields members;
    for (const PromptCase& c : StandardPromptCases(members))
        EXPECT_EQ(PromptOf(c), QString::fromUtf8(c.chinese)) << c.text;
}

TEST_F(Exchange, ValuesWithinTheirRangesAreTaken)
{
    // The values sit on their limits: 47 is the upper bound, 255 the largest byte, -99.9 the lower
    // bound, 0.1 the upper bound, and the last text has exactly the 11 characters allowed.
    edit(1, QStringLiteral("47"));
    edit(2, QStringLiteral("255"));
    edit(3, QStringLiteral(" -99.9"));
    edit(4, QStringLiteral("0.1"));
    edit(5, QStringLiteral("12345678901"));
    unsigned u = 0;
    unsigned char b = 0;
    float f = 0;
    float tenth = 0;
    QString s;
    EXPECT_TRUE(run(true, [&](DataExchange& dx) {
        dx.Unsigned(1, u, 20u, 47u);
        dx.Byte(2, b);
        // As floats, -99.9 is about -99.9000015 and 0.1 about 0.1000000015. Both lie just outside
        // their limits written as double, so a comparison in double would refuse values equal to
        // the bound.
        dx.Float(3, f, -99.9, 9.9);
        dx.Float(4, tenth, 0.0, 0.1);  // compared in single precision, as stored
        dx.Text(5, s, 11);
    }));
    EXPECT_EQ(u, 47u);
    EXPECT_EQ(b, 255);
    EXPECT_FLOAT_EQ(f, -99.9f);
    EXPECT_EQ(tenth, 0.1f);
    EXPECT_EQ(s, QStringLiteral("12345678901"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// Blanks around the number are dropped, and one sign and leading zeros are accepted, always in
// base ten. Any leftover character refuses the whole text, so "12x" gives no value instead of 12.
TEST(FieldText, IntegersAsTheWindowsExchangeReadThem)
{
    struct Case { const char* text; std::optional<long long> expected; };
    const Case cases[] = {
        {"12", 12}, {"  12  ", 12}, {"\t-3", -3}, {"+7", 7}, {"007", 7}, {"-0", 0},
        {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {"1 2", std::nullopt},
        {"12x", std::nullopt}, {"0x10", std::nullopt}, {"1.0", std::nullopt}, {"+-1", std::nullopt},
        {"１２", std::nullopt},  // full-width digits are no digits here
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIntegerField(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// A digit is needed on at least one side of the point: ".5" and "5." pass, "." does not. An
// exponent needs digits too, and "1e999" is refused because it overflows a double, not turned into
// infinity.
TEST(FieldText, NumbersAsTheWindowsExchangeReadThem)
{
    struct Case { const char* text; std::optional<double> expected; };
    const Case cases[] = {
        {"43.25", 43.25}, {" -0.5\t", -0.5}, {"1e3", 1000.0}, {"2.5E-1", 0.25}, {".5", 0.5},
        {"5.", 5.0}, {"+4", 4.0}, {"-.0", 0.0},
        {"", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt}, {"abc", std::nullopt},
        {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x1p3", std::nullopt},
        {"1e999", std::nullopt}, {"4 3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberField(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Trailing zeros go, and the exponent form begins when the rounded value reaches a million:
// 999999.5 rounds to 1e+06. For 1234565 the six digits are cut at 123456.5, a tie that goes up to
// 123457.
TEST(FieldText, SixSignificantDigitsWithTiesAwayFromZero)
{
    struct Case { double value; const char* expected; };
    const Case cases[] = {
        {43.0, "43"}, {43.25, "43.25"}, {-0.5, "-0.5"}, {0.0, "0"}, {0.1f, "0.1"},
        {-99.9f, "-99.9"}, {100000.0, "100000"}, {1234567.0, "1.23457e+06"},
        {1234565.0, "1.23457e+06"},  // an exact tie: away from zero (glibc alone gives ...56)
        {999999.5, "1e+06"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1e20, "1e+20"},
        {-2.5e-7, "-2.5e-07"}, {0.125, "0.125"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatFieldText(c.value), QString::fromLatin1(c.expected)) << c.value;
    // DoubleFieldText keeps fifteen digits where FloatFieldText keeps six. In the last check 2.5
    // cut to one digit is a tie, giving 3 where rounding to even would give 2.
    EXPECT_EQ(DoubleFieldText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(DoubleFieldText(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(SignificantText(2.5, 1), QStringLiteral("3"));
}

TEST_F(Exchange, LoadingWritesMembersWithoutChangeSignals)
{
    QLineEdit* level = edit(1, QString());
    QLineEdit* count = edit(2, QString());
    auto* note = add<QPlainTextEdit>(3);
    auto* label = add<QLabel>(4);
    auto* name = edit(5, QString());
    int changes = 0;
    // Setting a text normally emits textChanged, so a count still at zero at the end shows that
    // loading kept the controls quiet. The connections come after edit() has set its own text.
    QObject::connect(level, &QLineEdit::textChanged, [&] { ++changes; });
    QObject::connect(note, &QPlainTextEdit::textChanged, [&] { ++changes; });
    float value = 43.25f;
    int number = -7;
    double precise = 1.0 / 3;
    QString text = QStringLiteral("DUT 1");
    EXPECT_TRUE(run(false, [&](DataExchange& dx) {
        dx.Float(1, value);
        dx.Int(2, number);
        dx.Text(3, text);
        dx.Double(4, precise);
        // When loading, the length argument becomes the line edit's maxLength, which keeps the
        // user from typing more than 32 characters.
        dx.Text(5, text, 32);
    }));
    EXPECT_EQ(level->text(), QStringLiteral("43.25"));
    EXPECT_EQ(count->text(), QStringLiteral("-7"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("DUT 1"));
    EXPECT_EQ(label->text(), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(name->maxLength(), 32);
    EXPECT_EQ(changes, 0);
}

TEST_F(Exchange, ChecksRadiosAndCombosBothWays)
{
    auto* check = add<QCheckBox>(1185);
    // Radio buttons with the same parent exclude each other by default, so these three form a
    // group without a QButtonGroup.
    auto* first = add<QRadioButton>(10);
    auto* second = add<QRadioButton>(11);
    auto* third = add<QRadioButton>(12);
    first->setText(QStringLiteral("a"));
    auto* combo = add<QComboBox>(20);
    combo->addItems({QStringLiteral("AMPS"), QStringLiteral("EGSM"), QStringLiteral("DCS")});
    auto* picked = add<QComboBox>(21);
    picked->addItems({QStringLiteral("0.5"), QStringLiteral("1.0")});

    int checked = 1;
    int radio = 2;
    int index = 1;
    // Matches "DCS" by its beginning and without regard to case; the other two items do not start
    // with these letters.
    QString band = QStringLiteral("dc");
    // One callback serves both directions, since the save flag given to run() decides. It captures
    // by reference, so a variable changed later is seen by the next run.
    auto exchange = [&](DataExchange& dx) {
        dx.Check(1185, checked);
        dx.RadioGroup({10, 11, 12}, radio);
        dx.ComboIndex(21, index);
        dx.ComboText(20, band);
    };
    EXPECT_TRUE(run(false, exchange));
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(third->isChecked());
    EXPECT_EQ(picked->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("DCS")) << "the first item that begins with the text";

    // Every control is moved away from its loaded state, so the saved values can only come from
    // the controls.
    check->setChecked(false);
    first->setChecked(true);
    picked->setCurrentIndex(0);
    combo->setCurrentIndex(1);
    EXPECT_TRUE(run(true, exchange));
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(band, QStringLiteral("EGSM"));

    // -1 means that no button is checked. Qt ignores setChecked(false) on the checked button of an
    // exclusive group, so clearing all three takes more than unchecking them one by one.
    radio = -1;
    EXPECT_TRUE(run(false, exchange));
    EXPECT_FALSE(first->isChecked() || second->isChecked() || third->isChecked());
    EXPECT_TRUE(run(true, exchange));
    EXPECT_EQ(radio, -1);
}

TEST_F(Exchange, RadioFindsItsGroupFromTheFirstButton)
{
    auto* group = new QButtonGroup(&m_dialog);
    // addButton without an id numbers the buttons from -2 downwards: 30 gets -2, 31 gets -3 and 32
    // gets -4. Position 1 is therefore button(-3).
    for (int id : {30, 31, 32})
        group->addButton(add<QRadioButton>(id));
    int value = 1;
    EXPECT_TRUE(run(false, [&](DataExchange& dx) { dx.Radio(30, value); }));
    EXPECT_TRUE(group->button(-3)->isChecked());  // the second button added
    static_cast<QRadioButton*>(m_controls[32])->setChecked(true);
    EXPECT_TRUE(run(true, [&](DataExchange& dx) { dx.Radio(30, value); }));
    EXPECT_EQ(value, 2);
}

TEST_F(Exchange, AMissingControlIsSkipped)
{
    // Id 1 is never added. Its variable keeps 4, the exchange goes on to id 2, and the run still
    // counts as a success.
    edit(2, QStringLiteral("9"));
    int missing = 4;
    int present = 0;
    EXPECT_TRUE(run(true, [&](DataExchange& dx) {
        dx.Int(1, missing);
        dx.Int(2, present);
    }));
    EXPECT_EQ(missing, 4);
    EXPECT_EQ(present, 9);
}
