/*
 * Offers a media-graph source whose capture devices can be set as descriptions or picked by
 * category, before or after a back-end object exists. Devices set early are kept and passed to the
 * object when it is set up. start(), pause() and stop() ask for the object first, while state()
 * and the device getters only look at one that is already there.
 */
#ifndef SONIVO_EXPERIMENTAL_AVCAPTURE_H
#define SONIVO_EXPERIMENTAL_AVCAPTURE_H

#include "medianode.h"
#include "videocapturedevice.h"

#include <QObject>

namespace Sonivo
{
namespace Experimental
{

class AvCapturePrivate;

// A source node that records from an audio and a video capture device.
class AvCapture : public QObject, public Sonivo::MediaNode
{
    Q_OBJECT
    Q_PROPERTY(Sonivo::AudioCaptureDevice audioCaptureDevice READ audioCaptureDevice WRITE setAudioCaptureDevice)
    Q_PROPERTY(Sonivo::VideoCaptureDevice videoCaptureDevice READ videoCaptureDevice WRITE setVideoCaptureDevice)
public:
    explicit AvCapture(QObject *parent = nullptr);
    // Also takes both devices the user prefers for the category.
    explicit AvCapture(Sonivo::CaptureCategory category, QObject *parent = nullptr);
    ~AvCapture() override;

    // The back-end's state; stopped without one.
    Sonivo::State state() const;

    void setCaptureDevices(Sonivo::CaptureCategory category);
    Sonivo::AudioCaptureDevice audioCaptureDevice() const;
    void setAudioCaptureDevice(const Sonivo::AudioCaptureDevice &device);
    void setAudioCaptureDevice(Sonivo::CaptureCategory category);
    // CommunicationCategory and AccessibilityCategory map to capture categories of their own; the
    // others become NoCaptureCategory.
    void setAudioCaptureDevice(Sonivo::Category category);
    Sonivo::VideoCaptureDevice videoCaptureDevice() const;
    void setVideoCaptureDevice(const Sonivo::VideoCaptureDevice &device);
    void setVideoCaptureDevice(const Sonivo::Experimental::VideoCaptureDevice &device);
    void setVideoCaptureDevice(Sonivo::CaptureCategory category);
    void setVideoCaptureDevice(Sonivo::Category category);

public Q_SLOTS:
    void start();
    void pause();
    void stop();

Q_SIGNALS:
    // Arrives through a queued connection, so state() may already have moved on when a slot runs.
    void stateChanged(Sonivo::State newstate, Sonivo::State oldstate);

private:
    Q_DECLARE_PRIVATE_D(k_ptr, AvCapture)
};

}
}

#endif
