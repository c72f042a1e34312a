#ifndef PERUSA_SOUND_H
#define PERUSA_SOUND_H

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Perusa
{

// A sound a sound action or annotation plays: a URL (external) or the
// bytes the document embeds. Whoever holds it owns it.
class Sound
{
public:
    enum SoundType : int {
        External = 0,
        Embedded = 1,
    };

    // How the samples are encoded; only players give meaning to it.
    enum SoundEncoding : int {
        Raw = 0,
        Signed = 1,
        uLaw = 2,
        ALaw = 3,
    };

    explicit Sound(const QString &url);
    explicit Sound(const QByteArray &data);
    virtual ~Sound();

    SoundType soundType() const;
    // Empty for an embedded sound.
    QString url() const;
    // Empty for an external sound.
    QByteArray data() const;

    double samplingRate() const;
    void setSamplingRate(double samplingRate);
    int channels() const;
    void setChannels(int channels);
    int bitsPerSample() const;
    void setBitsPerSample(int bitsPerSample);
    SoundEncoding soundEncoding() const;
    void setSoundEncoding(SoundEncoding soundEncoding);

protected:
    // For back-ends and tests that need a type of their own.
    Sound(const QVariant &source, int type);

private:
    class Private;
    Private *const d;
    Q_DISABLE_COPY(Sound)
};

}

#endif
