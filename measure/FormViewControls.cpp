// The controls of dialog template 102 and the id -> widget table of the view.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QSpinBox>

#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"
#include "measure/FormTemplate.h"
#include "measure/StartPress.h"

namespace {

// Builds both multi-line kinds; readOnly decides scrolling and wrapping too. A read-only box keeps
// the default wrapping and gets a vertical bar once its text outgrows it, while the typing kind
// has no bars at all, so text beyond its frame is simply cut off.
QPlainTextEdit* MultiLineEdit(QWidget* parent, bool readOnly)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(readOnly);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(readOnly ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The PIM read-out holds one number in a large face; a substitute face wider than the
    // panel's own must not break it over lines, where only its last digit would show.
    if (!readOnly) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->document()->setDocumentMargin(0);
    }
    return edit;
}

QLabel* Picture(QWidget* parent, int pictureId)
{
    auto* label = new QLabel(parent);
    label->setPixmap(FormPicture(pictureId));
    // The label has no size yet; scaling makes the picture fill whatever rectangle the caller
    // gives it later, without keeping its proportions.
    label->setScaledContents(true);
    return label;
}

QComboBox* Combo(QWidget* parent, const std::vector<const char*>& items, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    // Must come after the items: Qt selects the first item by itself when one is added to an empty
    // combo.
    combo->setCurrentIndex(-1);  // nothing is selected at start
    return combo;
}

}  // namespace

// Creates the widget for one template entry, without placing or naming it. New widgets are
// children of the form, which deletes them; the curve is the view's own member, so a second Curve
// entry would yield the same widget again. A null result means there is no window to place.
QWidget* CKesmarFormView::MakeControl(const ControlSpec& entry)
{
    const QString caption = QString::fromUtf8(entry.caption);
    switch (entry.kind) {
    case ControlKind::PushButton: return new QPushButton(caption, this);
    case ControlKind::PictureButton: {
        auto* button = new PictureButton(caption, this);
        if (entry.picture)
            button->SetPicture(entry.picture);
        return button;
    }
    case ControlKind::Label: return new QLabel(caption, this);
    case ControlKind::Edit: return new QLineEdit(this);
    case ControlKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        return edit;
    }
    case ControlKind::MultiLineEdit: return MultiLineEdit(this, false);
    case ControlKind::ReadOnlyMultiLineEdit: return MultiLineEdit(this, true);
    case ControlKind::Group: return new QGroupBox(caption, this);
    case ControlKind::Picture: return Picture(this, entry.picture);
    case ControlKind::DropList: return Combo(this, PortListItems(), false);
    case ControlKind::DropCombo: return Combo(this, EquipmentTypeItems(), true);
    case ControlKind::CheckBox: return new QCheckBox(caption, this);
    case ControlKind::Spin: return new QSpinBox(this);
    case ControlKind::Curve: return &m_graph;  // the curve control takes the frame over
    case ControlKind::SerialPort: return nullptr;  // m_MSComm has no window
    }
    return nullptr;
}

// Works in two passes, because stacking can only be settled once every control exists. The button
// and port lookups and the connections come last, since they find their widgets through the id
// table filled here.
void CKesmarFormView::BuildControls()
{
    for (const ControlSpec& entry : FormTemplate()) {
        QWidget* control = MakeControl(entry);
        if (!control)
            continue;
        control->setObjectName(QString::number(entry.id));
        // The template's right and bottom are exclusive: left 10 and right 110 give a width of
        // 100.
        control->setGeometry(entry.rect.ToQRect());
        control->setHidden(entry.hidden);
        // Ids have to be unique: a repeated one would replace the earlier widget here, leaving
        // that one on the form but out of reach by id.
        m_controls[entry.id] = control;
    }
    // Group frames lie under the controls placed on them.
    for (const ControlSpec& entry : FormTemplate()) {
        if (entry.kind == ControlKind::Group)
            Control(entry.id)->lower();
    }
    // Comes after the groups because each lower() goes beneath everything before it; the curve
    // thus ends up under the group frames as well.
    m_graph.lower();

    m_btnStartStop = qobject_cast<QPushButton*>(Control(IDC_START_STOP));
    m_btnScan = qobject_cast<QPushButton*>(Control(IDC_SCAN));
    m_cbPort = qobject_cast<QComboBox*>(Control(IDC_PORT_LIST));
    connect(qobject_cast<QPushButton*>(Control(IDC_EXIT)), &QPushButton::clicked, this,
            [this] { OnExit(); });
    connect(m_btnScan, &QPushButton::clicked, this, [this] { OnButton1(); });
    connect(m_btnStartStop, &QPushButton::clicked, this,
            [this] { OnStartStopPressed(StartPress::TakeCommandPress()); });
    connect(&m_MSComm, &CMSComm::OnComm, this, [this] { OnComm(); });
    // Queued: the loss may be found inside a write of the sender, which must return first.
    connect(&m_MSComm, &CMSComm::PortLost, this, [this] { OnPortLost(); }, Qt::QueuedConnection);
    ConnectFileStrip();
    ConnectPanelHandlers();
    ConnectFactoryHandlers();
}

// Reads the text from the widget itself, not from the template, so later changes show. An
// unselected drop list, or a kind not tested here such as the spin box, gives an empty string.
QString CKesmarFormView::ControlCaption(int id) const
{
    QWidget* control = Control(id);
    // The common button base covers push buttons and check boxes in one test.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return edit->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return QString();
}
