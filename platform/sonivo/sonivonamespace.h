#ifndef SONIVO_SONIVONAMESPACE_H
#define SONIVO_SONIVONAMESPACE_H

// The shared enumerations of the multimedia layer.

#include <QMetaType>

namespace Sonivo
{

// What a sound is played for.
enum Category {
    NoCategory = -1,
    NotificationCategory = 0,
    MusicCategory = 1,
    VideoCategory = 2,
    CommunicationCategory = 3,
    GameCategory = 4,
    AccessibilityCategory = 5
};

// What a recording is made for.
enum CaptureCategory {
    NoCaptureCategory = -1,
    RecordingCaptureCategory = 0,
    CommunicationCaptureCategory = 3,
    ControlCaptureCategory = 5
};

enum State {
    LoadingState = 0,
    StoppedState = 1,
    PlayingState = 2,
    BufferingState = 3,
    PausedState = 4,
    ErrorState = 5
};

enum ObjectDescriptionType { AudioCaptureDeviceType = 4, VideoCaptureDeviceType = 5 };

// The override argument of the device preferences: the devices the user
// chose for the category, the advanced ones included.
enum DeviceOverride { AdvancedDevicesFromSettings = 2 };

}

Q_DECLARE_METATYPE(Sonivo::State)
Q_DECLARE_METATYPE(Sonivo::ObjectDescriptionType)

#endif
