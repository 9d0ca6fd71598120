#pragma once
#include <QPixmap>
#include <QPushButton>

// The pictures of the measurement form, by resource id: the start/stop, exit and connect
// faces, the connection lamps, the reflection and transmission diagrams and the top-right
// logo. They are drawn here rather than loaded, so that they scale with the control.
// An unknown id gives a null pixmap.
QPixmap FormPicture(int id);

// A push button that shows a picture, as the form's bitmap buttons did. The caption stays the
// button's state (other code reads it) and is written over the picture.
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    void SetPicture(int pictureId);
    int Picture() const { return m_pictureId; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pictureId = 0;
    QPixmap m_picture;
};
