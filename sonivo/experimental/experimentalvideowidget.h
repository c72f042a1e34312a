#ifndef SONIVO_EXPERIMENTAL_VIDEOWIDGET_H
#define SONIVO_EXPERIMENTAL_VIDEOWIDGET_H

#include "videowidget.h"

#include <QImage>

namespace Sonivo
{
namespace Experimental
{

// The framework's video widget with a still of the picture.
class VideoWidget : public Sonivo::VideoWidget
{
    Q_OBJECT
public:
    explicit VideoWidget(QWidget *parent = nullptr);

    // A null image when the back-end cannot take one.
    QImage snapshot() const;
};

}
}

#endif
