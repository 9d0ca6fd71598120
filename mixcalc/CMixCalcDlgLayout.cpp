// The dialog's controls as its template laid them out, in template order (which is also the
// tab order), in dialog units of its 8-point font. The two halves stand a little wider apart
// than the carriers' column, and the range labels, the two calculate buttons, the hint and the
// histogram's title are wider than the captions of one language need: every edition's texts
// are drawn whole. The histogram's end labels hold the widest range ("100000.0"), and the
// fifteen carriers stand in one column.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/CalcBandTable.h"
#include "mixcalc/ImOrders.h"
#include "mixcalc/MixCalcImages.h"

namespace {

// A dialog unit of the 8-point font is 6/4 pixel across and 13/8 pixel down.
constexpr int kUnitX = 6;
constexpr int kUnitXDiv = 4;
constexpr int kUnitY = 13;
constexpr int kUnitYDiv = 8;
constexpr int kDialogWidthDu = 523;
constexpr int kDialogHeightDu = 376;
constexpr int kComboEditHeightDu = 13;  // a drop-down combo's rectangle includes its list
constexpr int kFontPx = 12;
constexpr int kNoId = -1;

enum class Kind { Edit, HiddenEdit, ResultBox, Button, DefaultButton, Static, DisabledStatic,
                  RightStatic, Combo, Group, Picture };

struct ControlRow {
    int id;
    Kind kind;
    const char* text;
    int x, y, w, h;
};

constexpr ControlRow kControls[] = {
    {1001, Kind::Edit, "", 171, 55, 47, 14},
    {1003, Kind::Edit, "", 171, 74, 47, 14},
    {1005, Kind::HiddenEdit, "", 171, 93, 47, 14},
    {1007, Kind::HiddenEdit, "", 171, 112, 47, 14},
    {1009, Kind::HiddenEdit, "", 171, 131, 47, 14},
    {1011, Kind::HiddenEdit, "", 171, 150, 47, 14},
    {1013, Kind::HiddenEdit, "", 171, 169, 47, 14},
    {1015, Kind::HiddenEdit, "", 171, 188, 47, 14},
    {1017, Kind::HiddenEdit, "", 171, 207, 47, 14},
    {1019, Kind::HiddenEdit, "", 171, 226, 47, 14},
    {1021, Kind::HiddenEdit, "", 171, 245, 47, 14},
    {1023, Kind::HiddenEdit, "", 171, 264, 47, 14},
    {1020, Kind::HiddenEdit, "", 171, 283, 47, 14},
    {1022, Kind::HiddenEdit, "", 171, 302, 47, 14},
    {1024, Kind::HiddenEdit, "", 171, 321, 47, 14},
    {1027, Kind::Edit, "", 244, 147, 47, 15},
    {1025, Kind::ResultBox, "", 13, 61, 57, 283},
    {1029, Kind::ResultBox, "", 301, 61, 210, 143},
    {1030, Kind::Button, "<-计算", 89, 168, 58, 14},
    {1031, Kind::Button, "计算->", 239, 168, 58, 14},
    {kNoId, Kind::DisabledStatic, "点击“Tab”或“空格”键移动光标到下一个编辑框", 116, 354, 340, 8},
    {1, Kind::DefaultButton, "退出", 466, 356, 50, 14},
    {1000, Kind::Combo, "", 65, 9, 69, 226},
    {kNoId, Kind::Static, "频段：", 11, 12, 43, 8},
    {1026, Kind::Combo, "", 224, 9, 33, 223},
    {kNoId, Kind::Static, "载波个数：", 160, 12, 61, 8},
    {kNoId, Kind::Group, "fIM(MHz)", 12, 50, 60, 295},
    {kNoId, Kind::Group, "由载波算互调", 7, 39, 147, 310},
    {kNoId, Kind::Group, "由互调算载波组合", 236, 39, 280, 310},
    {kNoId, Kind::Group, "载波组合(MHz)", 299, 50, 214, 157},
    {1028, Kind::Combo, "", 312, 9, 33, 58},
    {kNoId, Kind::Static, "阶数：", 271, 13, 40, 8},
    {kNoId, Kind::Group, "载波(MHz)", 163, 39, 63, 310},
    {kNoId, Kind::Group, "fIM(MHz)", 239, 137, 58, 26},
    {1032, Kind::Edit, "", 100, 121, 47, 15},
    {kNoId, Kind::Group, "fIM 范围(MHz)", 72, 108, 80, 55},
    {1033, Kind::Edit, "", 100, 145, 47, 15},
    {kNoId, Kind::Static, "从", 74, 125, 25, 8},
    {kNoId, Kind::Static, "至", 74, 147, 25, 8},
    {1038, Kind::Picture, "", 401, 7, 109, 23},
    {1039, Kind::Static, "", 299, 330, 44, 16},
    {kNoId, Kind::Static, "fIM 概率\r\n(P)", 239, 266, 60, 23},
    {1040, Kind::RightStatic, "", 468, 330, 44, 16},
};

int PxX(int du) { return (du * kUnitX + kUnitXDiv / 2) / kUnitXDiv; }
int PxY(int du) { return (du * kUnitY + kUnitYDiv / 2) / kUnitYDiv; }

QStringList ComboItems(int id)
{
    QStringList items;
    if (id == CMixCalcDlg::IDC_BAND)
        for (const CalcBandRow& band : kCalcBands)
            items << QString::fromUtf8(band.text);
    else if (id == CMixCalcDlg::IDC_CARRIER_COUNT)
        for (int n = 2; n <= kMaxCarriers; ++n)
            items << QString::number(n);
    else
        for (const ImOrderRow& order : kImOrders)
            items << QString::fromLatin1(order.text);
    return items;
}

QComboBox* MakeCombo(int id, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);  // the edit part takes what is typed, as typed
    combo->addItems(ComboItems(id));
    combo->setCurrentIndex(-1);
    return combo;
}

QWidget* MakeControl(const ControlRow& row, QWidget* parent)
{
    const QString text = QString::fromUtf8(row.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    switch (row.kind) {
    case Kind::Edit:
    case Kind::HiddenEdit:
        return new QLineEdit(parent);
    case Kind::ResultBox: {
        auto* box = new QPlainTextEdit(parent);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setTabChangesFocus(true);
        return box;
    }
    case Kind::Button:
    case Kind::DefaultButton:
        return new QPushButton(text, parent);
    case Kind::Static:
    case Kind::DisabledStatic:
    case Kind::RightStatic:
        return new QLabel(text, parent);
    case Kind::Combo:
        return MakeCombo(row.id, parent);
    case Kind::Group:
        return new QGroupBox(text, parent);
    case Kind::Picture:
        return new QLabel(parent);
    }
    return nullptr;
}

void Style(QWidget* control, const ControlRow& row)
{
    int height = row.h;
    if (row.kind == Kind::Combo)
        height = kComboEditHeightDu;
    control->setGeometry(PxX(row.x), PxY(row.y), PxX(row.w), PxY(height));
    switch (row.kind) {
    case Kind::HiddenEdit:
    case Kind::Picture:
        control->hide();  // the picture is shown by the start-up, the edits by the count
        break;
    case Kind::DefaultButton:
        static_cast<QPushButton*>(control)->setDefault(true);
        break;
    case Kind::DisabledStatic:
        control->setEnabled(false);
        break;
    case Kind::RightStatic:
        static_cast<QLabel*>(control)->setAlignment(Qt::AlignRight | Qt::AlignTop);
        break;
    case Kind::Static:
        static_cast<QLabel*>(control)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    case Kind::Group:
        // A frame only: what lies inside it is reached and drawn through it.
        control->setAttribute(Qt::WA_TransparentForMouseEvents);
        control->setFocusPolicy(Qt::NoFocus);
        break;
    default:
        break;
    }
}

}  // namespace

void CMixCalcDlg::CreateControls()
{
    QFont font = this->font();
    font.setPixelSize(kFontPx);
    setFont(font);
    setFixedSize(PxX(kDialogWidthDu), PxY(kDialogHeightDu));
    std::vector<QWidget*> groups;
    for (const ControlRow& row : kControls) {
        QWidget* control = MakeControl(row, this);
        Style(control, row);
        if (row.kind == Kind::Group)
            groups.push_back(control);
        if (row.id != kNoId)
            m_controls[row.id] = control;
    }
    for (QWidget* group : groups)
        group->lower();  // frames stay behind the controls they hold
    static_cast<QLabel*>(Control(IDC_LOGO))->setPixmap(LogoPixmap());
}
