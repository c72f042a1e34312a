/*
 * Controls a capture back-end object through AvCaptureInterface and keeps the chosen devices while
 * there is none. Every device overload ends in the one that takes a framework description: a
 * category becomes a device index from GlobalConfig, and the index becomes a description. That
 * setter stores the device and passes it on if the object exists; otherwise setupBackendObject()
 * does so later. The getters prefer the object's answer, and aboutToDeleteBackendObject() copies
 * it back before the object goes.
 */
#include "avcapture.h"
#include "avcapture_p.h"

#include "avcaptureinterface.h"
#include "backendcall_p.h"
#include "factory_p.h"
#include "globalconfig.h"

using namespace Sonivo::Experimental;

namespace
{
// Playback categories that have a capture counterpart keep their number.
Sonivo::CaptureCategory captureCategoryFor(Sonivo::Category category)
{
    switch (category) {
    case Sonivo::CommunicationCategory:
        return Sonivo::CommunicationCaptureCategory;
    case Sonivo::AccessibilityCategory:
        return Sonivo::ControlCaptureCategory;
    default:
        return Sonivo::NoCaptureCategory;
    }
}
}

bool AvCapturePrivate::aboutToDeleteBackendObject()
{
    // Saved here so that the next back-end object starts with the devices this one last reported.
    if (AvCaptureInterface *iface = capture()) {
        audioCaptureDevice = iface->audioCaptureDevice();
        videoCaptureDevice = iface->videoCaptureDevice();
    }
    return true;
}

void AvCapturePrivate::createBackendObject()
{
    if (m_backendObject)
        return;
    m_backendObject = Factory::createAvCapture(qObject());
    if (m_backendObject)
        setupBackendObject();
}

QObject *AvCapturePrivate::qObject()
{
    // AvCapture has two bases and q_ptr points to its MediaNode part, so the cast to AvCapture
    // comes first; the conversion to QObject then adjusts the address.
    return static_cast<AvCapture *>(q_ptr);
}

void AvCapturePrivate::setupBackendObject()
{
    // The queued connection lets the front-end's signal follow from the event loop, not inside the
    // back-end's own call. It needs Sonivo::State registered as a metatype, which the AvCapture
    // constructor does.
    connectIfPresent(m_backendObject, "stateChanged(Sonivo::State,Sonivo::State)", qObject(), true,
                     Qt::QueuedConnection);
    if (AvCaptureInterface *iface = capture()) {
        iface->setAudioCaptureDevice(audioCaptureDevice);
        iface->setVideoCaptureDevice(videoCaptureDevice);
    }
}

AvCaptureInterface *AvCapturePrivate::capture() const
{
    return qobject_cast<AvCaptureInterface *>(m_backendObject);
}

AvCapture::AvCapture(QObject *parent)
    : QObject(parent)
    , MediaNode(*new AvCapturePrivate)
{
    // Queued connections copy their arguments by registered type, so stateChanged() could not be
    // delivered without this.
    qRegisterMetaType<Sonivo::State>("Sonivo::State");
}

AvCapture::AvCapture(Sonivo::CaptureCategory category, QObject *parent)
    : AvCapture(parent)
{
    setCaptureDevices(category);
}

AvCapture::~AvCapture() { }

Sonivo::State AvCapture::state() const
{
    Q_D(const AvCapture);
    if (AvCaptureInterface *iface = d->capture())
        return iface->state();
    return Sonivo::StoppedState;
}

void AvCapture::start()
{
    Q_D(AvCapture);
    // capture() only casts m_backendObject and creates nothing, so backendObject() has to be
    // called first; if there is still no object afterwards, nothing is started.
    d->backendObject();
    if (AvCaptureInterface *iface = d->capture())
        iface->start();
}

void AvCapture::pause()
{
    Q_D(AvCapture);
    d->backendObject();
    if (AvCaptureInterface *iface = d->capture())
        iface->pause();
}

void AvCapture::stop()
{
    Q_D(AvCapture);
    d->backendObject();
    if (AvCaptureInterface *iface = d->capture())
        iface->stop();
}

void AvCapture::setCaptureDevices(Sonivo::CaptureCategory category)
{
    setAudioCaptureDevice(category);
    setVideoCaptureDevice(category);
}

Sonivo::AudioCaptureDevice AvCapture::audioCaptureDevice() const
{
    Q_D(const AvCapture);
    if (AvCaptureInterface *iface = d->capture())
        return iface->audioCaptureDevice();
    return d->audioCaptureDevice;
}

void AvCapture::setAudioCaptureDevice(const Sonivo::AudioCaptureDevice &device)
{
    Q_D(AvCapture);
    // Stored even when an object takes it now, so that the choice is still known without one.
    d->audioCaptureDevice = device;
    if (AvCaptureInterface *iface = d->capture())
        iface->setAudioCaptureDevice(device);
}

void AvCapture::setAudioCaptureDevice(Sonivo::CaptureCategory category)
{
    const Sonivo::GlobalConfig config;
    const int index = config.audioCaptureDeviceFor(category, Sonivo::AdvancedDevicesFromSettings);
    setAudioCaptureDevice(Sonivo::AudioCaptureDevice::fromIndex(index));
}

void AvCapture::setAudioCaptureDevice(Sonivo::Category category)
{
    // The converted value selects the CaptureCategory overload, so the call does not come back
    // here.
    setAudioCaptureDevice(captureCategoryFor(category));
}

Sonivo::VideoCaptureDevice AvCapture::videoCaptureDevice() const
{
    Q_D(const AvCapture);
    if (AvCaptureInterface *iface = d->capture())
        return iface->videoCaptureDevice();
    return d->videoCaptureDevice;
}

void AvCapture::setVideoCaptureDevice(const Sonivo::VideoCaptureDevice &device)
{
    Q_D(AvCapture);
    d->videoCaptureDevice = device;
    if (AvCaptureInterface *iface = d->capture())
        iface->setVideoCaptureDevice(device);
}

void AvCapture::setVideoCaptureDevice(const Sonivo::Experimental::VideoCaptureDevice &device)
{
    setVideoCaptureDevice(sonivoExperimentalVcdToVcd(device));
}

void AvCapture::setVideoCaptureDevice(Sonivo::CaptureCategory category)
{
    const Sonivo::GlobalConfig config;
    const int index = config.videoCaptureDeviceFor(category, Sonivo::AdvancedDevicesFromSettings);
    setVideoCaptureDevice(Sonivo::VideoCaptureDevice::fromIndex(index));
}

void AvCapture::setVideoCaptureDevice(Sonivo::Category category)
{
    setVideoCaptureDevice(captureCategoryFor(category));
}
