#pragma once
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;

// Data exchange between a dialog's members and its controls, with the Windows semantics:
// when saving, fields are taken in order and the first one that fails shows the standard
// prompt in the edition's language ("请输入一个整数。", "请输入一个介于 %1 和 %2 之间的数字。",
// ...), gets the focus and stops the exchange; earlier fields keep what they took. Floats are
// shown with six significant digits.
//
//   bool ok = UpdateData(lookup, true, [&](DataExchange& dx) {
//       dx.Int(1012, m_count, 1, 100);
//       dx.Float(1013, m_level);
//       dx.Text(1014, m_name, 20);
//   });
class DataExchange {
public:
    using ControlLookup = std::function<QWidget*(int id)>;

    // Without `prompt` a failing field stops the exchange silently and keeps the focus where
    // it is: what a field being typed into needs.
    DataExchange(ControlLookup lookup, bool saveAndValidate, bool prompt = true);

    bool Saving() const { return m_save; }
    // While the members are shown, a text control for which `held` answers true keeps what it
    // holds: an entry typed by the operator and not yet taken.
    void HoldWhere(std::function<bool(int id)> held) { m_held = std::move(held); }
    bool Failed() const { return m_failed; }
    int FailedId() const { return m_failedId; }

    // Text fields (QLineEdit, QTextEdit, QPlainTextEdit, QLabel, QAbstractButton text, QComboBox
    // text) by control id. A field that fails keeps the member's previous value. While the
    // members are written to the controls, the controls' own change signals are held back, as
    // the Windows exchange held back their change notifications.
    void Int(int id, int& value, std::optional<int> min = {}, std::optional<int> max = {});
    void Float(int id, float& value, std::optional<double> min = {}, std::optional<double> max = {});
    void Double(int id, double& value, std::optional<double> min = {}, std::optional<double> max = {});
    void Byte(int id, unsigned char& value, std::optional<int> min = {}, std::optional<int> max = {});
    void Unsigned(int id, unsigned& value, std::optional<unsigned> min = {},
                  std::optional<unsigned> max = {});
    void Text(int id, QString& value, int maxChars = 0);
    void Check(int id, int& value);               // check boxes: 0 or 1
    void Radio(int firstId, int& value);          // index of the checked button of a group, -1 none
    void ComboIndex(int id, int& index);          // -1 when nothing is selected
    void ComboText(int id, QString& text);

    // The exchange of a group of radio buttons needs the ids of the group.
    void RadioGroup(std::initializer_list<int> ids, int& value);

private:
    QWidget* control(int id) const;
    bool begin() const { return !m_failed; }
    void fail(int id, const QString& prompt);
    // The field's text when saving; nullopt when the id has no control that holds a text.
    std::optional<QString> takeText(int id) const;
    void showText(int id, const QString& text) const;
    // A whole number of [lowest, highest] (else parsePrompt), then within min..max when given.
    template <typename Member>
    void integerField(int id, Member& value, long long lowest, long long highest,
                      const char* parsePrompt, std::optional<long long> min,
                      std::optional<long long> max);
    // A float or double; a float is checked against its limits in single precision.
    template <typename Member>
    void numberField(int id, Member& value, std::optional<double> min, std::optional<double> max);
    QComboBox* combo(int id) const;
    void radio(const std::vector<QWidget*>& buttons, int& value);

    ControlLookup m_lookup;
    bool m_save;
    bool m_prompt;
    bool m_failed = false;
    int m_failedId = 0;
    std::function<bool(int id)> m_held;
};

// Runs one exchange; false when saving stopped at a failing field (its prompt was shown).
bool UpdateData(const DataExchange::ControlLookup& lookup, bool saveAndValidate,
                const std::function<void(DataExchange&)>& exchange);

// Takes the fields as far as they read, without a prompt: for handlers that follow the
// operator's typing, where a half-typed value is no fault yet. False when a field failed.
bool TakeQuietly(const DataExchange::ControlLookup& lookup, const std::function<void(DataExchange&)>& exchange);

// The standard prompt of a field that holds no number, and of a number outside min..max
// (the bounds as the field shows them), in the edition's language.
QString NumberPrompt();
QString NumberRangePrompt(const QString& min, const QString& max);
// The same for a field that holds no whole number, and for one outside low .. high.
QString IntegerPrompt();
QString IntegerRangePrompt(long long low, long long high);

// The texts a field shows, as the Windows exchange wrote them: floats with six significant
// digits, doubles with fifteen, exact ties rounded away from zero as the original runtime did.
QString FloatFieldText(double value);   // "%.6g" style
QString DoubleFieldText(double value);  // "%.15g" style
QString SignificantText(double value, int digits);  // "%.<digits>g" in the C locale

// How the exchange reads a field: optional blanks, a sign, the digits (and for numbers a
// fraction and an exponent), trailing blanks; anything else, or nothing, fails.
std::optional<long long> ParseIntegerField(const QString& text);
std::optional<double> ParseNumberField(const QString& text);
