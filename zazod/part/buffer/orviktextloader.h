#ifndef ORVIK_TEXTLOADER_H
#define ORVIK_TEXTLOADER_H

// Reads one file for a text buffer's load: through a decompressing device
// when the file's MIME type asks for one, with the byte-order mark or an
// encoding prober choosing the codec when the try has none, handing out the
// decoded text line by line and taking an MD5 digest of the bytes read.
// Owned by the text buffer's load for the length of one load.

#include <vencodingprober.h>

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <memory>

class QIODevice;

namespace Zazod
{
class TextDigester;

class TextLoader
{
public:
    // Finds the MIME type (content first, else the name); opens nothing yet.
    TextLoader(const QString &filename, VEncodingProber::ProberType proberType);
    ~TextLoader();
    TextLoader(const TextLoader &) = delete;
    TextLoader &operator=(const TextLoader &) = delete;

    // Starts a try with the codec, or with none to take the byte-order
    // mark's or the prober's; false when the file cannot be opened.
    bool open(QTextCodec *codec);

    // The next line as offset and length into text(); false when this call
    // met an encoding error (or found no codec, or a read failed). With a
    // part length set, a line that grows past it comes in parts: partial
    // is then set, and the caller takes what it used off the front with
    // consume() before it reads on.
    bool readLine(int &offset, int &length, bool *partial = nullptr);
    void setPartLength(int length) { m_partLength = length; }
    // The lines that end in the text decoded so far, at most max of them,
    // as offsets and lengths into text(), without reading on; 0 when the
    // next line needs more of the file, which readLine() reads.
    int readLines(int *offsets, int *lengths, int max);
    // The number of empty lines that bare line feeds make from where the
    // next line starts, all taken, without reading on; readLines() stops
    // before a run of them.
    int readEmptyLines();
    void consume(int count) { m_lastLineStart += count; }

    // The device is exhausted, the last character did not end a line and
    // every decoded character was handed out.
    bool eof() const { return m_eof && !m_lastWasEndOfLine && m_lastLineStart == m_text.length(); }
    // A read of the device failed: the rest of the file is unknown. A
    // damaged compressed file ends this way, not with a clean end.
    bool readFailed() const { return m_readFailed; }

    QTextCodec *textCodec() const { return m_codec; }
    int eol() const { return m_eol; }
    bool byteOrderMarkFound() const { return m_bomFound; }
    const QString &mimeTypeForFilterDev() const { return m_mimeType; }
    // The MD5 hash of the bytes read in this try.
    QByteArray digest();
    const QChar *unicode() const { return m_text.unicode(); }
    const QString &text() const { return m_text; }

private:
    // Reads one chunk; false when the try must end at once (no codec).
    bool readChunk(bool &encodingError, bool &emptyRead);
    // The characters of the UTF-32 units these bytes complete; a unit that
    // is no character becomes U+FFFD and sets *damaged.
    QString decodeUtf32(const char *bytes, int length, bool *damaged);

    QTextCodec *m_codec = nullptr;
    bool m_eof = false;
    bool m_lastWasEndOfLine = true;
    bool m_lastWasR = false;
    int m_position = 0;
    int m_lastLineStart = 0;
    int m_eol = -1;
    QString m_mimeType;
    std::unique_ptr<QIODevice> m_file;
    // Hashes the bytes read on a thread of its own while they are decoded.
    std::unique_ptr<TextDigester> m_digester;
    QString m_text;
    std::unique_ptr<QTextCodec::ConverterState> m_converterState;
    bool m_bomFound = false;
    bool m_firstRead = true;
    VEncodingProber::ProberType m_proberType;
    bool m_readFailed = false;
    bool m_noCodec = false;
    int m_partLength = 0;
    // How the try's codec shows input it cannot decode, found with the
    // codec on the first read: counted in the state (the toolkit's UTF-8),
    // as lone surrogates that the loader replaces (its UTF-16 and UTF-32),
    // or as U+FFFD put there without a word (every other codec).
    enum class Damage { Counted, Surrogates, Replacement };
    Damage m_damage = Damage::Counted;
    // The bytes of U+FFFD in the try's codec, when it has them: such a
    // character in the file is no damage.
    QByteArray m_replacementBytes;
    // Where the surrogate check of the decoded text goes on.
    int m_surrogatesCheckedTo = 0;
    // UTF-32, decoded here: the toolkit's codec turns a unit beyond U+10FFFF
    // into other characters without a word. The byte order the codec
    // reads, and the unit being read with its bytes so far.
    bool m_utf32BigEndian = false;
    quint32 m_utf32Unit = 0;
    int m_utf32Bytes = 0;
};
}

#endif
