#ifndef ORVIK_SWAPFILE_H
#define ORVIK_SWAPFILE_H

// The crash-recovery journal of one document: a hidden file beside the
// document's file that records every elementary edit since the file was last
// loaded or saved, so that unsaved edits survive a crash. Owned by the
// document; one per document.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <sys/types.h>

class QTimer;
class ZazodDocument;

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

    void writeFileToDisk();

    void showSwapFileMessage();
    void showDiff();
    void recover();
    void discard();

private:
    // The file name the journal belongs to: the local file last loaded or
    // saved, empty after close.
    void setDocumentPath(const QString &path);
    bool openForWriting();
    // Drops the open journal's handle and whatever it had gathered, and
    // removes the journal when it is set aside.
    void closeJournal();
    // The edits' slots are connected only while tracking writes a journal:
    // otherwise every edit would call four slots that record nothing.
    void updateEditRecording();
    // Sets the open journal aside when the document turns unmodified, and
    // puts it back under its name with the next edit, instead of removing
    // the file and creating it anew. The first time the journal is renamed
    // to its set-aside name; putting it back links it under its own name
    // again and keeps the set-aside name, so that from then on setting it
    // aside only drops its own name. False when it cannot be.
    bool setJournalAside();
    bool putJournalBack();
    // Whether the journal's name still names the file this object writes.
    bool journalNameIsOurs() const;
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
    QFile m_swapfile;
    // The journal's size up to its last complete transaction.
    qint64 m_completeSize = 0;
    // A write failed: the journal keeps its complete transactions and takes
    // no more, since later edits would not apply without the lost one.
    bool m_writeFailed = false;
    // The journal was created and its folder not yet forced to disk.
    bool m_folderNeedsSync = false;
    // The set-aside name of the open journal while the file has it, or
    // empty. The records of a journal set aside, replayed, give the text the
    // document has when it turns unmodified again, so that the next edits
    // can follow them.
    QString m_asideName;
    // The journal's own name is dropped: the file has only its set-aside
    // name until the next edit.
    bool m_journalAside = false;
    // The folder takes hard links; else the journal is renamed both ways.
    bool m_linksWork = true;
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
