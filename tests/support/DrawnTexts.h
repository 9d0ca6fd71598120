#pragma once
// The texts a widget draws: the widget is rendered onto a device whose paint engine keeps the
// text of every text item drawn, so a test sees what the screen would show, not what the
// widget holds.
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QWidget>

namespace drawn {

class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QStringList Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        case PdmNumColors: return 0;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpi.physicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpi.physicalDpiY();
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpi.physicalDpiX());
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpi.physicalDpiY());
        default: return 0;
        }
    }

private:
    QSize m_size;
    QImage m_dpi{1, 1, QImage::Format_ARGB32};  // the resolution widgets are drawn at
    mutable TextRecorder m_engine;
};

// The texts that `paint` draws on a device of `size`, joined as they were drawn.
template <typename Paint>
QString TextsPainted(QSize size, Paint paint)
{
    RecordingDevice device(size);
    QPainter p(&device);
    paint(p);
    p.end();
    return device.Texts().join(QString());
}

// The texts `widget` draws, joined as they were drawn.
inline QString TextsDrawn(QWidget& widget)
{
    const QSize size = widget.size().isEmpty() ? widget.sizeHint().expandedTo(QSize(200, 20)) : widget.size();
    if (widget.size().isEmpty())
        widget.resize(size);
    RecordingDevice device(size);
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.Texts().join(QString());
}

}  // namespace drawn
