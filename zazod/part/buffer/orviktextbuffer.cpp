#include "orviktextbuffer.h"

#include "orvikdebugareas.h"
#include "orviktextarena.h"
#include "orviktextblock.h"
#include "orviktextcursor.h"
#include "orviktextdigester.h"
#include "orviktextlinerun.h"
#include "orviktextloader.h"
#include "orviktextrange.h"

#include "orvikdocument.h"

#include <vdebug.h>
#include <vfilterdev.h>
#include <vglobal.h>
#include <vregularfile.h>
#include <vsavefile.h>

#include <QBuffer>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSysInfo>
#include <QTextCodec>
#include <QTextStream>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>

#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zazod
{
namespace
{
// The first of the lengths from..to - 1 above the limit, or to. A load
// looks at every line's length: four at a time.
int firstAboveLimit(const int *lengths, int from, int to, int limit)
{
    int i = from;
#ifdef __SSE2__
    const __m128i bound = _mm_set1_epi32(limit);
    for (; i + 4 <= to; i += 4) {
        const __m128i above = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lengths + i)), bound);
        const int mask = _mm_movemask_ps(_mm_castsi128_ps(above));
        if (mask)
            return i + __builtin_ctz(mask);
    }
#endif
    while (i < to && lengths[i] <= limit)
        ++i;
    return i;
}

// Forces written data to the storage device. A device that cannot sync
// (EINVAL) has nothing to force; any other failure means lost data.
bool syncToDisk(int handle)
{
    if (handle < 0)
        return false;
    return ::fsync(handle) == 0 || errno == EINVAL;
}

// Passes what is written on to a device, handing the bytes to a digester.
class DigestingDevice : public QIODevice
{
public:
    DigestingDevice(QIODevice *target, TextDigester *digester)
        : m_target(target)
        , m_digester(digester)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = m_target->write(data, size);
        if (written > 0)
            m_digester->add(QByteArray(data, int(written)));
        return written;
    }

private:
    QIODevice *m_target;
    TextDigester *m_digester;
};

// Writes text as UTF-32 in one byte order, in pieces.
class Utf32Writer
{
public:
    Utf32Writer(QIODevice *device, bool bigEndian, bool byteOrderMark)
        : m_device(device)
        , m_bigEndian(bigEndian)
    {
        if (byteOrderMark)
            m_pending.append(QChar(0xfeff));
    }

    Utf32Writer &operator<<(const QString &text)
    {
        m_pending.append(text);
        if (m_pending.size() >= 65536)
            flush(false);
        return *this;
    }

    bool finish()
    {
        flush(true);
        return m_ok;
    }

private:
    void flush(bool last)
    {
        // Keep a high surrogate at the end for the piece that completes it.
        QString rest;
        if (!last && m_pending.at(m_pending.size() - 1).isHighSurrogate()) {
            rest = m_pending.right(1);
            m_pending.chop(1);
        }
        const QVector<uint> codePoints = m_pending.toUcs4();
        QByteArray bytes(codePoints.size() * 4, Qt::Uninitialized);
        char *out = bytes.data();
        for (uint c : codePoints) {
            if (m_bigEndian) {
                *out++ = char(c >> 24);
                *out++ = char(c >> 16);
                *out++ = char(c >> 8);
                *out++ = char(c);
            } else {
                *out++ = char(c);
                *out++ = char(c >> 8);
                *out++ = char(c >> 16);
                *out++ = char(c >> 24);
            }
        }
        if (m_ok && !bytes.isEmpty() && m_device->write(bytes) != bytes.size())
            m_ok = false;
        m_pending = rest;
    }

    QIODevice *m_device;
    bool m_bigEndian;
    bool m_ok = true;
    QString m_pending;
};
}

TextBuffer::TextBuffer(ZazodDocument *parent, int blockSize)
    : QObject(parent)
    , m_document(parent)
    , m_history(*this)
    , m_blockSize(blockSize > 1 ? blockSize : 2)
{
    TextBuffer::clear();
}

TextBuffer::~TextBuffer()
{
    // Nothing below reaches the views any more.
    m_document = nullptr;

    const QSet<TextRange *> ranges = m_ranges;
    for (TextRange *range : ranges)
        delete range;

    for (TextBlock *block : qAsConst(m_blocks))
        block->deleteBlockContent();
    qDeleteAll(m_blocks);
    m_blocks.clear();

    const QSet<TextCursor *> invalid = m_invalidCursors;
    m_invalidCursors.clear();
    for (TextCursor *cursor : invalid) {
        cursor->m_range = nullptr;
        delete cursor;
    }
}

void TextBuffer::clear()
{
    invalidateRanges();

    TextBlock *newBlock = new TextBlock(this);
    newBlock->appendLine(QString());

    for (TextBlock *block : qAsConst(m_blocks)) {
        block->clearBlockContent(newBlock);
        delete block;
    }
    m_blocks.clear();
    m_blocks.append(newBlock);
    m_startLines = QVector<int>(1, 0);
    m_blockLines = QVector<int>(1, 1);
    m_validStartLines = 0;
    m_blockMoves = 0;
    newBlock->m_index = 0;

    m_lines = 1;
    m_lastUsedBlock = 0;
    m_revision = 0;
    m_generateByteOrderMark = false;
    m_mimeTypeForFilterDev = QStringLiteral("text/plain");

    m_history.clear();

    emit cleared();
}

void TextBuffer::setTextCodec(QTextCodec *codec)
{
    m_textCodec = codec;
    if (!codec)
        return;
    const int mib = codec->mibEnum();
    // The Unicode encodings of more than one byte carry their mark.
    if ((mib >= 1013 && mib <= 1015) || (mib >= 1017 && mib <= 1019))
        m_generateByteOrderMark = true;
}

void TextBuffer::clearForLoad()
{
    for (int i = 1; i < m_blocks.size(); ++i) {
        m_blocks.at(i)->clearBlockContent(m_blocks.first());
        delete m_blocks.at(i);
    }
    m_blocks.resize(1);
    m_blocks.first()->clearLines();
    m_startLines.resize(1);
    m_blockLines = QVector<int>(1, 0);
    m_validStartLines = 0;
    m_blockMoves = 0;
    m_lines = 0;
    m_loadArena.reset();
    m_arenaSizes = TextArenaSizes(maxLoadArenaCharacters);
    m_lastUsedBlock = 0;
}

std::shared_ptr<TextArena> TextBuffer::loadArena(int needed)
{
    if (m_loadArena && m_loadArena->room() >= needed)
        return m_loadArena;
    // As large as the rest of the file is expected to be, within a bound
    // that keeps an edited document from holding much loaded text that no
    // line shows any more.
    m_loadArena = std::make_shared<TextArena>(m_arenaSizes.next(needed));
    return m_loadArena;
}

void TextBuffer::appendLoadedLine(const QChar *text, int length)
{
    const int offset = 0;
    appendLoadedLines(text, &offset, &length, 1);
}

template <typename Fill> void TextBuffer::appendLoaded(int count, const Fill &fill)
{
    TextBlock *last = m_blocks.last();
    const int room = qMin(count, m_blockSize - last->lines());
    if (room > 0) {
        fill(last, room);
        m_blockLines.last() += room;
        m_lines += room;
        count -= room;
    }
    if (count <= 0)
        return;
    // The new blocks go to the end of the list in one go: nothing after
    // them moves, no start line known so far changes.
    const int first = m_blocks.size();
    const int added = (count + m_blockSize - 1) / m_blockSize;
    m_lines += count;
    m_blocks.resize(first + added);
    m_startLines.resize(first + added);
    m_blockLines.resize(first + added);
    TextBlock **blocks = m_blocks.data();
    int *blockLines = m_blockLines.data();
    for (int i = first; i < first + added; ++i) {
        TextBlock *block = new TextBlock(this);
        block->m_index = i;
        blocks[i] = block;
        const int lines = qMin(count, m_blockSize);
        fill(block, lines);
        blockLines[i] = lines;
        count -= lines;
    }
}

void TextBuffer::appendLoadedLines(const QChar *text, const int *offsets, const int *lengths, int count)
{
    appendLoaded(count, [&](TextBlock *block, int lines) {
        block->appendLoadedLines(text, offsets, lengths, lines);
        offsets += lines;
        lengths += lines;
    });
}

void TextBuffer::appendEmptyLoadedLines(int count)
{
    appendLoaded(count, [](TextBlock *block, int lines) { block->appendEmptyLoadedLines(lines); });
}

const QChar *TextBuffer::appendOverlongLine(const QChar *text, int &length, bool &tooLongLinesWrapped)
{
    // Split overlong lines, preferably after white space or punctuation.
    const int limit = m_lineLengthLimit;
    while (limit > 0 && length > limit) {
        int cut = -1;
        for (int column = limit - 1; column >= limit - limit / 10; --column) {
            const QChar c = text[column];
            if (c.isSpace() || c.isPunct()) {
                cut = column;
                break;
            }
        }
        if (cut < 0)
            cut = limit - 1;
        appendLoadedLine(text, cut + 1);
        tooLongLinesWrapped = true;
        text += cut + 1;
        length -= cut + 1;
    }
    return text;
}

bool TextBuffer::load(const QString &filename, bool &encodingErrors, bool &tooLongLinesWrapped, bool enforceTextCodec)
{
    clear();
    try {
        return loadTries(filename, encodingErrors, tooLongLinesWrapped, enforceTextCodec);
    } catch (const std::bad_alloc &) {
        // The text does not fit into the memory left (a line of hundreds of
        // megabytes with the length limit off, say): the file is refused
        // as one that cannot be read, and what was read of it is let go.
        vWarning(ZazodDebugArea::Storage) << "Not enough memory to load file" << filename;
        clearForLoad();
        appendLoadedLine(nullptr, 0);
        encodingErrors = false;
        return false;
    }
}

bool TextBuffer::loadTries(const QString &filename, bool &encodingErrors, bool &tooLongLinesWrapped,
                           bool enforceTextCodec)
{

    TextLoader file(filename, m_encodingProberType);

    const int tries = enforceTextCodec ? 1 : 4;
    const int lastTry = tries - 1;
    // No codec makes more characters than the file has bytes.
    const qint64 fileSize = QFileInfo(filename).size();
    for (int i = 0; i < tries; ++i) {
        clearForLoad();
        m_arenaSizes = TextArenaSizes(maxLoadArenaCharacters, fileSize);

        QTextCodec *codec = nullptr;
        if (i == 0 || i == 3)
            codec = m_textCodec;
        else if (i == 2)
            codec = m_fallbackTextCodec;
        // The try that accepts errors must decode with something; Latin-1
        // keeps every byte.
        if (i == lastTry && !codec)
            codec = m_fallbackTextCodec ? m_fallbackTextCodec : QTextCodec::codecForMib(4);

        if (!file.open(codec)) {
            appendLoadedLine(nullptr, 0);
            return false;
        }

        encodingErrors = false;
        bool abandoned = false;
        // A line far over the limit is split as it is read: each cut looks
        // only at the limit's characters ahead of it.
        const int limit = m_lineLengthLimit;
        file.setPartLength(limit > 0 ? limit + 65536 : 0);
        // Lines that end in the text read so far go to the blocks a run at
        // a time; the loader reads on line by line.
        constexpr int RunLines = 1024;
        int runOffsets[RunLines];
        int runLengths[RunLines];
        while (!file.eof()) {
            // A run of bare line feeds is a number of empty lines.
            if (const int empty = file.readEmptyLines()) {
                appendEmptyLoadedLines(empty);
                continue;
            }
            const int run = file.readLines(runOffsets, runLengths, RunLines);
            if (run > 0) {
                const QChar *const unicode = file.unicode();
                for (int from = 0; from < run;) {
                    int to = limit > 0 ? firstAboveLimit(runLengths, from, run, limit) : run;
                    appendLoadedLines(unicode, runOffsets + from, runLengths + from, to - from);
                    if (to < run) {
                        int length = runLengths[to];
                        const QChar *rest = appendOverlongLine(unicode + runOffsets[to], length, tooLongLinesWrapped);
                        appendLoadedLine(rest, length);
                        ++to;
                    }
                    from = to;
                }
                continue;
            }

            int offset = 0;
            int length = 0;
            bool partial = false;
            const bool currentError = !file.readLine(offset, length, &partial);
            if (file.readFailed()) {
                // A damaged or unreadable rest: never load the front as the file.
                vDebug(ZazodDebugArea::Storage) << "Failed to read file" << filename;
                clearForLoad();
                appendLoadedLine(nullptr, 0);
                encodingErrors = false;
                return false;
            }
            if (currentError)
                encodingErrors = true;
            if (encodingErrors && i < lastTry) {
                vDebug(ZazodDebugArea::Storage)
                    << "Failed try to load file" << filename << "with codec"
                    << (file.textCodec() ? QString::fromLatin1(file.textCodec()->name()) : QStringLiteral("(null)"));
                abandoned = true;
                break;
            }

            const QChar *const first = file.unicode() + offset;
            const QChar *const unicode = appendOverlongLine(first, length, tooLongLinesWrapped);
            if (partial) {
                // The rest waits for the characters that follow it.
                file.consume(int(unicode - first));
                continue;
            }
            appendLoadedLine(unicode, length);
        }

        m_loadArena.reset();
        if (abandoned)
            continue;
        if (!encodingErrors)
            setTextCodec(file.textCodec());
        break;
    }

    m_digest = file.digest();
    if (file.byteOrderMarkFound())
        m_generateByteOrderMark = true;
    if (file.eol() != -1)
        m_endOfLineMode = file.eol();
    m_mimeTypeForFilterDev = file.mimeTypeForFilterDev();

    const QString codecName = m_textCodec ? QString::fromLatin1(m_textCodec->name()) : QStringLiteral("(null)");
    vDebug(ZazodDebugArea::Storage) << "Loaded file " << filename << "with codec" << codecName
                                    << (encodingErrors ? "with" : "without") << "encoding errors";
    vDebug(ZazodDebugArea::Storage) << (file.byteOrderMarkFound() ? "Found" : "Didn't find") << "byte order mark";
    vDebug(ZazodDebugArea::Storage) << "used filter device for mime-type" << m_mimeTypeForFilterDev;

    emit loaded(filename, encodingErrors);
    return true;
}

QByteArray TextBuffer::encodedText() const
{
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    writeContent(&encoded, false);
    return encoded.data();
}

bool TextBuffer::writeContent(QIODevice *device, bool compress, TextDigester *digester) const
{
    std::unique_ptr<QIODevice> filter;
    if (compress)
        filter.reset(VFilterDev::device(device, m_mimeTypeForFilterDev, false));
    QIODevice *target = device;
    if (filter) {
        if (!filter->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        target = filter.get();
    }
    // The digest is of the bytes before compression, as a load reads them.
    std::unique_ptr<DigestingDevice> digesting;
    if (digester) {
        digesting.reset(new DigestingDevice(target, digester));
        target = digesting.get();
    }

    QString eol = QStringLiteral("\n");
    if (m_endOfLineMode == 1)
        eol = QStringLiteral("\r\n");
    else if (m_endOfLineMode == 2)
        eol = QStringLiteral("\r");

    // The lines go to the stream in pieces of many lines: the same
    // characters in far fewer writes.
    auto writeLines = [this, &eol](auto &out) {
        constexpr int PieceSize = 65536;
        QString piece;
        piece.reserve(PieceSize + 4096);
        for (const TextBlock *block : m_blocks) {
            const int start = block->startLine();
            for (int i = 0; i < block->lines(); ++i) {
                if (start + i > 0)
                    piece += eol;
                piece += block->lineTextAt(i);
                if (piece.size() >= PieceSize) {
                    out << piece;
                    piece.resize(0);
                }
            }
        }
        if (m_newLineAtEof && m_lines > 0 && line(m_lines - 1)->length() > 0)
            piece += eol;
        if (!piece.isEmpty())
            out << piece;
    };

    QTextCodec *codec = m_textCodec ? m_textCodec : QTextCodec::codecForLocale();
    bool ok = true;
    const int mib = codec->mibEnum();
    if (mib >= 1017 && mib <= 1019) {
        // The toolkit's UTF-32 encoder adds a null character after each
        // character outside the basic plane: these codecs are written here.
        const bool bigEndian = mib == 1018 || (mib == 1017 && QSysInfo::ByteOrder == QSysInfo::BigEndian);
        Utf32Writer out(target, bigEndian, m_generateByteOrderMark);
        writeLines(out);
        ok = out.finish();
    } else {
        QTextStream stream(target);
        stream.setCodec(QTextCodec::codecForName("UTF-16"));
        stream.setCodec(codec);
        stream.setGenerateByteOrderMark(m_generateByteOrderMark);
        writeLines(stream);
        stream.flush();
        ok = stream.status() == QTextStream::Ok;
    }

    if (filter) {
        filter->close();
        if (static_cast<VFilterDev *>(filter.get())->hasError())
            ok = false;
    }
    return ok;
}

bool TextBuffer::save(const QString &filename)
{
    // A folder, a FIFO or a device where the file was (or where a link
    // leads) is no file to replace: the commit would put a regular file in
    // its place, and writing in place could wait for a reader or write
    // into the device.
    if (!VRegularFile::mayReplace(filename))
        return false;

    // Streamed into a temporary file beside the target, which only the
    // commit puts in its place.
    VSaveFile saveFile(filename, VGlobal::mainComponent());
    saveFile.setDirectWriteFallback(false);
    TextDigester digester;
    bool ok = false;
    if (saveFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ok = writeContent(&saveFile, true, &digester);
        if (!ok) {
            saveFile.abort();
            return false;
        }
        if (!saveFile.flush() || !syncToDisk(saveFile.handle())) {
            saveFile.abort();
            return false;
        }
        // Another program may have put one there while the text was written.
        if (!VRegularFile::mayReplace(filename)) {
            saveFile.abort();
            return false;
        }
        ok = saveFile.finalize();
    } else {
        // No temporary file can be made there: the target is written in
        // place. Everything is encoded (and compressed) before the target
        // is opened, so that only a failing write itself can harm it.
        QBuffer encoded;
        encoded.open(QIODevice::WriteOnly);
        if (!writeContent(&encoded, true, &digester))
            return false;
        encoded.close();
        if (!VRegularFile::mayReplace(filename))
            return false;
        VSaveFile direct(filename, VGlobal::mainComponent());
        direct.setDirectWriteFallback(true);
        if (!direct.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray &bytes = encoded.data();
        if (direct.write(bytes) != bytes.size() || !direct.flush() || !syncToDisk(direct.handle())) {
            direct.abort();
            return false;
        }
        ok = direct.finalize();
    }

    if (ok) {
        m_history.setLastSavedRevision();
        m_digest = digester.result();
    }

    const QString codecName = m_textCodec ? QString::fromLatin1(m_textCodec->name()) : QStringLiteral("(null)");
    vDebug(ZazodDebugArea::Storage) << "Saved file " << filename << "with codec" << codecName
                                    << (ok ? "without" : "with") << "errors";

    if (!ok)
        return false;

    markModifiedLinesAsSaved();
    emit saved(filename);
    return true;
}

TextLine TextBuffer::line(int line) const
{
    // The block found has its start line known.
    const int index = blockForLine(line);
    return m_blocks.at(index)->lineAt(line - m_startLines.at(index));
}

const TextLineData *TextBuffer::lineData(int line) const
{
    const int index = blockForLine(line);
    return m_blocks.at(index)->lineDataAt(line - m_startLines.at(index));
}

QString TextBuffer::text() const
{
    QString text;
    for (const TextBlock *block : m_blocks)
        block->text(text);
    return text;
}

QStringList TextBuffer::lineTexts(int from, int to) const
{
    QStringList texts;
    texts.reserve(to - from + 1);
    for (int line = from; line <= to;) {
        const int index = blockForLine(line);
        const TextBlock *block = m_blocks.at(index);
        const int start = m_startLines.at(index);
        for (int i = line - start; i < block->lines() && line <= to; ++i, ++line)
            texts.append(block->lineTextAt(i).toString());
    }
    return texts;
}

int TextBuffer::blockForLine(int line) const
{
    if (line < 0 || line >= lines())
        qFatal("out of range line requested in text buffer (%d out of [0, %d[)", line, lines());

    const int *starts = m_startLines.constData();
    const int *counts = m_blockLines.constData();
    if (m_lastUsedBlock >= 0 && m_lastUsedBlock <= m_validStartLines && m_lastUsedBlock < m_blocks.size()) {
        const int start = starts[m_lastUsedBlock];
        if (start <= line && line < start + counts[m_lastUsedBlock])
            return m_lastUsedBlock;
    }

    // The last block starts its line count before the end: the document's
    // last line, asked for after nearly every edit, needs no walk over the
    // blocks whose start lines an edit above left unknown.
    const int lastBlock = m_blocks.size() - 1;
    if (lastBlock > m_validStartLines && line >= m_lines - counts[lastBlock]) {
        m_startLines[lastBlock] = m_lines - counts[lastBlock];
        return lastBlock;
    }

    const int valid = m_validStartLines;
    if (line >= starts[valid] + counts[valid]) {
        // Beyond the known start lines: they are extended up to the line.
        int *known = m_startLines.data();
        const int last = m_blocks.size() - 1;
        int index = valid;
        while (index < last && known[index] + counts[index] <= line) {
            known[index + 1] = known[index] + counts[index];
            ++index;
        }
        m_validStartLines = index;
        if (line < known[index] + counts[index]) {
            m_lastUsedBlock = index;
            return index;
        }
        qFatal("line requested in text buffer (%d out of [0, %d[), no block found", line, lines());
    }

    int lower = 0;
    int upper = valid;
    while (lower <= upper) {
        const int middle = lower + (upper - lower) / 2;
        const int start = starts[middle];
        if (start <= line && line < start + counts[middle]) {
            m_lastUsedBlock = middle;
            return middle;
        }
        if (line < start)
            upper = middle - 1;
        else
            lower = middle + 1;
    }

    qFatal("line requested in text buffer (%d out of [0, %d[), no block found", line, lines());
    return -1;
}

int TextBuffer::startLineOfBlock(int index) const
{
    if (index > m_validStartLines) {
        int *starts = m_startLines.data();
        const int *counts = m_blockLines.constData();
        for (int i = m_validStartLines + 1; i <= index; ++i)
            starts[i] = starts[i - 1] + counts[i - 1];
        m_validStartLines = index;
    }
    return m_startLines.at(index);
}

int TextBuffer::blockIndex(const TextBlock *block) const
{
    const int hint = block->m_index;
    const int count = m_blocks.size();
    if (hint < count && m_blocks.at(hint) == block)
        return hint;
    for (int distance = 1; hint - distance >= 0 || hint + distance < count; ++distance) {
        if (hint + distance < count && m_blocks.at(hint + distance) == block) {
            block->m_index = hint + distance;
            return block->m_index;
        }
        if (hint - distance >= 0 && hint - distance < count && m_blocks.at(hint - distance) == block) {
            block->m_index = hint - distance;
            return block->m_index;
        }
    }
    qFatal("text block not in its buffer");
    return -1;
}

void TextBuffer::blockLinesChanged(const TextBlock *block)
{
    const int index = blockIndex(block);
    m_blockLines[index] = block->lines();
    if (index < m_validStartLines)
        m_validStartLines = index;
}

void TextBuffer::insertBlockAfter(const TextBlock *block, TextBlock *newBlock)
{
    const int index = blockIndex(block) + 1;
    m_blocks.insert(index, newBlock);
    m_startLines.insert(index, 0);
    m_blockLines.insert(index, newBlock->lines());
    m_blockLines[index - 1] = block->lines();
    newBlock->m_index = index;
    if (m_validStartLines >= index)
        m_validStartLines = index - 1;
    if (index + 1 < m_blocks.size())
        blocksMoved(index + 1);
}

void TextBuffer::removeBlock(int index)
{
    m_blocks.remove(index);
    m_startLines.remove(index);
    m_blockLines.remove(index);
    if (m_validStartLines >= index)
        m_validStartLines = index - 1;
    if (index < m_blocks.size())
        blocksMoved(index);
}

void TextBuffer::blocksMoved(int fromIndex)
{
    if (m_blockMoves == 0 || fromIndex < m_movedBlocksFrom)
        m_movedBlocksFrom = fromIndex;
    // Each move shifts a hint by one place at most, so a hint is never
    // more than this many places off.
    if (++m_blockMoves < 32)
        return;
    for (int i = m_movedBlocksFrom; i < m_blocks.size(); ++i)
        m_blocks.at(i)->m_index = i;
    m_blockMoves = 0;
}

bool TextBuffer::startEditing()
{
    if (++m_editingTransactions > 1)
        return false;
    m_editingLastRevision = m_revision;
    m_editingLastLines = m_lines;
    m_editingMinimalLineChanged = -1;
    m_editingMaximalLineChanged = -1;
    emit editingStarted();
    return true;
}

bool TextBuffer::finishEditing()
{
    if (m_editingTransactions <= 0)
        return false; // unbalanced: nothing open
    if (--m_editingTransactions > 0)
        return false;
    emit editingFinished();
    return true;
}

void TextBuffer::beginDeferredLineEdits()
{
    if (m_deferredLineEditsDepth++ == 0)
        m_deferredLineEdits = std::make_unique<TextLineEdits>();
}

void TextBuffer::endDeferredLineEdits()
{
    if (m_deferredLineEditsDepth > 0 && --m_deferredLineEditsDepth == 0)
        m_deferredLineEdits.reset();
}

void TextBuffer::wrapLine(const Penna::Cursor &position)
{
    const int blockIndex = blockForLine(position.line());
    ++m_lines;
    m_blocks.at(blockIndex)->wrapLine(position);
    ++m_revision;

    if (m_editingMinimalLineChanged == -1 || position.line() < m_editingMinimalLineChanged)
        m_editingMinimalLineChanged = position.line();
    m_editingMaximalLineChanged = qMax(m_editingMaximalLineChanged, position.line()) + 1;

    balanceBlock(blockIndex);
    if (m_connectedEditSignals & LineWrappedSignal)
        emit lineWrapped(position);
}

void TextBuffer::unwrapLine(int line)
{
    const int blockIndex = blockForLine(line);
    TextBlock *block = m_blocks.at(blockIndex);
    const bool firstLineOfBlock = line == block->startLine();
    if (firstLineOfBlock && blockIndex == 0)
        qFatal("out of range line requested in text buffer (%d out of [1, %d[)", line, lines());
    const int fixIndex = firstLineOfBlock ? blockIndex - 1 : blockIndex;

    block->unwrapLine(line, blockIndex > 0 ? m_blocks.at(blockIndex - 1) : nullptr);
    lineJoinedPrevious(line);

    balanceBlock(fixIndex);
    if (m_connectedEditSignals & LineUnwrappedSignal)
        emit lineUnwrapped(line);
}

void TextBuffer::insertText(const Penna::Cursor &position, const QString &text)
{
    if (text.isEmpty())
        return;
    const int blockIndex = blockForLine(position.line());
    m_blocks.at(blockIndex)->insertText(position, text);
    lineTextEdited(position.line());

    if (m_connectedEditSignals & TextInsertedSignal)
        emit textInserted(position, text);
}

void TextBuffer::removeText(const Penna::Range &range)
{
    if (range.isEmpty())
        return;
    const int blockIndex = blockForLine(range.start().line());
    // The removed text is taken only for a receiver of the signal.
    const bool announced = m_connectedEditSignals & TextRemovedSignal;
    QString removedText;
    m_blocks.at(blockIndex)->removeText(range, announced ? &removedText : nullptr);
    lineTextEdited(range.start().line());

    if (announced)
        emit textRemoved(range, removedText);
}

void TextBuffer::removeLines(int from, int to, QVector<TextLine> *removedLines)
{
    Q_ASSERT(from >= 0 && from <= to && to < m_lines && m_lines > 1);
    // The edits this stands for: the texts of from..to removed, then the
    // lines first..last joined one by one onto the line before, which is
    // the line that stays: from itself when lines follow (it takes the
    // next line's text), else the line before them (line 0, emptied, when
    // every line goes). Each line is looked at only where those edits'
    // outcome depends on it: a million lines are a million cache misses.
    const bool atEnd = to == m_lines - 1;
    const int first = atEnd ? qMax(from, 1) : from + 1;
    const int last = atEnd ? to : to + 1;
    const int kept = first - 1;
    const int dropped = last - first + 1;
    const auto textRemoved = [&](int line) { return line >= from && line <= to; };

    const int keptBlockIndex = blockForLine(kept);
    const int lastBlockIndex = blockForLine(last);
    TextBlock *keptBlock = m_blocks.at(keptBlockIndex);
    TextBlock *lastBlock = m_blocks.at(lastBlockIndex);
    keptBlock->makeLines();
    lastBlock->makeLines();
    const int keptIndex = kept - startLineOfBlock(keptBlockIndex);
    const int lastBlockStart = startLineOfBlock(lastBlockIndex);
    const TextLine keptLine = keptBlock->m_lines.at(keptIndex);
    const TextLine lastLine = lastBlock->m_lines.at(last - lastBlockStart);
    const auto lengthOf = [&](int line) {
        const int index = blockForLine(line);
        return m_blocks.at(index)->lineTextAt(line - m_startLines.at(index)).length();
    };

    // The markers of the line that stays. The joins onto emptied lines
    // keep the running markers: modified when the joined text is not empty
    // and was modified, else saved when it or any emptied line that was
    // already empty was saved (the removal of a text marks its line
    // modified, and so not saved). The last join, onto a line that kept
    // its text, follows the join rule.
    constexpr quint32 modified = TextLineData::Modified;
    constexpr quint32 saved = TextLineData::SavedOnDisk;
    const int runningLength = textRemoved(last) ? 0 : lastLine->length();
    quint32 running = lastLine->flags();
    if (textRemoved(last) && lastLine->length() > 0)
        running = (running | modified) & ~saved;
    const bool joinedModified = runningLength > 0 && (running & modified);
    bool joinedSaved = !joinedModified && (running & saved);
    if (!joinedModified && !joinedSaved) {
        const int lastTarget = qMin(to, last - 1);
        for (int line = from; line <= lastTarget && !joinedSaved;) {
            const int index = blockForLine(line);
            const TextBlock *block = m_blocks.at(index);
            const int start = m_startLines.at(index);
            // A line without its object reads the flags of the block's
            // loaded lines: a block of those that read unsaved (a file's)
            // holds no saved line.
            const bool objects = !block->m_lines.isEmpty();
            const bool loadedSaved = block->m_loadedFlags & saved;
            const bool noneSaved = !objects && !loadedSaved;
            for (int i = line - start; i < block->lines() && line <= lastTarget && !noneSaved; ++i, ++line) {
                const TextLineData *data = objects ? block->m_lines.at(i).data() : nullptr;
                if (data ? (data->flags() & saved) && data->length() == 0
                         : loadedSaved && block->lineTextAt(i).isEmpty()) {
                    joinedSaved = true;
                    break;
                }
            }
            if (noneSaved)
                line = start + block->lines();
        }
    }
    quint32 keptFlags = joinedModified ? modified : (joinedSaved ? saved : 0);
    int joinColumn = 0;
    if (!textRemoved(kept)) {
        const int n = keptLine->length();
        joinColumn = n;
        const bool keptModified = n > 0 && keptLine->markedAsModified();
        keptFlags = keptModified ? modified : (keptLine->markedAsSavedOnDisk() ? saved : 0);
        if (n == 0 && joinedSaved)
            keptFlags = saved;
    }

    // The span of changed lines, as the edits one by one leave it: the
    // removals of texts that were not empty, then the joins.
    int firstText = from;
    while (firstText <= to && lengthOf(firstText) == 0)
        ++firstText;
    if (firstText <= to) {
        int lastText = to;
        while (lengthOf(lastText) == 0)
            --lastText;
        if (m_editingMinimalLineChanged == -1 || firstText < m_editingMinimalLineChanged)
            m_editingMinimalLineChanged = firstText;
        if (lastText > m_editingMaximalLineChanged)
            m_editingMaximalLineChanged = lastText;
    }
    // Each join of line l (last down to first) lowers the maximal line by
    // one when it is at or past l, else makes it l - 1; the minimal line
    // becomes l - 1 when it is at or past l.
    if (m_editingMinimalLineChanged == -1 || m_editingMinimalLineChanged >= first)
        m_editingMinimalLineChanged = kept;
    if (m_editingMaximalLineChanged > last)
        m_editingMaximalLineChanged -= dropped;
    else
        m_editingMaximalLineChanged = kept;

    // The cursors on the lines that change, with the ranges they belong to.
    const int droppedFromLastBlock = last - qMax(first, lastBlockStart) + 1;
    QVector<TextCursor *> moving;
    QVector<TextRange *> touched;
    QSet<TextRange *> seen;
    const auto touch = [&](TextCursor *cursor) {
        if (TextRange *range = cursor->m_range) {
            if (!seen.contains(range)) {
                seen.insert(range);
                touched.append(range);
            }
        }
    };
    for (int i = keptBlockIndex; i <= lastBlockIndex; ++i) {
        TextBlock *block = m_blocks.at(i);
        if (block->m_cursors.isEmpty())
            continue;
        const int start = startLineOfBlock(i);
        for (TextCursor *cursor : qAsConst(block->m_cursors)) {
            const int line = start + cursor->m_line;
            if (line < kept || (line == kept && !textRemoved(kept)))
                continue;
            if (line > last) {
                cursor->m_line -= droppedFromLastBlock;
                touch(cursor);
                continue;
            }
            int column = cursor->m_column;
            if (textRemoved(line))
                column = qMax(0, column - block->lineTextAt(cursor->m_line).length());
            cursor->m_column = joinColumn + column;
            moving.append(cursor);
            touch(cursor);
        }
    }

    // The history entry before the lines change, for the revision it makes.
    {
        TextHistory::Entry entry;
        entry.type = TextHistory::Entry::RemoveLines;
        entry.line = from;
        entry.length = to - from + 1;
        entry.column = kept;
        entry.oldLineLength = joinColumn;
        entry.last = last;
        entry.lastLength = textRemoved(last) ? lastLine->length() : -1;
        if (m_history.keepsNextEntry()) {
            entry.lengths.reserve(to - from + 1);
            for (int line = from; line <= to; ++line)
                entry.lengths.append(lengthOf(line));
        }
        m_history.addEntry(std::move(entry));
    }

    // The lines handed out as they were: the one that stays changes, so a
    // copy of it goes.
    if (removedLines) {
        removedLines->clear();
        removedLines->reserve(to - from + 1);
        for (int line = from; line <= to;) {
            const int index = blockForLine(line);
            TextBlock *block = m_blocks.at(index);
            const int start = m_startLines.at(index);
            const bool objects = !block->m_lines.isEmpty();
            for (int i = line - start; i < block->lines() && line <= to; ++i, ++line) {
                if (line == kept) {
                    TextLine copy = TextLine::create(keptLine->text());
                    copy->markAsModified(keptLine->markedAsModified());
                    copy->markAsSavedOnDisk(keptLine->markedAsSavedOnDisk());
                    removedLines->append(std::move(copy));
                } else if (objects && block->m_lines.at(i)) {
                    // Moved out, not copied: no line's share count is touched.
                    removedLines->append(std::move(block->m_lines[i]));
                } else {
                    // Made for the handing out, not kept in the block.
                    removedLines->append(block->makeLine(i));
                }
            }
            // A block that lies wholly in the removed lines goes below: its
            // loaded text is let go now, so that the lines made from it do
            // not add to it.
            if (index > keptBlockIndex && index < lastBlockIndex)
                block->clearLines();
        }
    }

    // The text: the line that stays takes its text and markers, the lines
    // after it up to last leave their blocks.
    if (textRemoved(kept))
        keptLine->textRef() = textRemoved(last) ? QString() : lastLine->text();
    keptLine->markAsModified(keptFlags & modified);
    keptLine->markAsSavedOnDisk(keptFlags & saved);

    keptBlock->m_characters = -1;
    lastBlock->m_characters = -1;
    if (keptBlockIndex == lastBlockIndex) {
        keptBlock->m_lines.erase(keptBlock->m_lines.begin() + keptIndex + 1,
                                 keptBlock->m_lines.begin() + keptIndex + 1 + dropped);
    } else {
        keptBlock->m_lines.resize(keptIndex + 1);
        lastBlock->m_lines.erase(lastBlock->m_lines.begin(), lastBlock->m_lines.begin() + droppedFromLastBlock);
    }
    for (TextCursor *cursor : qAsConst(moving)) {
        if (cursor->m_block != keptBlock) {
            cursor->m_block->m_cursors.remove(cursor);
            keptBlock->m_cursors.insert(cursor);
            cursor->m_block = keptBlock;
        }
        cursor->m_line = keptIndex;
    }

    // The blocks between lie wholly in the removed lines; their cursors all
    // moved onto the line that stays.
    const int between = lastBlockIndex - keptBlockIndex - 1;
    if (between > 0) {
        for (int i = keptBlockIndex + 1; i < lastBlockIndex; ++i)
            delete m_blocks.at(i);
        m_blocks.remove(keptBlockIndex + 1, between);
        m_startLines.remove(keptBlockIndex + 1, between);
        m_blockLines.remove(keptBlockIndex + 1, between);
        for (int i = keptBlockIndex + 1; i < m_blocks.size(); ++i)
            m_blocks.at(i)->m_index = i;
    }
    m_blockLines[keptBlockIndex] = keptBlock->lines();
    if (lastBlock != keptBlock)
        m_blockLines[keptBlockIndex + 1] = lastBlock->lines();
    if (m_validStartLines > keptBlockIndex)
        m_validStartLines = keptBlockIndex;
    m_lastUsedBlock = keptBlockIndex;
    m_lines -= dropped;
    ++m_revision;

    // The single-line caches of both blocks are by line in the block, and
    // their lines moved.
    for (TextBlock *block : {keptBlock, lastBlock}) {
        const QVector<TextRange *> ranges = block->cachedRanges();
        for (TextRange *range : ranges)
            block->updateRange(range);
        if (block == lastBlock)
            break;
    }

    if (lastBlock != keptBlock)
        balanceBlock(keptBlockIndex + 1);
    balanceBlock(blockIndex(keptBlock));

    // A feedback receiver may delete any range: each is looked up first.
    for (TextRange *range : qAsConst(touched)) {
        if (isValidTextRange(range))
            range->checkValidity(-1, -1, true, true, nullptr);
    }

    if (m_connectedEditSignals & LinesRemovedSignal)
        emit linesRemoved(from, to);
}

template <typename Length, typename Place>
void TextBuffer::insertLineRun(int at, int count, const Length &lengthOf, const Place &place)
{
    Q_ASSERT(at >= 0 && at <= m_lines && count > 0);
    // The edits this stands for, for line j of the run: the line before it
    // split at its end (line 0 split at its start when the run goes first),
    // then line j's text put in on the new line. Only the line split first
    // and the cursors on it are looked at one by one.
    const int split = qMax(at - 1, 0);
    const int blockIndex = blockForLine(split);
    TextBlock *block = m_blocks.at(blockIndex);
    block->makeLines();
    const int blockStart = startLineOfBlock(blockIndex);
    const TextLine splitLine = block->m_lines.at(split - blockStart);

    TextHistory::Entry entry;
    entry.type = TextHistory::Entry::InsertLines;
    entry.line = at;
    entry.length = count;
    entry.column = at > 0 ? splitLine->length() : 0;
    // The lengths move cursors pushed into the run, and positions carried
    // over a kept entry later.
    const bool keepsEntry = m_history.keepsNextEntry();
    if (keepsEntry || !block->m_cursors.isEmpty()) {
        entry.lengths.reserve(count);
        for (int j = 0; j < count; ++j)
            entry.lengths.append(lengthOf(j));
    }

    // The span of changed lines, as the splits and insertions leave it.
    for (int j = 0; j < count; ++j) {
        const int splitAt = entry.splitLineOf(j);
        if (m_editingMinimalLineChanged == -1 || splitAt < m_editingMinimalLineChanged)
            m_editingMinimalLineChanged = splitAt;
        m_editingMaximalLineChanged = qMax(m_editingMaximalLineChanged, splitAt) + 1;
        if (at + j > m_editingMaximalLineChanged && lengthOf(j) > 0)
            m_editingMaximalLineChanged = at + j;
    }

    // Where the cursors of the block go, with the ranges they belong to.
    struct Moved {
        TextCursor *cursor;
        int line;
        int column;
    };
    QVector<Moved> moving;
    QVector<TextRange *> touched;
    QSet<TextRange *> seen;
    for (TextCursor *cursor : qAsConst(block->m_cursors)) {
        int line = blockStart + cursor->m_line;
        int column = cursor->m_column;
        if (line < split)
            continue;
        entry.transformCursor(line, column, cursor->m_moveOnInsert);
        if (line == blockStart + cursor->m_line && column == cursor->m_column)
            continue;
        moving.append({cursor, line, column});
        if (TextRange *range = cursor->m_range) {
            if (!seen.contains(range)) {
                seen.insert(range);
                touched.append(range);
            }
        }
    }
    if (!keepsEntry)
        entry.lengths = QVector<int>();
    const QVector<TextRange *> cached = block->cachedRanges();

    // The lines; the blocks the run needs beyond this one follow it.
    const QVector<TextBlock *> added = place(block, at - blockStart, splitLine);
    if (!added.isEmpty()) {
        const int next = blockIndex + 1;
        m_blocks.insert(next, added.size(), nullptr);
        m_startLines.insert(next, added.size(), 0);
        m_blockLines.insert(next, added.size(), 0);
        for (int i = 0; i < added.size(); ++i) {
            m_blocks[next + i] = added.at(i);
            m_blockLines[next + i] = added.at(i)->lines();
        }
        for (int i = next; i < m_blocks.size(); ++i)
            m_blocks.at(i)->m_index = i;
    }
    block->m_characters = -1;
    m_blockLines[blockIndex] = block->lines();
    if (m_validStartLines > blockIndex)
        m_validStartLines = blockIndex;
    m_lines += count;

    for (const Moved &m : qAsConst(moving)) {
        TextCursor *cursor = m.cursor;
        const int index = blockForLine(m.line);
        TextBlock *target = m_blocks.at(index);
        if (target != block) {
            block->m_cursors.remove(cursor);
            target->m_cursors.insert(cursor);
            cursor->m_block = target;
        }
        // The block found has its start line known.
        cursor->m_line = m.line - m_startLines.at(index);
        cursor->m_column = m.column;
    }

    m_history.addEntry(std::move(entry));
    ++m_revision;

    // The ranges of the block, by line in it, and those that now reach
    // into the new blocks.
    for (TextRange *range : cached) {
        block->updateRange(range);
        for (TextBlock *newBlock : added)
            newBlock->updateRange(range);
    }
    // A feedback receiver may delete any range: each is looked up first.
    for (TextRange *range : qAsConst(touched)) {
        if (isValidTextRange(range))
            range->checkValidity(-1, -1, true, true, nullptr);
    }

    if (m_connectedEditSignals & LinesInsertedSignal)
        emit linesInserted(at, at + count - 1);
}

namespace
{
// The line the split at the start of line 0 moves that line's text into,
// with the markers a split gives it.
TextLine movedFirstLine(const TextLineData &first)
{
    TextLine moved = TextLine::create(first.text());
    if (first.length() == 0 || first.markedAsModified())
        moved->markAsModified(true);
    else if (first.markedAsSavedOnDisk())
        moved->markAsSavedOnDisk(true);
    return moved;
}
}

void TextBuffer::insertLines(int at, QVector<TextLine> lines)
{
    const int count = lines.size();
    insertLineRun(
        at, count, [&](int j) { return lines.at(j)->length(); },
        [&](TextBlock *block, int insertIndex, const TextLine &splitLine) {
            if (at == 0) {
                // The split at the start of line 0 leaves that line's object
                // in place, emptied (it then takes the first inserted line's
                // text), and moves its text into a new line.
                TextLine moved = movedFirstLine(*splitLine);
                splitLine->textRef() = lines.first()->text();
                splitLine->markAsModified(lines.first()->markedAsModified());
                splitLine->markAsSavedOnDisk(lines.first()->markedAsSavedOnDisk());
                lines[0] = splitLine;
                block->m_lines[0] = std::move(moved);
            }
            // The run goes in after the split line, and a block grown to
            // twice the block size is cut into blocks of the block size,
            // made in one go (the last takes what is left over).
            const int total = block->lines() + count;
            QVector<TextBlock *> added;
            if (total < 2 * m_blockSize) {
                block->m_lines.insert(insertIndex, count, TextLine());
                std::move(lines.begin(), lines.end(), block->m_lines.begin() + insertIndex);
                return added;
            }
            QVector<TextLine> all;
            all.reserve(total);
            std::move(block->m_lines.begin(), block->m_lines.begin() + insertIndex, std::back_inserter(all));
            std::move(lines.begin(), lines.end(), std::back_inserter(all));
            std::move(block->m_lines.begin() + insertIndex, block->m_lines.end(), std::back_inserter(all));
            const int chunks = total / m_blockSize;
            block->m_lines.clear();
            block->m_lines.reserve(m_blockSize);
            std::move(all.begin(), all.begin() + m_blockSize, std::back_inserter(block->m_lines));
            added.reserve(chunks - 1);
            for (int c = 1; c < chunks; ++c) {
                auto *newBlock = new TextBlock(this);
                const int begin = c * m_blockSize;
                const int end = c + 1 < chunks ? begin + m_blockSize : total;
                newBlock->m_lines.reserve(end - begin);
                std::move(all.begin() + begin, all.begin() + end, std::back_inserter(newBlock->m_lines));
                added.append(newBlock);
            }
            return added;
        });
}

void TextBuffer::insertLines(int at, TextLineRun run)
{
    const int count = run.lines();
    insertLineRun(
        at, count, [&](int j) { return run.lengthOf(j); },
        [&](TextBlock *block, int insertIndex, const TextLine &splitLine) {
            // The block keeps its lines before the run; those after it go
            // to a block of their own after the run's.
            QVector<TextLine> after;
            int first = 0;
            if (at == 0) {
                // As the other insertion: line 0's object takes the first
                // line of the run, and its text moves into a new line.
                TextLine moved = movedFirstLine(*splitLine);
                splitLine->textRef() = run.textOf(0);
                splitLine->markAsModified(run.lineFlags() & TextLineData::Modified);
                splitLine->markAsSavedOnDisk(run.lineFlags() & TextLineData::SavedOnDisk);
                after.reserve(block->lines());
                after.append(std::move(moved));
                insertIndex = 1;
                first = 1;
            } else {
                after.reserve(block->lines() - insertIndex);
            }
            std::move(block->m_lines.begin() + insertIndex, block->m_lines.end(), std::back_inserter(after));
            block->m_lines.resize(insertIndex);

            // The run's lines, as a load leaves them: a block for each piece
            // of its text, which the blocks take over.
            const int pieceLines = run.pieceLines();
            QVector<TextBlock *> added;
            added.reserve((count - first) / qMin(pieceLines, m_blockSize) + 2);
            QVarLengthArray<int, 256> starts;
            for (int from = first; from < count;) {
                const int piece = from / pieceLines;
                const int to = qMin(qMin((piece + 1) * pieceLines, from + m_blockSize), count);
                starts.resize(to - from + 1);
                for (int line = from; line < to; ++line)
                    starts[line - from] = run.startOf(line);
                starts[to - from] = run.m_ends.at(to - 1);
                const TextLineRun::Piece &text = run.m_pieces.at(piece);
                auto *newBlock = new TextBlock(this);
                newBlock->adoptLoadedLines(text.arena, text.text, starts.constData(), to - from, run.lineFlags());
                added.append(newBlock);
                from = to;
            }
            if (!after.isEmpty()) {
                auto *newBlock = new TextBlock(this);
                newBlock->m_lines = std::move(after);
                added.append(newBlock);
            }
            return added;
        });
}

void TextBuffer::joinEdits(const TextLineData *line, const TextLineData *next, int &removed, bool &space)
{
    const int pos = next->firstChar();
    removed = pos >= 0 ? pos : next->length();
    space = pos >= 0 && !(line->length() == 0 || line->at(line->length() - 1).isSpace());
}

int TextBuffer::joinLines(int line, int count, const JoinObserver &observer)
{
    // A receiver of the edit signals sees each edit with the text as it
    // leaves it: those joins go one edit at a time.
    if (count <= 0 || m_connectedEditSignals || line < 0 || line + 1 >= lines())
        return 0;
    const int blockIndex = blockForLine(line);
    TextBlock *block = m_blocks.at(blockIndex);
    const int joined = block->joinLines(line - startLineOfBlock(blockIndex), count, observer);
    if (joined > 0)
        balanceBlock(blockIndex);
    return joined;
}

void TextBuffer::recordJoinEdits(int line, int removed, bool space, int nextLength, int lineLength)
{
    const int next = line + 1;
    if (removed > 0) {
        m_history.removeText(Penna::Range(next, 0, next, removed), nextLength);
        lineTextEdited(next);
    }
    if (space) {
        m_history.insertText(Penna::Cursor(next, 0), 1, nextLength - removed);
        lineTextEdited(next);
    }
    m_history.unwrapLine(next, lineLength);
    lineJoinedPrevious(next);
}

void TextBuffer::lineTextEdited(int line)
{
    ++m_revision;
    if (m_editingMinimalLineChanged == -1 || line < m_editingMinimalLineChanged)
        m_editingMinimalLineChanged = line;
    if (line > m_editingMaximalLineChanged)
        m_editingMaximalLineChanged = line;
}

void TextBuffer::lineJoinedPrevious(int line)
{
    --m_lines;
    ++m_revision;
    if (m_editingMinimalLineChanged == -1 || m_editingMinimalLineChanged >= line)
        m_editingMinimalLineChanged = line - 1;
    if (m_editingMaximalLineChanged < line)
        m_editingMaximalLineChanged = line - 1;
    else
        --m_editingMaximalLineChanged;
}

void TextBuffer::connectNotify(const QMetaMethod &signal)
{
    static const QMetaMethod wrapped = QMetaMethod::fromSignal(&TextBuffer::lineWrapped);
    static const QMetaMethod unwrapped = QMetaMethod::fromSignal(&TextBuffer::lineUnwrapped);
    static const QMetaMethod inserted = QMetaMethod::fromSignal(&TextBuffer::textInserted);
    static const QMetaMethod removed = QMetaMethod::fromSignal(&TextBuffer::textRemoved);
    static const QMetaMethod linesGone = QMetaMethod::fromSignal(&TextBuffer::linesRemoved);
    static const QMetaMethod linesCome = QMetaMethod::fromSignal(&TextBuffer::linesInserted);
    if (signal == wrapped)
        m_connectedEditSignals |= LineWrappedSignal;
    else if (signal == unwrapped)
        m_connectedEditSignals |= LineUnwrappedSignal;
    else if (signal == inserted)
        m_connectedEditSignals |= TextInsertedSignal;
    else if (signal == removed)
        m_connectedEditSignals |= TextRemovedSignal;
    else if (signal == linesGone)
        m_connectedEditSignals |= LinesRemovedSignal;
    else if (signal == linesCome)
        m_connectedEditSignals |= LinesInsertedSignal;
    QObject::connectNotify(signal);
}

void TextBuffer::balanceBlock(int index)
{
    TextBlock *block = m_blocks.at(index);
    const int n = block->lines();

    if (n >= 2 * m_blockSize) {
        block->splitBlock(n / 2);
        return;
    }
    if (index == 0)
        return;
    if (2 * n > m_blockSize)
        return;

    TextBlock *target = m_blocks.at(index - 1);
    block->mergeBlock(target);
    removeBlock(index);
    delete block;
    if (m_lastUsedBlock >= m_blocks.size())
        m_lastUsedBlock = 0;
}

void TextBuffer::invalidateRanges()
{
    const QSet<TextRange *> ranges = m_ranges;
    for (TextRange *range : ranges) {
        // An earlier range's feedback may have deleted this one.
        if (m_ranges.contains(range))
            range->setRange(Penna::Range::invalid());
    }
}

QList<TextRange *> TextBuffer::rangesForLine(int line, Penna::View *view, bool rangesWithAttributeOnly) const
{
    const TextBlock *block = m_blocks.at(blockForLine(line));
    const QSet<TextRange *> *multiLine = nullptr;
    const QSet<TextRange *> *singleLine = nullptr;
    block->rangesForLine(line, &multiLine, &singleLine);

    QList<TextRange *> result;
    for (const QSet<TextRange *> *set : {multiLine, singleLine}) {
        for (TextRange *range : *set) {
            if (!m_ranges.contains(range))
                continue;
            if (rangesWithAttributeOnly && !range->attribute())
                continue;
            if (!view && range->attributeOnlyForViews())
                continue;
            if (range->view() && range->view() != view)
                continue;
            if (range->startInternal().line() <= line && line <= range->endInternal().line())
                result.append(range);
        }
    }
    return result;
}

void TextBuffer::notifyAboutRangeChange(Penna::View *view, int startLine, int endLine, bool rangeWithAttribute)
{
    // The views hear it from the document, whichever of its buffers it was.
    if (m_document)
        emit m_document->textRangeChanged(view, startLine, endLine, rangeWithAttribute);
}

void TextBuffer::markModifiedLinesAsSaved()
{
    for (TextBlock *block : qAsConst(m_blocks))
        block->markModifiedLinesAsSaved();
}

void TextBuffer::clearModificationMarks()
{
    for (TextBlock *block : qAsConst(m_blocks))
        block->clearModificationMarks();
}

void TextBuffer::debugPrint(const QString &title) const
{
    printf("%s (lines: %d bs: %d)\n", title.toLocal8Bit().constData(), m_lines, m_blockSize);
    for (int i = 0; i < m_blocks.size(); ++i)
        m_blocks.at(i)->debugPrint(i);
    fflush(stdout);
}
}
