#ifndef ORVIK_SWAPFILE_H
#define ORVIK_SWAPFILE_H

// The crash-recovery journal of one document: a hidden file beside the
// document's file that records every elementary edit since the file was last
// loaded or saved, so that unsaved edits survive a crash. Owned by the
// document; one per document.

#include "orvikfirstpaintsource.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QVector>

#include <sys/types.h>

class QTimer;
class ZazodDocument;
class ZazodLongOperation;

namespace Penna
{
class Message;
}

namespace Zazod
{
class SwapFile : public QObject
{
    Q_OBJECT

public:
    explicit SwapFile(ZazodDocument *document);
    ~SwapFile() override;

    ZazodDocument *document() const { return m_document; }

    // The text areas of the document's views, asked before the prepared
    // journal is named (see nameWhileIdle). Each stays registered while its
    // view is one of the document's.
    void addFirstPaintSource(const FirstPaintSource *source);
    void removeFirstPaintSource(const FirstPaintSource *source);

    // Connects (true) or disconnects (false) the recording of edits.
    void setTrackingEnabled(bool enable);
    bool isTrackingEnabled() const { return m_trackingEnabled; }

    // The journal's name for the document's current file, or a null string.
    QString fileName() const;
    // Sets the journal file's name from fileName(); whether a name was set.
    bool updateFileName();

    // A journal from an earlier session waits for the user's decision.
    bool shouldRecover() const;
    void removeSwapFile();

    // Whether the journal read from stream, after its header, ends with the
    // unmodified mark, or holds no record at all: no edit record follows the
    // header or its last mark.
    static bool endsUnmodified(QDataStream &stream);

    // Checks the header; checkDigest compares the journal's digest with the
    // digest of the text the journal applies to. Leaves the stream after it.
    bool isValidSwapFile(QDataStream &stream, bool checkDigest) const;
    // Replays the journal onto the document; false only for a bad header.
    bool recover(QDataStream &stream, bool checkDigest = true);

    // The digest of the file text the journal applies to (last load or save).
    const QByteArray &digest() const { return m_digest; }
    bool needsSync() const { return m_needSync; }
    // The recovery message while it is shown.
    Penna::Message *message() const;

    // The timer all journals of the process share to force data to disk.
    static QTimer *syncTimer();

public Q_SLOTS:
    void fileLoaded(const QString &filename);
    void fileSaved(const QString &filename);
    void fileClosed();
    void modifiedChanged();
    void configChanged();

    void startEditing();
    void finishEditing();
    void wrapLine(const Penna::Cursor &position);
    void unwrapLine(int line);
    void insertText(const Penna::Cursor &position, const QString &text);
    void removeText(const Penna::Range &range);
    void removeLines(int from, int to);
    void insertLines(int from, int to);

    void writeFileToDisk();

    void showSwapFileMessage();
    void showDiff();
    void recover();
    void discard();

protected:
    void customEvent(QEvent *event) override;

private:
    enum class ReplayOutcome { BadHeader, Replayed, Cancelled, OutOfMemory };
    // Shows how far a replay got in the views and turns the event loop
    // through a long operation now and then.
    class ReplayProgress;
    // The replay of recover(stream, checkDigest); with an operation it can
    // be cancelled, which undoes what it replayed.
    ReplayOutcome replay(QDataStream &stream, bool checkDigest, ZazodLongOperation *operation);

    // The file name the journal belongs to: the local file last loaded or
    // saved, empty after close.
    void setDocumentPath(const QString &path);
    bool openForWriting();
    // Makes the next journal ahead of its first edit: an unnamed file in the
    // document's folder that holds the header, named once the event loop is
    // idle (nameWhileIdle), so that the first edit only writes. Creating,
    // filling and naming the file is most of what the first edit after a
    // load or save would pay otherwise.
    void prepareJournal();
    void dropPreparedJournal();
    // Names the prepared journal before any edit: a kill then leaves a
    // journal without records, which the next load drops without asking.
    // Left to the first edit when anything else took the name meanwhile.
    void nameWhileIdle();
    bool linkPreparedJournal();
    // A view of the document is shown and has not painted its first screen.
    bool viewAwaitsFirstPaint() const;
    // Makes fd, a journal of size bytes, the open journal.
    void attachJournal(int fd, qint64 size, dev_t device, ino_t inode);
    // Gives back this journal's place among those made ahead of an edit.
    void releaseAheadPlace();
    // Drops the open journal's handle and whatever it had gathered.
    void closeJournal();
    // The edits' slots are connected only while tracking is on for a
    // document that keeps a journal: otherwise every edit would call four
    // slots that record nothing. Connected from the load on, so that the
    // first edit does not pay for it.
    void updateEditRecording();
    // Marks the open journal as belonging to an unmodified document, with
    // a record after its last edit, instead of removing it: the next edit's
    // records follow the mark and so clear it. A journal found at load whose
    // last edit is followed by the mark changes nothing the user would miss
    // and is dropped without asking. False when the journal cannot take it.
    bool markUnmodified();
    // The document turned modified without an edit: an empty transaction
    // after the mark clears it.
    void clearUnmodifiedMark();
    void scheduleSync();
    // Whether the journal's name still names the file this object writes.
    bool journalNameIsOurs() const;
    // Whether the open journal still has a name at all: cheaper, and enough
    // for a journal that no edit has written to yet.
    bool journalStillNamed() const;
    // Writes the records gathered since the transaction started.
    void writeGathered();
    void closeMessage();
    bool noSync() const;
    bool swapFileExists() const;

    ZazodDocument *m_document;
    bool m_trackingEnabled = false;
    bool m_recordingEdits = false;
    QVector<QMetaObject::Connection> m_editConnections;
    // Writes the records while the journal is open, into m_gathered: the
    // records of a transaction reach the file together at its end, so that
    // a crash inside an edit leaves none of that edit in the journal.
    QDataStream m_stream;
    QBuffer m_gathered;
    // The journal file while it is read for a recovery.
    QFile m_swapfile;
    // The journal open for writing, written to without a buffer of its own.
    int m_journalFd = -1;
    // The prepared journal (see prepareJournal), or -1, the size of its
    // header and its file.
    int m_preparedFd = -1;
    qint64 m_preparedSize = 0;
    dev_t m_preparedDevice = 0;
    ino_t m_preparedInode = 0;
    // This journal counts among those made ahead that hold no edit yet.
    bool m_aheadPlace = false;
    // Turns of the event loop the naming has waited for a view's first paint.
    int m_namingYields = 0;
    // The last turn found a view waiting for its first paint.
    bool m_waitedForPaint = false;
    QList<const FirstPaintSource *> m_firstPaintSources;
    // Where the open journal's records start: a journal named ahead of its
    // first edit ends there, unmodified without a mark.
    qint64 m_recordsStart = 0;
    // The permissions a new journal gets, from the document's file.
    mode_t m_journalMode = 0600;
    // The journal's size up to its last complete transaction.
    qint64 m_completeSize = 0;
    // A write failed: the journal keeps its complete transactions and takes
    // no more, since later edits would not apply without the lost one.
    bool m_writeFailed = false;
    // The journal was created and its folder not yet forced to disk.
    bool m_folderNeedsSync = false;
    // The open journal ends with the unmodified mark (empty transactions
    // after it are not written, so that it stays last).
    bool m_markedUnmodified = false;
    // The document turned unmodified inside a transaction: the mark follows
    // the transaction's records.
    bool m_markPending = false;
    // A transaction is being gathered, its start record at this offset of
    // m_gathered, or -1.
    qint64 m_transactionStart = -1;
    // The open journal's file, to tell it from whatever else takes its name.
    dev_t m_journalDevice = 0;
    ino_t m_journalInode = 0;
    bool m_recovered = false;
    bool m_needSync = false;
    // A found journal waits for recover or discard: nothing is written.
    bool m_waitingForDecision = false;
    QPointer<Penna::Message> m_message;
    QString m_documentPath;
    QString m_swapName;
    QByteArray m_digest;
};
}

#endif
