/*
 * Supplies shared test data for the data exchange's prompts together with the helper that raises
 * one. Each case pairs a rejected field text with the exchange call that rejects it and the prompt
 * expected in three languages. PromptOf puts the text into a lone line edit, runs the exchange in
 * the reading direction and returns the last scripted message, which the caller compares with the
 * language in use.
 */
#pragma once
#include <QLineEdit>
#include <QString>

#include <functional>
#include <vector>

#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"

// The standard prompts of the data exchange, one case per kind of field, with the text each
// edition shows: the program's Chinese and its English and German translations.
struct PromptCase {
    const char* text;  // what the field holds
    // Must address control id 1, the one id PromptOf resolves to a field.
    std::function<void(DataExchange&)> exchange;
    const char* chinese;
    const char* english;
    const char* german;
};

// Targets for the exchange calls, one for each value type in the cases. Their contents are not
// compared here.
struct PromptFields {
    int i = 0;
    float f = 0;
    double d = 0;
    unsigned char b = 0;
    unsigned u = 0;
    QString s;
};

// The lambdas refer to the caller's m, so m must outlive the returned cases. Each text breaks one
// rule. "0" with just a minimum of 1 shows the largest int as the upper bound. "99999999999" does
// not fit an int, and "1e39" exceeds the float maximum of about 3.4e38, so both get the plain
// prompt without bounds. "48" lies one above its limit of 47, and the last text has 12 characters
// where 11 are allowed.
inline std::vector<PromptCase> StandardPromptCases(PromptFields& m)
{
    return {
        {"150", [&](DataExchange& dx) { dx.Int(1, m.i, 1, 100); }, "请输入一个介于 1 和 100 之间的整数。",
         "Please enter an integer between 1 and 100.", "Bitte eine ganze Zahl zwischen 1 und 100 eingeben."},
        {"0", [&](DataExchange& dx) { dx.Int(1, m.i, 1); }, "请输入一个介于 1 和 2147483647 之间的整数。",
         "Please enter an integer between 1 and 2147483647.",
         "Bitte eine ganze Zahl zwischen 1 und 2147483647 eingeben."},
        {"99999999999", [&](DataExchange& dx) { dx.Int(1, m.i); }, "请输入一个整数。", "Please enter an integer.",
         "Bitte eine ganze Zahl eingeben."},
        {"abc", [&](DataExchange& dx) { dx.Float(1, m.f); }, "请输入一个数字。", "Please enter a number.",
         "Bitte eine Zahl eingeben."},
        {"1e39", [&](DataExchange& dx) { dx.Float(1, m.f); }, "请输入一个数字。", "Please enter a number.",
         "Bitte eine Zahl eingeben."},
        {"10", [&](DataExchange& dx) { dx.Float(1, m.f, -99.9, 9.9); }, "请输入一个介于 -99.9 和 9.9 之间的数字。",
         "Please enter a number between -99.9 and 9.9.", "Bitte eine Zahl zwischen -99.9 und 9.9 eingeben."},
        {"-100", [&](DataExchange& dx) { dx.Double(1, m.d, -99.9, 9.9); }, "请输入一个介于 -99.9 和 9.9 之间的数字。",
         "Please enter a number between -99.9 and 9.9.", "Bitte eine Zahl zwischen -99.9 und 9.9 eingeben."},
        {"300", [&](DataExchange& dx) { dx.Byte(1, m.b); }, "请输入一个介于 0 和 255 之间的整数。",
         "Please enter an integer between 0 and 255.", "Bitte eine ganze Zahl zwischen 0 und 255 eingeben."},
        {"200", [&](DataExchange& dx) { dx.Byte(1, m.b, 0, 127); }, "请输入一个介于 0 和 127 之间的整数。",
         "Please enter an integer between 0 and 127.", "Bitte eine ganze Zahl zwischen 0 und 127 eingeben."},
        {"-5", [&](DataExchange& dx) { dx.Unsigned(1, m.u); }, "请输入一个正整数。", "Please enter a positive integer.",
         "Bitte eine positive ganze Zahl eingeben."},
        {"48", [&](DataExchange& dx) { dx.Unsigned(1, m.u, 20u, 47u); }, "请输入一个介于 20 和 47 之间的整数。",
         "Please enter an integer between 20 and 47.", "Bitte eine ganze Zahl zwischen 20 und 47 eingeben."},
        {"123456789012", [&](DataExchange& dx) { dx.Text(1, m.s, 11); }, "请输入不超过 11 个字符。",
         "Please enter no more than 11 characters.", "Bitte höchstens 11 Zeichen eingeben."},
    };
}

// The prompt one case raises, with scripted message boxes; empty when none was shown.
inline QString PromptOf(const PromptCase& c)
{
    QLineEdit field;
    field.setText(QString::fromUtf8(c.text));
    // Without this, a case that shows no prompt would return the text of the case before it.
    MessageBoxScript::Clear();
    // The true selects the direction from field to variable, where input is validated. Any id but
    // 1 resolves to null.
    UpdateData([&](int id) { return id == 1 ? &field : nullptr; }, true, c.exchange);
    return MessageBoxScript::LastText();
}
