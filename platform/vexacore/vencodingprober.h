#ifndef VENCODINGPROBER_H
#define VENCODINGPROBER_H

// Guesses the character encoding of bytes fed to it: byte-order marks,
// UTF-8 and UTF-16 recognised by their structure, other encodings by a
// general detector and by how plausible the text is in each encoding of the
// chosen language group. encoding() names a codec that QTextCodec knows.

#include <QByteArray>
#include <QString>

#include <memory>

class VEncodingProberPrivate;

class VEncodingProber
{
public:
    // Stored in configuration files by number: keep the order.
    enum ProberType {
        None,
        Universal,
        Arabic,
        Baltic,
        CentralEuropean,
        ChineseSimplified,
        ChineseTraditional,
        Cyrillic,
        Greek,
        Hebrew,
        Japanese,
        Korean,
        NorthernSaami,
        Other,
        SouthEasternEurope,
        Thai,
        Turkish,
        Unicode,
        WesternEuropean
    };

    enum ProberState {
        FoundIt, // sure of the answer
        NotMe, // the data fits no encoding of this prober type
        Probing // an answer with less than full confidence
    };

    explicit VEncodingProber(ProberType type = Universal);
    ~VEncodingProber();
    VEncodingProber(const VEncodingProber &) = delete;
    VEncodingProber &operator=(const VEncodingProber &) = delete;

    // Forgets all data fed so far.
    void reset();

    // Adds data; the state returned is a first impression (a byte-order
    // mark, or a disabled prober), state() the considered one.
    ProberState feed(const QByteArray &data);
    ProberState feed(const char *data, int length);

    ProberState state() const;
    // The codec name of the best guess; empty when there is none.
    QByteArray encoding() const;
    // From 0 (no idea) to 1 (certain).
    float confidence() const;

    ProberType proberType() const;
    void setProberType(ProberType type);

    // The name to show for a prober type; empty past the last type.
    static QString nameForProberType(ProberType type);
    // The type of a shown name; None for an unknown name.
    static ProberType proberTypeForName(const QString &name);

private:
    std::unique_ptr<VEncodingProberPrivate> d;
};

#endif
