/*
 * Reads the header and record table once, when a PDB is made, and later fetches records from the
 * borrowed stream on demand. The table gives only where records start, so a record ends where the
 * next one begins and the last runs to the end of the stream. Fetching moves the stream's
 * position, so each fetch seeks first.
 */
#include "pdb.h"

#include "stream.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace Mobipocket
{

class PDBPrivate
{
public:
    explicit PDBPrivate(Stream *device)
        : device(device)
    {
    }

    void init();

    QList<quint32> recordOffsets;
    Stream *device;
    QString fileType;
    quint16 nrecords = 0;
    bool valid = true;
};

void PDBPrivate::init()
{
    valid = true;
    if (!device->seek(60)) {
        valid = false;
        return;
    }
    const QByteArray type = device->read(8);
    const int nul = type.indexOf('\0');
    fileType = QString::fromLatin1(nul < 0 ? type : type.left(nul));

    if (!device->seek(76)) {
        valid = false;
        return;
    }
    const QByteArray count = device->read(2);
    if (count.size() < 2)
        return; // a header that ends before the count holds no records
    const quint16 wanted = qFromBigEndian<quint16>(count.constData());
    // The whole table in one read; a table that ends early keeps the
    // entries that are complete.
    const QByteArray table = device->read(8 * int(wanted));
    // The division drops a partial entry: 20 bytes read give 2 records, even when wanted is 5.
    const int complete = table.size() / 8;
    recordOffsets.reserve(complete);
    // Only the first four bytes of each 8-byte entry, the offset, are kept.
    for (int i = 0; i < complete; ++i)
        recordOffsets.append(qFromBigEndian<quint32>(table.constData() + 8 * i));
    // Counts the entries really read, not those announced, so an index below nrecords is always
    // within recordOffsets.
    nrecords = quint16(recordOffsets.size());
}

PDB::PDB(Stream *device)
    : d(new PDBPrivate(device))
{
    d->init();
}

PDB::~PDB()
{
    delete d;
}

bool PDB::isValid() const
{
    return d->valid;
}

int PDB::recordCount() const
{
    return d->nrecords;
}

QString PDB::fileType() const
{
    return d->fileType;
}

quint32 PDB::recordOffset(int index) const
{
    if (index < 0 || index >= d->nrecords)
        return 0;
    return d->recordOffsets.at(index);
}

QByteArray PDB::getRecord(int index) const
{
    return getRecordStart(index, -1);
}

qint64 PDB::recordSize(int index) const
{
    if (index < 0 || index >= d->nrecords - 1)
        return -1;
    // Subtracting in 64 bits keeps the sign: offsets 500 and then 300 give -200, which becomes 0.
    return std::max<qint64>(0, qint64(d->recordOffsets.at(index + 1)) - qint64(d->recordOffsets.at(index)));
}

QByteArray PDB::getRecordStart(int index, int maxBytes) const
{
    if (index < 0 || index >= d->nrecords)
        return QByteArray();
    const quint32 offset = d->recordOffsets.at(index);
    // Stream positions are int, so a larger offset is refused before the cast could turn it
    // negative.
    if (offset > quint32(std::numeric_limits<int>::max()) || !d->device->seek(int(offset)))
        return QByteArray();
    if (index == d->nrecords - 1) {
        if (maxBytes < 0)
            return d->device->readAll();
        // Null, as from readAll, when nothing follows.
        const QByteArray start = d->device->read(maxBytes);
        return start.isEmpty() ? QByteArray() : start;
    }
    // An entry that goes backwards gives a negative size here, for which Stream::read returns an
    // empty array that is not null.
    qint32 size = qint32(d->recordOffsets.at(index + 1) - offset);
    if (maxBytes >= 0 && size > maxBytes)
        size = maxBytes;
    return d->device->read(size);
}

}
