/*
 * Gives modal settings dialogs a table from numeric ids to widgets and moves values between those
 * widgets and the derived class's members. The Add helpers build the rows and enter widgets under
 * their ids; the exchange, focus and text helpers find them again through that table, so a widget
 * has to be registered before anything asks for its id. DoModal starts with OnInitDialog, which
 * shows the members in the fields, and OnOK reads the fields back and closes only when the
 * exchange succeeds.
 */
#include "settings/SmallDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DataExchange.h"
#include "platform/ModalDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

SmallDialog::SmallDialog(const char* caption, QWidget* parent)
    : QDialog(parent), m_layout(new QVBoxLayout(this))
{
    setWindowTitle(QString::fromUtf8(caption));
}

int SmallDialog::DoModal()
{
    return RunModalDialog(*this, [this] { OnInitDialog(); });
}

void SmallDialog::OnInitDialog() { UpdateData(false); }

void SmallDialog::OnOK()
{
    // Closes with done() because accept() is overridden to call OnOK and would come back here
    // without end. A refused field leaves the dialog open.
    if (UpdateData(true))
        done(IDOK);
}

void SmallDialog::OnCancel() { done(IDCANCEL); }

QWidget* SmallDialog::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

bool SmallDialog::UpdateData(bool saveAndValidate)
{
    // The leading :: picks the platform's free function, which this member's own name would
    // otherwise hide. It gets the id lookup and the virtual DoDataExchange, so one field list in
    // the derived class serves both directions.
    return ::UpdateData([this](int id) { return Control(id); }, saveAndValidate,
                        [this](DataExchange& dx) { DoDataExchange(dx); });
}

bool SmallDialog::TakeQuietly()
{
    return ::TakeQuietly([this](int id) { return Control(id); }, [this](DataExchange& dx) { DoDataExchange(dx); });
}

void SmallDialog::RefuseOnLeaving(int id)
{
    auto* edit = qobject_cast<QLineEdit*>(Control(id));
    if (!edit)
        return;
    // Enter leaves the focus where it is and goes on to OK, which checks the fields itself; a
    // prompt of this dialog's own taking the focus is no leaving either.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        QWidget* modal = QApplication::activeModalWidget();
        if (edit->hasFocus() || m_checkingLeftField || (modal && modal != this))
            return;
        // UpdateData takes the dialog's whole exchange, not just the edit that was left. A prompt
        // or a focus change during it can make an edit finish again; the flag keeps that from
        // starting a second check inside the first.
        m_checkingLeftField = true;
        UpdateData(true);
        m_checkingLeftField = false;
    });
}

void SmallDialog::DoDataExchange(DataExchange& /*dx*/) {}

void SmallDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // click() does nothing on a disabled button, so Enter is then swallowed and does not fall
    // through to OK.
    if (auto* button = qobject_cast<QAbstractButton*>(Control(m_defaultButton)))
        button->click();
    else
        SmallDialog::OnOK();  // no default button: Enter is the framework's OK
}

void SmallDialog::BeginGroup(const QString& title)
{
    if (title.isEmpty()) {
        // The finished group stays in m_layout. With the pointer cleared, the next row makes
        // CurrentGrid open a plain grid below it.
        m_grid = nullptr;
        return;
    }
    auto* group = new QGroupBox(title, this);
    m_grid = new QGridLayout(group);
    m_layout->addWidget(group);
}

QGridLayout* SmallDialog::CurrentGrid()
{
    if (!m_grid) {
        m_grid = new QGridLayout;
        m_layout->addLayout(m_grid);
    }
    return m_grid;
}

QLineEdit* SmallDialog::AddEdit(int id, const QString& label, const QString& unit, int labelId,
                                int unitId)
{
    QGridLayout* grid = CurrentGrid();
    // Read once, before anything is added, because the label would already raise the count and
    // push the edit a row further down. With rows 0 to 2 in use the count is 3, so label, edit and
    // unit all go to row 3.
    const int row = grid->rowCount();
    auto* edit = new QLineEdit(this);
    // Never narrower than its hint: a label widened for its translation after the dialog was
    // laid out would otherwise squeeze the entry until it shows only the end of its value.
    edit->setSizePolicy(QSizePolicy::MinimumExpanding, edit->sizePolicy().verticalPolicy());
    Register(id, edit);
    if (!label.isEmpty()) {
        auto* text = new QLabel(label, this);
        text->setBuddy(edit);
        grid->addWidget(text, row, 0);
        if (labelId)
            Register(labelId, text);
    }
    grid->addWidget(edit, row, 1);
    // A unit label with an id is made even when its text is empty, so that SetControlText can fill
    // it later.
    if (!unit.isEmpty() || unitId) {
        auto* text = new QLabel(unit, this);
        grid->addWidget(text, row, 2);
        if (unitId)
            Register(unitId, text);
    }
    return edit;
}

void SmallDialog::AddControlRow(int id, const QString& label, QWidget* control)
{
    QGridLayout* grid = CurrentGrid();
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(control, row, 1);
    Register(id, control);
}

QCheckBox* SmallDialog::AddCheck(int id, const QString& text)
{
    QGridLayout* grid = CurrentGrid();
    auto* box = new QCheckBox(text, this);
    grid->addWidget(box, grid->rowCount(), 0, 1, 3);
    Register(id, box);
    return box;
}

QLabel* SmallDialog::AddText(int id, const QString& text)
{
    QGridLayout* grid = CurrentGrid();
    auto* label = new QLabel(text, this);
    grid->addWidget(label, grid->rowCount(), 0, 1, 3);
    if (id)
        Register(id, label);
    return label;
}

QPushButton* SmallDialog::AddButton(int id, const QString& text,
                                    const std::function<void()>& clicked, bool isDefault)
{
    // The row enters m_layout with the first button, so groups and rows begun after that appear
    // below the buttons. The stretch keeps the buttons at the right.
    if (!m_buttons) {
        m_buttons = new QHBoxLayout;
        m_buttons->addStretch(1);
        m_layout->addLayout(m_buttons);
    }
    auto* button = new QPushButton(text, this);
    // Enter goes through keyPressEvent, which presses the default button as the template has it.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    // A later default button replaces the id kept here, and Enter follows the last one.
    if (isDefault)
        m_defaultButton = id;
    m_buttons->addWidget(button);
    Register(id, button);
    connect(button, &QPushButton::clicked, this, [clicked] { clicked(); });
    return button;
}

void SmallDialog::AddOkCancel(const char* okText, const char* cancelText)
{
    AddButton(IDOK, QString::fromUtf8(okText), [this] { OnOK(); }, true);
    AddButton(IDCANCEL, QString::fromUtf8(cancelText), [this] { OnCancel(); });
}

// An id used twice leads to the later widget; the earlier one stays on the dialog but can no
// longer be found by id. The table holds plain pointers and does not own the widgets.
void SmallDialog::Register(int id, QWidget* widget) { m_controls[id] = widget; }

bool SmallDialog::NamePartTaken(int id, const char* field, const QString& part, bool cellSeparator)
{
    const std::optional<QString> fault = FileNamePartFault(part, cellSeparator);
    if (!fault)
        return true;
    AfxMessageBox(FileNamePartRefusal(field, *fault));
    FocusControl(id);
    return false;
}

void SmallDialog::FocusControl(int id)
{
    QWidget* control = Control(id);
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

QString SmallDialog::ControlText(int id) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(Control(id)))
        return label->text();
    return {};
}

bool SmallDialog::NonBlankFieldsAreNumbers(std::initializer_list<int> ids, bool integers)
{
    // The numbers read are thrown away and only the result counts; no member of the dialog
    // changes. With integers set, "12" and a field of spaces pass while "3.5" is refused.
    return ::UpdateData([this](int id) { return Control(id); }, true, [&](DataExchange& dx) {
        for (int id : ids) {
            QString text;
            dx.Text(id, text);
            if (text.trimmed().isEmpty())
                continue;
            int whole = 0;
            double number = 0.0;
            if (integers)
                dx.Int(id, whole);
            else
                dx.Double(id, number);
        }
    });
}

void SmallDialog::SetControlText(int id, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
        const QSignalBlocker quiet(edit);  // a program's own write is no edit of the operator
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(Control(id))) {
        label->setText(text);
    }
}

void SmallDialog::EnableControl(int id, bool enabled)
{
    if (QWidget* control = Control(id))
        control->setEnabled(enabled);
}
