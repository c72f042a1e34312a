/*
 * Declares the private side of the video widget, which overrides backend creation and qObject()
 * from its base.
 */
#ifndef SONIVO_VIDEOWIDGET_P_H
#define SONIVO_VIDEOWIDGET_P_H

#include "abstractvideooutput_p.h"
#include "videowidget.h"

namespace Sonivo
{

class VideoWidgetPrivate : public AbstractVideoOutputPrivate
{
public:
    VideoWidgetPrivate();
    void createBackendObject() override;
    QObject *qObject() override;
};

}

#endif
