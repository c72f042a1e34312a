#include "document.h"

#include "decompressor.h"
#include "pdb.h"

#include <QBuffer>
#include <QImageReader>
#include <QPair>
#include <QSet>
#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Mobipocket
{

namespace
{
// 65535 records of 65535 bytes pass what a QByteArray can hold, and records
// may share their bytes, so a small file can claim gigabytes of text. A book
// that decodes to more than this (counted before the cut to the record size),
// or that takes more HUFF/CDIC codes than this, is treated as damaged.
const qint64 MaxTextBytes = qint64(256) * 1024 * 1024;
const qint64 MaxTextWork = qint64(256) * 1024 * 1024;

// The search for the first image looks at the start of each record after
// the text, as much as an image reader needs to know the format, and at no
// more records than a book has before its images: record tables can make
// every record megabytes long, or tens of thousands of records share bytes.
const int ImageProbeBytes = 4096;
const int MaxImageProbes = 1024;

QTextCodec *windows1252()
{
    // Qt 5 knows the code page under one name or the other depending on how
    // it was built; Latin-1 is the last resort so the codec is never null.
    QTextCodec *codec = QTextCodec::codecForName("CP1252");
    if (!codec)
        codec = QTextCodec::codecForName("windows-1252");
    if (!codec)
        codec = QTextCodec::codecForName("ISO-8859-1");
    return codec;
}

// The characters of the 256 bytes in a codec that turns every byte into
// one character on its own (as the Windows code page does), or nothing when
// the codec does not.
QVector<ushort> byteTable(QTextCodec *codec)
{
    QVector<ushort> table(256);
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString one = codec->toUnicode(&byte, 1);
        if (one.size() != 1)
            return QVector<ushort>();
        table[b] = one.at(0).unicode();
    }
    return table;
}

quint16 readBEShort(const QByteArray &data, int pos)
{
    if (pos < 0 || qint64(pos) + 2 > data.size())
        return 0;
    return qFromBigEndian<quint16>(data.constData() + pos);
}

// The value of the first <dc:TAG ...>value</dc:TAG> in the text, letter case
// ignored, any characters (line breaks too) allowed inside. This is what the
// minimal pattern "<dc:TAG.*>(.*)</dc:TAG>" finds: its leftmost match starts
// at the first opening, ends its tag at the first ">" after it and its value
// at the first closing after that; if that fails, every later start fails
// too. Searching directly keeps it linear where the pattern's backtracking is
// not, and shares no match state between threads.
bool findHeadField(const QString &text, const QString &tag, QString *value)
{
    const QString open = QLatin1String("<dc:") + tag;
    const QString close = QLatin1String("</dc:") + tag + QLatin1Char('>');
    const int start = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return false;
    const int tagEnd = text.indexOf(QLatin1Char('>'), start + open.size());
    if (tagEnd < 0)
        return false;
    const int closing = text.indexOf(close, tagEnd + 1, Qt::CaseInsensitive);
    if (closing < 0)
        return false;
    *value = text.mid(tagEnd + 1, closing - tagEnd - 1);
    return true;
}
}

class DocumentPrivate
{
public:
    explicit DocumentPrivate(Stream *s)
        : pdb(s)
    {
    }
    ~DocumentPrivate() { delete dec; }

    void init();
    void parseEXTH(const QByteArray &data);
    void readEXTHRecord(const QByteArray &data, qint64 &pos);
    void parseHtmlHead(const QString &data);
    void findFirstImage();
    QImage getImageFromRecord(qint64 i) const;

    PDB pdb;
    Decompressor *dec = nullptr;
    quint16 ntextrecords = 0;
    quint16 maxRecordSize = 0;
    bool valid = true;
    // Found on the first image request; -1 until then.
    int firstImageRecord = -1;
    QMap<Document::MetaKey, QString> metadata;
    QTextCodec *codec = nullptr;
    // For the code page: its characters by byte, decoded without the codec.
    const QVector<ushort> *singleByteTable = nullptr;
    // The text length the header states.
    quint32 textLength = 0;
    int thumbnailIndex = 0;

    bool decodesByTable() const { return singleByteTable && !singleByteTable->isEmpty(); }
    // Appends the characters of the bytes by the table.
    void appendByTable(QString &text, const QByteArray &bytes) const;
};

void DocumentPrivate::appendByTable(QString &text, const QByteArray &bytes) const
{
    const int start = text.size();
    const int n = bytes.size();
    text.resize(start + n);
    ushort *out = reinterpret_cast<ushort *>(text.data()) + start;
    const uchar *in = reinterpret_cast<const uchar *>(bytes.constData());
    const ushort *table = singleByteTable->constData();
    int i = 0;
#ifdef __SSE2__
    // Sixteen ASCII bytes at a time, which every code page keeps as they are.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        if (_mm_movemask_epi8(chunk) != 0) {
            for (int k = i; k < i + 16; ++k)
                out[k] = table[in[k]];
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < n; ++i)
        out[i] = table[in[i]];
}

void DocumentPrivate::init()
{
    valid = pdb.isValid();
    if (!valid)
        return;
    const QByteArray mhead = pdb.getRecord(0);
    if (mhead.isNull() || mhead.size() < 14) {
        valid = false;
        return;
    }
    dec = Decompressor::create(quint8(mhead.at(1)), pdb);
    if (!dec) {
        valid = false;
        return;
    }
    ntextrecords = readBEShort(mhead, 8);
    maxRecordSize = readBEShort(mhead, 10);
    textLength = readBELong(mhead, 4);
    if (mhead.size() >= 32 && readBELong(mhead, 28) == 65001) {
        codec = QTextCodec::codecForName("UTF-8");
    } else {
        codec = windows1252();
        static const QVector<ushort> table = byteTable(codec);
        singleByteTable = &table;
    }
    if (mhead.size() >= 177)
        parseEXTH(mhead);

    // Too little in the header: look at the head of the HTML text.
    if (metadata.size() < 2)
        parseHtmlHead(codec->toUnicode(dec->decompress(pdb.getRecord(1))));
}

void DocumentPrivate::parseEXTH(const QByteArray &data)
{
    const qint64 size = data.size();
    if (size >= 92) {
        // Both fields are signed 32-bit in the file; their sum is taken in 64
        // bits so that no value of theirs can overflow.
        const qint64 offset = qint32(readBELong(data, 84));
        const qint64 length = qint32(readBELong(data, 88));
        if (offset >= 0 && length >= 0 && offset + length < size)
            metadata[Document::Title] = codec->toUnicode(data.mid(int(offset), int(length)));
    }

    const qint64 exthStart = 16 + qint64(readBELong(data, 20));
    if (exthStart + 12 > size)
        return;
    if (data.mid(int(exthStart), 4) != "EXTH")
        return;
    const quint32 count = readBELong(data, int(exthStart + 8));
    qint64 pos = exthStart + 12;
    for (quint32 i = 0; i < count && pos + 8 <= size; ++i) {
        const qint64 before = pos;
        readEXTHRecord(data, pos);
        if (pos <= before)
            break;
    }
}

void DocumentPrivate::readEXTHRecord(const QByteArray &data, qint64 &pos)
{
    // Every read stays inside record 0; a record shorter than its own eight
    // header bytes would never move the walk on, so it ends the walk.
    const qint64 size = data.size();
    const quint32 type = readBELong(data, int(pos));
    const quint32 length = readBELong(data, int(pos + 4));
    if (length < 8)
        return;
    switch (type) {
    case 100:
    case 103:
    case 105:
    case 109: {
        static const QMap<quint32, Document::MetaKey> keys = {
            {100, Document::Author},
            {103, Document::Description},
            {105, Document::Subject},
            {109, Document::Copyright},
        };
        const qint64 start = pos + 8;
        const qint64 end = std::min<qint64>(pos + length, size);
        metadata[keys.value(type)] = codec->toUnicode(data.mid(int(start), int(std::max<qint64>(end - start, 0))));
        break;
    }
    case 202:
        if (pos + 12 > size)
            return;
        thumbnailIndex = int(readBELong(data, int(pos + 8)));
        break;
    default:
        break;
    }
    pos += length;
}

void DocumentPrivate::parseHtmlHead(const QString &data)
{
    const struct {
        Document::MetaKey key;
        const char *tag;
    } fields[] = {
        {Document::Title, "title"},     {Document::Author, "creator"},          {Document::Copyright, "rights"},
        {Document::Subject, "subject"}, {Document::Description, "description"},
    };
    for (const auto &field : fields) {
        if (field.key == Document::Title && metadata.contains(Document::Title))
            continue;
        QString value;
        if (findHeadField(data, QLatin1String(field.tag), &value))
            metadata[field.key] = value;
    }
}

void DocumentPrivate::findFirstImage()
{
    // The start of a record that was looked at already (the same offset and
    // as many bytes) is not read again: it is no image.
    QSet<QPair<quint32, int>> probed;
    int probes = 0;
    firstImageRecord = int(ntextrecords) + 1;
    for (; firstImageRecord < pdb.recordCount(); ++firstImageRecord) {
        const qint64 size = pdb.recordSize(firstImageRecord);
        const int length = size < 0 ? ImageProbeBytes : int(std::min<qint64>(size, ImageProbeBytes));
        const QPair<quint32, int> start(pdb.recordOffset(firstImageRecord), length);
        if (probed.contains(start))
            continue;
        if (probes++ == MaxImageProbes)
            break;
        probed.insert(start);
        QByteArray rec = pdb.getRecordStart(firstImageRecord, length);
        if (rec.isNull())
            return;
        QBuffer buf(&rec);
        buf.open(QIODevice::ReadOnly);
        QImageReader r(&buf);
        if (r.canRead())
            return;
    }
    // No image among the records looked at: every image request fails.
    firstImageRecord = pdb.recordCount();
}

QImage DocumentPrivate::getImageFromRecord(qint64 i) const
{
    if (i < 0 || i > std::numeric_limits<int>::max())
        return QImage();
    const QByteArray rec = pdb.getRecord(int(i));
    if (rec.isNull())
        return QImage();
    return QImage::fromData(rec);
}

Document::Document(Stream *stream)
    : d(new DocumentPrivate(stream))
{
    d->init();
}

Document::~Document()
{
    delete d;
}

QMap<Document::MetaKey, QString> Document::metadata() const
{
    return d->metadata;
}

QString Document::text(int size) const
{
    if (!d->valid)
        return QString();
    // The code page's text goes straight into the characters, record by
    // record; any other encoding is decoded as a whole.
    const bool byTable = d->decodesByTable();
    QByteArray whole;
    QString characters;
    // Room for the text the header states, as far as the records can hold it.
    if (size == -1) {
        const int room = int(
            qMin<qint64>(qMin<qint64>(d->textLength, qint64(d->ntextrecords) * d->maxRecordSize), MaxTextBytes));
        if (byTable)
            characters.reserve(room);
        else
            whole.reserve(room);
    }
    qint64 decoded = 0;
    const qint64 workBefore = d->dec->workDone();
    for (int i = 1; i <= d->ntextrecords; ++i) {
        QByteArray decompressed = d->dec->decompress(d->pdb.getRecord(i));
        decoded += decompressed.size();
        if (decompressed.size() > d->maxRecordSize)
            decompressed.truncate(d->maxRecordSize);
        if (!d->dec->isValid() || decoded > MaxTextBytes || d->dec->workDone() - workBefore > MaxTextWork) {
            d->valid = false;
            return QString();
        }
        if (byTable) {
            d->appendByTable(characters, decompressed);
            if (size != -1 && characters.size() > size)
                break;
            continue;
        }
        whole.append(decompressed);
        if (size != -1 && whole.size() > size)
            break;
    }
    QString result = byTable ? characters : d->codec->toUnicode(whole);
    if (result.isNull())
        result = QLatin1String("");
    return result;
}

int Document::imageCount() const
{
    return d->pdb.recordCount() - d->ntextrecords;
}

bool Document::isValid() const
{
    return d->valid;
}

QImage Document::getImage(int i) const
{
    if (!d->dec)
        return QImage();
    if (d->firstImageRecord < 0)
        d->findFirstImage();
    return d->getImageFromRecord(qint64(d->firstImageRecord) + i);
}

QImage Document::thumbnail() const
{
    if (!d->dec)
        return QImage();
    if (d->firstImageRecord < 0)
        d->findFirstImage();
    QImage img = d->getImageFromRecord(qint64(d->firstImageRecord) + d->thumbnailIndex);
    if (img.isNull() && d->thumbnailIndex) {
        d->thumbnailIndex = 0;
        img = d->getImageFromRecord(d->firstImageRecord);
    }
    return img;
}

quint32 readBELong(const QByteArray &data, int pos)
{
    if (pos < 0 || qint64(pos) + 4 > data.size())
        return 0;
    return qFromBigEndian<quint32>(data.constData() + pos);
}

}
