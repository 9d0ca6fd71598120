#pragma once
#include <QDialog>

#include <functional>
#include <map>

class DataShow;
class QComboBox;
class QPushButton;

// The screen height at the preview's last layout; 0 = lay out at the next paint.
extern int g_nPreviewScreenHeight;

// Where the preview's controls go for a screen height: the buttons span from top to
// buttonBottom, the combo (its drop-down included) to comboBottom.
struct PreviewRows {
    int top = 0;
    int buttonBottom = 0;
    int comboBottom = 0;
};
PreviewRows PreviewControlRows(int screenHeight);

// The print-preview dialog (dialog 196, "打印"): the report picture as it will be printed,
// made afresh at every paint in the language chosen in its combo; "打印" prints it. Both
// buttons take the skin away when the dialog ends.
class CPrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { IDC_LANG = 1225 };
    // graph: the view's curve control (null without a view); print: the frame's printing.
    CPrintPreviewDlg(DataShow* graph, std::function<void()> print, QWidget* parent = nullptr);
    int DoModal();
    QWidget* Control(int id) const;

    void OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnSelchangeLang();
    int PaintCount() const { return m_paints; }

    QComboBox* m_comboLang = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void DrawReportBitmap(QPainter& p, const QString& path);
    void LayOutControls();

    DataShow* m_graph;
    std::function<void()> m_print;
    std::map<int, QWidget*> m_controls;
    int m_paints = 0;
};
