#ifndef SONIVO_EXPERIMENTAL_VIDEOFRAME2_H
#define SONIVO_EXPERIMENTAL_VIDEOFRAME2_H

#include <QByteArray>
#include <QMetaType>

namespace Sonivo
{
namespace Experimental
{

// One decoded video frame as a back-end hands it out: its planes of
// bytes, size, shape and pixel format.
struct VideoFrame2 {
    // RGB formats keep QImage's numbers; YUV ones lie above them.
    enum Format {
        Format_Invalid = 0,
        Format_RGB32 = 4,
        Format_RGB888 = 13,
        Format_YV12 = 0x40000001,
        Format_YUY2 = 0x40000002
    };

    int width = 0;
    int height = 0;
    double aspectRatio = 1.0;
    Format format = Format_Invalid;
    QByteArray data0;
    QByteArray data1;
    QByteArray data2;
};

// The frame VideoDataOutput::frameForTime hands out.
struct VideoFrame {
    const char *data = nullptr;
    int width = 0;
    int height = 0;
    int format = 0;
};

}
}

Q_DECLARE_METATYPE(Sonivo::Experimental::VideoFrame2)

#endif
