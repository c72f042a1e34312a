#include "orviktextloader.h"

#include <vfilterdev.h>
#include <vmimetype.h>
#include <vregularfile.h>

#include <QFile>

namespace Zazod
{
namespace
{
// Bytes per read of the device.
constexpr int ReadBufferSize = 262144;
// Bytes that content sniffing looks at.
constexpr int SniffSize = 16384;
constexpr ushort LineSeparator = 0x2028;

// The length of the byte-order mark of a codec found by its mark.
int byteOrderMarkLength(const QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    if (mib == 106)
        return 3;
    if (mib >= 1013 && mib <= 1015)
        return 2;
    if (mib >= 1017 && mib <= 1019)
        return 4;
    return 0;
}
}

TextLoader::TextLoader(const QString &filename, VEncodingProber::ProberType proberType)
    : m_buffer(ReadBufferSize, 0)
    , m_digest(QCryptographicHash::Md5)
    , m_proberType(proberType)
{
    // The content decides when the file can be read; its name otherwise.
    QFile plain(filename);
    VMimeType::Ptr mime;
    if (VRegularFile::open(plain))
        mime = VMimeType::findByContent(plain.read(SniffSize));
    else
        mime = VMimeType::findByPath(filename);
    m_mimeType = mime ? mime->name() : VMimeType::defaultMimeType();

    // Only a regular file is read: a FIFO would wait for a writer, a device
    // such as /dev/zero would never end.
    if (VRegularFile::isRegularFile(filename))
        m_file.reset(VFilterDev::deviceForFile(filename, m_mimeType, false));
}

TextLoader::~TextLoader() = default;

bool TextLoader::open(QTextCodec *codec)
{
    m_codec = codec;
    m_eof = false;
    m_lastWasEndOfLine = true;
    m_lastWasR = false;
    m_position = 0;
    m_lastLineStart = 0;
    m_eol = -1;
    m_text.clear();
    m_converterState.reset(new QTextCodec::ConverterState(QTextCodec::ConvertInvalidToNull));
    m_bomFound = false;
    m_firstRead = true;
    m_readFailed = false;
    m_noCodec = false;
    m_digest.reset();

    if (!m_file)
        return false;
    if (m_file->isOpen())
        m_file->close();
    return m_file->open(QIODevice::ReadOnly);
}

bool TextLoader::readChunk(bool &encodingError, bool &emptyRead)
{
    // Cut the lines already handed out off the front.
    if (m_lastLineStart > 0) {
        m_text.remove(0, m_lastLineStart);
        m_position -= m_lastLineStart;
        m_lastLineStart = 0;
    }

    const qint64 count = m_file->read(m_buffer.data(), m_buffer.size());
    if (count > 0) {
        const char *data = m_buffer.constData();
        int skip = 0;
        m_digest.addData(data, int(count));

        if (m_firstRead) {
            QTextCodec *markCodec =
                QTextCodec::codecForUtfText(QByteArray::fromRawData(data, int(qMin<qint64>(16, count))), nullptr);
            if (markCodec) {
                m_bomFound = true;
                skip = byteOrderMarkLength(markCodec);
                // The byte order of UTF-16 or UTF-32 without a stated one is
                // the mark's: decoding in the machine's order would garble
                // the text without a single error.
                if (m_codec && ((m_codec->mibEnum() == 1015 && skip == 2) || (m_codec->mibEnum() == 1017 && skip == 4)))
                    m_codec = markCodec;
            }
            if (!m_codec) {
                if (markCodec) {
                    m_codec = markCodec;
                } else {
                    VEncodingProber prober(m_proberType);
                    prober.feed(data, int(count));
                    if (prober.confidence() > 0.5f)
                        m_codec = QTextCodec::codecForName(prober.encoding());
                }
            }
            if (!m_codec) {
                // Nothing to decode with: this try is over.
                m_noCodec = true;
                m_eof = true;
                m_lastWasEndOfLine = false;
                m_lastLineStart = m_position = m_text.length();
                return false;
            }
            m_firstRead = false;
        }

        const int decodable = int(count) - skip;
        const QString unicode = m_codec->toUnicode(data + skip, decodable, m_converterState.get());
        if (unicode.contains(QChar::Null))
            encodingError = true;
        m_text.append(unicode);
        // Only bytes that are not the mark count when nothing came out.
        if (unicode.isEmpty() && decodable > 0)
            emptyRead = true;
    } else {
        m_eof = true;
        // A failing read is no end of the file: what follows is unknown.
        if (count < 0)
            m_readFailed = true;
        // Bytes of an unfinished sequence at the very end are damage too.
        if (m_converterState && m_converterState->remainingChars > 0) {
            m_converterState->remainingChars = 0;
            m_text.append(QChar::Null);
            encodingError = true;
        }
    }
    return true;
}

bool TextLoader::readLine(int &offset, int &length)
{
    offset = 0;
    length = 0;
    bool encodingError = false;
    bool emptyRead = false;

    while (m_position <= m_text.length()) {
        if (m_position == m_text.length()) {
            if (!m_eof && !readChunk(encodingError, emptyRead))
                return false;
            if (m_readFailed) {
                offset = m_lastLineStart;
                m_lastWasEndOfLine = false;
                m_lastLineStart = m_position = m_text.length();
                return false;
            }

            if (m_eof && m_position == m_text.length()) {
                m_lastWasEndOfLine = false;
                offset = m_lastLineStart;
                length = m_position - m_lastLineStart;
                m_lastLineStart = m_position;
                return !encodingError && !emptyRead;
            }

            // Bytes came but decoded to nothing yet.
            if (m_position == m_text.length())
                continue;
        }

        const ushort c = m_text.at(m_position).unicode();
        if (c == '\n') {
            m_lastWasEndOfLine = true;
            if (m_lastWasR) {
                // The line feed belongs to the line the carriage return ended.
                ++m_lastLineStart;
                m_lastWasR = false;
                m_eol = 1;
            } else {
                offset = m_lastLineStart;
                length = m_position - m_lastLineStart;
                m_lastLineStart = m_position + 1;
                ++m_position;
                if (m_eol != 1)
                    m_eol = 0;
                return !encodingError;
            }
        } else if (c == '\r') {
            m_lastWasEndOfLine = true;
            m_lastWasR = true;
            offset = m_lastLineStart;
            length = m_position - m_lastLineStart;
            m_lastLineStart = m_position + 1;
            ++m_position;
            if (m_eol == -1)
                m_eol = 2;
            return !encodingError;
        } else if (c == LineSeparator) {
            m_lastWasEndOfLine = true;
            offset = m_lastLineStart;
            length = m_position - m_lastLineStart;
            m_lastLineStart = m_position + 1;
            ++m_position;
            return !encodingError;
        } else {
            m_lastWasEndOfLine = false;
            m_lastWasR = false;
        }

        ++m_position;
    }

    return !encodingError;
}
}
