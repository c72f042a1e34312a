#ifndef MOBIPOCKET_PDB_H
#define MOBIPOCKET_PDB_H

#include <QByteArray>
#include <QString>

namespace Mobipocket
{

class Stream;
class PDBPrivate;

// The Palm database container of a book: reads the record table once and
// hands out records by index. The stream is borrowed and must outlive it.
class PDB
{
public:
    explicit PDB(Stream *device);
    ~PDB();

    bool isValid() const;
    int recordCount() const;
    // The bytes of one record; null when there is no such record or the
    // stream cannot be positioned at it.
    QByteArray getRecord(int index) const;
    // The first bytes of one record, at most maxBytes of them; null as for
    // getRecord. Only those bytes are read.
    QByteArray getRecordStart(int index, int maxBytes) const;
    // How many bytes the record table gives record index before the next
    // one (0 for an entry that goes backwards); -1 for the last record, which
    // runs to the end of the stream, and for no such record.
    qint64 recordSize(int index) const;
    // Where record index starts in the stream, as the record table says; 0
    // when there is no such record.
    quint32 recordOffset(int index) const;
    // The type and creator fields of the header, cut at the first NUL.
    QString fileType() const;

private:
    PDB(const PDB &) = delete;
    PDB &operator=(const PDB &) = delete;

    PDBPrivate *const d;
};

}

#endif
