#pragma once
#include <QDialog>
#include <QImage>

#include <functional>
#include <map>

class DataShow;
class QComboBox;
class QPushButton;

// The screen height at the preview's last layout; 0 = lay out at the next paint.
extern int g_nPreviewScreenHeight;

// Where the preview's controls go for a screen height: the buttons span from top to
// buttonBottom, the combo (its drop-down included) to comboBottom. A picture that reaches
// down to the row (pictureHeight, from the top) puts the row 10 pixels below it.
struct PreviewRows {
    int top = 0;
    int buttonBottom = 0;
    int comboBottom = 0;
};
PreviewRows PreviewControlRows(int screenHeight, int pictureHeight = 0);

// The print-preview dialog (dialog 196, "打印"): the report picture as it will be printed, in
// the language chosen in its combo; "打印" prints it. Both buttons take the skin away when the
// dialog ends. The picture is made when the dialog opens and when the language changes, never
// in a paint: a picture that cannot be made is said once, in its message, and the preview is
// refused (or closed) instead of painting a message box again and again.
class CPrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { IDC_LANG = 1225 };
    // graph: the view's curve control (null without a view); print: the frame's printing.
    CPrintPreviewDlg(DataShow* graph, std::function<void()> print, QWidget* parent = nullptr);
    int DoModal();
    QWidget* Control(int id) const;

    // False when the picture cannot be made (its message has been shown): no preview then.
    bool OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnSelchangeLang();
    int PaintCount() const { return m_paints; }

    QComboBox* m_comboLang = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    bool DrawReportBitmap(const QString& path);
    void LayOutControls();

    DataShow* m_graph;
    std::function<void()> m_print;
    std::map<int, QWidget*> m_controls;
    int m_paints = 0;
    QImage m_shown;  // the picture as the preview shows it, shrunk with smoothing
};

// Where the preview draws the picture (its top left at the dialog's), shrunk further where
// the screen is too low for it and the button row below it: at most maxHeight high, the
// width in proportion.
QSize FittedPreviewSize(QSize drawn, int maxHeight);
