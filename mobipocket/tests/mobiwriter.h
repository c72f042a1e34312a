#ifndef MOBIWRITER_H
#define MOBIWRITER_H

// A small writer of Mobipocket books for the reader's tests, benchmarks and
// fuzzer: PDB containers, record 0 with its headers and EXTH, PalmDOC and
// HUFF/CDIC text records, image records, and an in-memory stream.

#include "stream.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>

namespace MobiWriter
{

// A stream over bytes in memory; one that cannot seek fails every seek.
class MemoryStream : public Mobipocket::Stream
{
public:
    explicit MemoryStream(const QByteArray &data, bool seekable = true);
    int read(char *buffer, int size) override;
    bool seek(int pos) override;
    using Mobipocket::Stream::read;

    int readCalls = 0;
    qint64 bytesRead = 0;

private:
    QByteArray m_data;
    qint64 m_pos = 0;
    bool m_seekable;
};

void putBE16(QByteArray &data, int pos, quint16 value);
void putBE32(QByteArray &data, int pos, quint32 value);
QByteArray be16(quint16 value);
QByteArray be32(quint32 value);

// The 78-byte header and the record table, with the given offsets.
QByteArray pdbHeader(const QList<quint32> &offsets, const QByteArray &typeCreator = "BOOKMOBI");
// A whole container: header, table, two bytes of gap, then the records.
QByteArray pdbFile(const QList<QByteArray> &records, const QByteArray &typeCreator = "BOOKMOBI");

// Record 0: the PalmDOC header, the Mobipocket header, the EXTH block and
// the full name. Fields are written only where the record is long enough.
struct Record0 {
    quint16 compression = 2;
    quint16 textRecordCount = 0;
    quint16 textRecordSize = 4096;
    quint32 encoding = 1252;
    quint32 headerLength = 232;
    QByteArray fullName = "A Book";
    bool writeFullName = true;
    QList<QPair<quint32, QByteArray>> exth;
    bool writeExth = true;
    quint32 huffIndex = 0;
    quint32 huffCount = 0;
    int totalSize = -1; // padded or cut to this size when not -1

    QByteArray build() const;
};

// The bytes of one EXTH record: type, length, data.
QByteArray exthRecord(quint32 type, const QByteArray &data);
QByteArray exthNumber(quint32 type, quint32 value);

bool isPalmDocLiteral(unsigned char byte);
// PalmDOC compression of one record. The decoder leaves a run or pair at the
// very end of a record unapplied, so the last input byte must be a literal
// byte (0x00 or 0x09 to 0x7F); it is then written as one.
QByteArray palmDocCompress(const QByteArray &text);
// Cuts text into pieces of at most size bytes that each end with a literal byte.
QList<QByteArray> splitText(const QByteArray &text, int size = 4096);

// A canonical Huffman code over dictionary entries, as HUFF and CDIC records.
class HuffdicWriter
{
public:
    struct Entry {
        QByteArray bytes;
        bool final = true;
    };

    // lengths[i] is the code length of entries[i] (1 to 32); entries whose
    // length is 0 get no code.
    HuffdicWriter(const QList<Entry> &entries, const QList<int> &lengths, int indexBits = 8);

    QByteArray huffRecord() const;
    QList<QByteArray> cdicRecords() const;
    // The bit string of the given entries, padded with zero bits to a byte.
    QByteArray encode(const QList<int> &entryIndexes) const;
    QPair<quint32, int> codeOf(int entryIndex) const { return m_codes.at(entryIndex); }
    quint32 symbolOf(int entryIndex) const { return m_symbols.at(entryIndex); }

    // Code lengths from frequencies, the longest at most maxLength.
    static QList<int> lengthsFor(const QList<qint64> &frequencies, int maxLength = 24);

private:
    QList<Entry> m_entries;
    int m_indexBits;
    QList<QPair<quint32, int>> m_codes; // code value, length
    QList<quint32> m_symbols;
    quint32 m_minCode[33] = {};
    quint32 m_base[33] = {};
};

QByteArray imageRecord(const QColor &color, int width = 8, int height = 8, const char *format = "PNG");

// Whole books: record 0, the text records, then the extra records.
QByteArray palmDocBook(const QByteArray &text, Record0 header = Record0(), const QList<QByteArray> &extraRecords = {});
QByteArray storedBook(const QList<QByteArray> &textRecords, Record0 header = Record0(),
                      const QList<QByteArray> &extraRecords = {});
// A HUFF/CDIC book whose symbols are single bytes and a few common words.
QByteArray huffdicBook(const QByteArray &text, Record0 header = Record0());

}

#endif
