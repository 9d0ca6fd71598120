#pragma once
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The calculator's message boxes carry its own title.
inline constexpr const char* kMixCalcTitle = "MixCalc";
int MixCalcMessage(QWidget* parent, const QString& text);

// The calculator's field exchange between its members and its controls, with the rules of the
// original framework: saving goes field by field and stops at the first that fails, with the
// standard notice and the focus on that field; the fields before it keep what they took, the
// fields after it keep their previous values. Writing holds back the controls' change signals.
class FieldExchange {
public:
    using Lookup = std::function<QWidget*(int id)>;

    FieldExchange(Lookup lookup, bool save, QWidget* boxParent);

    bool Saving() const { return m_save; }
    bool Failed() const { return m_failed; }
    int FailedId() const { return m_failedId; }

    // A float field: a text that is no number fails and leaves the member unchanged.
    void Float(int id, float& value);
    // The range check that follows a float field: the value has been taken over all the same,
    // and a value outside [min, max] fails the exchange here.
    void FloatRange(int id, float value, float min, float max);
    // A text field (edits, result boxes, labels).
    void Text(int id, QString& value);

private:
    void fail(int id, const QString& notice);

    Lookup m_lookup;
    bool m_save;
    QWidget* m_boxParent;
    bool m_failed = false;
    int m_failedId = 0;
};

// How a float field reads: at most 31 characters; after leading blanks or tabs a decimal
// number followed by nothing but blanks or tabs; a value of zero only when the text starts
// with the digit 0 (so an empty field is no number).
std::optional<float> ParseFloatField(const QString& text);

// The text a control shows, and setting it without its change signals ("\r\n" in the members
// is a line break in the multi-line boxes).
QString ControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);
