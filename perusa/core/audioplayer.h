#ifndef PERUSA_AUDIOPLAYER_H
#define PERUSA_AUDIOPLAYER_H

#include "vurl.h"

#include <QObject>

namespace Perusa {

// The process-wide player of the sounds documents play; knows the open
// document's URL, so that sounds kept in files beside it can be found.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    ~AudioPlayer() override;

    static AudioPlayer *instance();

    // Stops and deletes every running playback.
    void stopPlaybacks();

    void setCurrentDocument(const VUrl &url);
    VUrl currentDocument() const;

private:
    AudioPlayer();

    VUrl m_currentDocument;
};

}

#endif
