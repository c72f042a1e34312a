#ifndef MOBIPOCKET_DECOMPRESSOR_H
#define MOBIPOCKET_DECOMPRESSOR_H

#include <QByteArray>

namespace Mobipocket
{

class PDB;

// Turns one stored text record of a book into its bytes; one per document,
// chosen by the compression code of record 0.
class Decompressor
{
public:
    explicit Decompressor(const PDB &pdb);
    virtual QByteArray decompress(const QByteArray &record) = 0;
    virtual ~Decompressor();

    // False once the tables or the data proved unusable; never true again.
    bool isValid() const { return valid; }
    // Units of decoding work done since the decompressor was made (codes
    // read, for HUFF/CDIC), so that a caller can bound a whole book.
    qint64 workDone() const { return work; }

    // 1 stored, 2 PalmDOC, 72 HUFF/CDIC; any other code gives null. The
    // caller owns the result.
    static Decompressor *create(unsigned char type, const PDB &pdb);

    // No record decodes to more than this: a text record's size in the book
    // header is a 16-bit number, and phrases that refer to themselves, or a
    // PalmDOC record of hundreds of megabytes, would otherwise expand
    // without end or past what an array can hold.
    static const int MaxRecordOutput = 1024 * 1024;

protected:
    const PDB &pdb;
    bool valid;
    qint64 work = 0;

private:
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

}

#endif
