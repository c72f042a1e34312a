#ifndef SONIVO_VIDEOWIDGET_H
#define SONIVO_VIDEOWIDGET_H

#include "abstractvideooutput.h"

#include <QImage>
#include <QWidget>

namespace Sonivo
{

class VideoWidgetPrivate;

// A widget that shows the video of a media graph; the back-end draws it.
class VideoWidget : public QWidget, public AbstractVideoOutput
{
    Q_OBJECT
public:
    explicit VideoWidget(QWidget *parent = nullptr);
    ~VideoWidget() override;

    // The picture shown now; null when the back-end cannot take one.
    QImage snapshot() const;

protected:
    VideoWidget(VideoWidgetPrivate &dd, QWidget *parent);
};

}

#endif
