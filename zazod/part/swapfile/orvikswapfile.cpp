#include "orvikswapfile.h"

#include "orvikaddressspace.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orviklongoperation.h"
#include "orvikswapdiffcreator.h"
#include "orviktextbuffer.h"
#include "orvikundomanager.h"

#include <penna/message.h>
#include <penna/view.h>

#include <vdebug.h>
#include <vfilterdev.h>
#include <vlocalizedstring.h>
#include <vregularfile.h>
#include <vstandardguiitem.h>
#include <vurl.h>

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QByteArray swapFileTag = QByteArrayLiteral("Zazod Swap File 2.0");
const int syncInterval = 15000;

const qint8 EA_StartEditing = 'S';
const qint8 EA_FinishEditing = 'E';
const qint8 EA_WrapLine = 'W';
const qint8 EA_UnwrapLine = 'U';
const qint8 EA_InsertText = 'I';
const qint8 EA_RemoveText = 'R';
// Whole lines from..to removed at once (two ints): what their texts
// removed and the lines joined away one by one would record.
const qint8 EA_RemoveLines = 'L';
// Whole lines put in before a line at once (an int line, an int count, then
// each line's text as UTF-8): what the splits of the line before and the
// insertions of the texts one by one would record.
const qint8 EA_InsertLines = 'A';
// Between transactions: the document was unmodified here. Readers that do
// not know it skip it as an unknown byte.
const qint8 EA_Unmodified = 'N';

// A journal of an unmodified document keeps its records while it stays below
// this size; a larger one is removed, so that a recovery never replays a long
// history of edits and undos that end where the file started.
const qint64 unmodifiedKeepLimit = 65536;

QPointer<QTimer> s_syncTimer;

// Under an address-space limit a replay looks at the room left before each
// megabyte of the journal, and before a text longer than that, and stops
// where that much, some eight times over as the replayed edits and their
// undo take it, would leave less than the reserve for what follows: the
// end of the replay, painting, typing and saving. An allocation that fails
// inside an edit would end the process.
constexpr qint64 replayLookBytes = qint64(1) << 20;
constexpr qint64 replayGrowth = 8;
constexpr qint64 replayReserveBytes = qint64(64) << 20;

bool roomToReplay(qint64 journalBytes)
{
    const qint64 room = Zazod::AddressSpace::now().room();
    return room < 0 || room >= replayReserveBytes + replayGrowth * journalBytes;
}

// How many turns of the event loop naming a journal made ahead waits for a
// shown view's first paint: a window that never paints (minimized, on
// another desktop) must not keep the loop turning for it.
const int maxNamingYields = 64;

QEvent::Type nameJournalEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Steps over one byte array of the stream (its length, then its bytes);
// false when the stream ends inside it or the length cannot be one.
bool skipByteArray(QDataStream &stream)
{
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (length == 0xffffffffu) // a null text
        return true;
    if (length > 0x7fffffffu)
        return false;
    return stream.skipRawData(int(length)) == int(length);
}

// Reads one byte array of the stream into bytes (a null one as no bytes),
// growing them as a stream's own reading grows a byte array, a megabyte at
// a time, so that a damaged length costs no more memory than the journal
// holds; false when the stream ends inside it or the length cannot be one.
bool readBytes(QDataStream &stream, std::vector<char> &bytes)
{
    quint32 length = 0;
    stream >> length;
    bytes.clear();
    if (stream.status() != QDataStream::Ok)
        return false;
    if (length == 0xffffffffu)
        return true;
    if (length > 0x7fffffffu)
        return false;
    constexpr quint32 step = 1 << 20;
    for (quint32 read = 0; read < length;) {
        const quint32 part = qMin(length - read, step);
        bytes.resize(read + part);
        if (stream.readRawData(bytes.data() + read, int(part)) != int(part)) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        read += part;
    }
    return true;
}

// Journals made ahead hold a file handle and, once named, a name in their
// folder each while their documents are unmodified: past this many in the
// process, the first edit creates its journal itself, so that many
// documents opened at once neither use up the handles the process may have
// nor leave a name beside every file at a kill.
const int maxPreparedJournals = 64;
int s_preparedJournals = 0;

// The name under which earlier versions set the journal of an unmodified
// document aside.
QString asideNameOf(const QString &journal)
{
    return journal + QLatin1String(".idle");
}

// Writes all of data to fd, going on after a write that stopped short; false
// with errno set when the system refuses the rest.
bool writeFully(int fd, const QByteArray &data)
{
    const char *at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// A journal we may read or append to: a regular file (not a link) owned by us.
bool isOwnRegularFile(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// The digest of the file's text as the loader sees it: of the decompressed
// bytes when the file is compressed.
QByteArray fileDigest(const QString &path, const QString &mimeType)
{
    if (!VRegularFile::isRegularFile(path))
        return QByteArray();
    std::unique_ptr<QIODevice> file(VFilterDev::deviceForFile(path, mimeType, false));
    if (!file || !file->open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    char data[65536];
    qint64 count;
    while ((count = file->read(data, sizeof(data))) > 0)
        hash.addData(data, int(count));
    if (count < 0)
        return QByteArray();
    return hash.result();
}
}

namespace Zazod
{
class SwapFile::ReplayProgress
{
public:
    // Without a document, nothing is shown.
    ReplayProgress(QIODevice *device, ZazodDocument *document)
        : m_device(device)
    {
        m_clock.start();
        if (!document)
            return;
        // Seen only once the replay turns the event loop: a short one ends
        // before the views paint it.
        m_message = new Penna::Message(textFor(0), Penna::Message::Information);
        m_message->setWordWrap(true);
        // Never hidden by its own timer, and without a close button, which
        // the replay's input gate would not let a click reach anyway.
        m_message->setAutoHide(0);
        m_message->setAutoHideMode(Penna::Message::AfterUserInteraction);
        if (!document->postMessage(m_message))
            finish();
    }
    ~ReplayProgress() { finish(); }

    // Whether the replay may go on; asked before each record.
    bool proceed(ZazodLongOperation &operation)
    {
        if (m_records++ % RecordsPerLook != 0)
            return true;
        const qint64 now = m_clock.elapsed();
        if (now < m_nextLookMs)
            return true;
        const qint64 size = m_device ? m_device->size() : 0;
        const int percent = size > 0 ? int(qBound<qint64>(0, m_device->pos() * 100 / size, 100)) : 0;
        if (m_message && percent != m_percent)
            m_message->setText(textFor(percent));
        m_percent = percent;
        const bool goOn = operation.proceed();
        // A turn that painted a line of millions of characters costs that
        // line's layout: the next look waits nine times as long, so that
        // painting takes no more than a tenth of the replay.
        const qint64 after = m_clock.elapsed();
        m_nextLookMs = after + 9 * (after - now);
        return goOn;
    }

    void finish()
    {
        delete m_message.data();
        m_message.clear();
    }

private:
    static QString textFor(int percent) { return i18n("Recovering data: %1% (Escape cancels)", percent); }

    static constexpr int RecordsPerLook = 64;
    QIODevice *m_device;
    QPointer<Penna::Message> m_message;
    QElapsedTimer m_clock;
    qint64 m_nextLookMs = 0;
    qint64 m_records = 0;
    int m_percent = -1;
};

SwapFile::SwapFile(ZazodDocument *document)
    : QObject(document)
    , m_document(document)
{
    setObjectName(QStringLiteral("orvikswapfile"));
    m_stream.setVersion(QDataStream::Qt_4_8);
    m_gathered.open(QIODevice::WriteOnly);

    connect(syncTimer(), &QTimer::timeout, this, &SwapFile::writeFileToDisk, Qt::DirectConnection);

    connect(&m_document->buffer(), &TextBuffer::saved, this, &SwapFile::fileSaved);
    connect(&m_document->buffer(), &TextBuffer::loaded, this,
            [this](const QString &filename, bool) { fileLoaded(filename); });
    connect(m_document, &ZazodDocument::configChanged, this, &SwapFile::configChanged);

    setTrackingEnabled(true);
}

SwapFile::~SwapFile()
{
    dropPreparedJournal();
    if (!shouldRecover())
        removeSwapFile();
    if (m_journalFd >= 0)
        ::close(m_journalFd);
}

QTimer *SwapFile::syncTimer()
{
    if (!s_syncTimer) {
        s_syncTimer = new QTimer(QCoreApplication::instance());
        s_syncTimer->setSingleShot(true);
    }
    return s_syncTimer;
}

void SwapFile::setTrackingEnabled(bool enable)
{
    if (m_trackingEnabled == enable)
        return;
    m_trackingEnabled = enable;

    TextBuffer *buffer = &m_document->buffer();
    if (enable) {
        connect(buffer, &TextBuffer::editingStarted, this, &SwapFile::startEditing);
        connect(buffer, &TextBuffer::editingFinished, this, &SwapFile::finishEditing);
        connect(m_document, &ZazodDocument::modifiedChanged, this, &SwapFile::modifiedChanged);
    } else {
        disconnect(buffer, &TextBuffer::editingStarted, this, &SwapFile::startEditing);
        disconnect(buffer, &TextBuffer::editingFinished, this, &SwapFile::finishEditing);
        disconnect(m_document, &ZazodDocument::modifiedChanged, this, &SwapFile::modifiedChanged);
    }
    updateEditRecording();
}

void SwapFile::updateEditRecording()
{
    const bool record = m_trackingEnabled && !m_swapName.isEmpty();
    if (record == m_recordingEdits)
        return;
    m_recordingEdits = record;

    // Through the connections themselves: the journal closes from the
    // destructor too, after the document's buffer has gone.
    if (record) {
        TextBuffer *buffer = &m_document->buffer();
        m_editConnections = {
            connect(buffer, &TextBuffer::lineWrapped, this, &SwapFile::wrapLine),
            connect(buffer, &TextBuffer::lineUnwrapped, this, &SwapFile::unwrapLine),
            connect(buffer, &TextBuffer::textInserted, this, &SwapFile::insertText),
            connect(buffer, &TextBuffer::textRemoved, this, &SwapFile::removeText),
            connect(buffer, &TextBuffer::linesRemoved, this, &SwapFile::removeLines),
            connect(buffer, &TextBuffer::linesInserted, this, &SwapFile::insertLines),
        };
    } else {
        for (const QMetaObject::Connection &connection : qAsConst(m_editConnections))
            disconnect(connection);
        m_editConnections.clear();
    }
}

QString SwapFile::fileName() const
{
    // Only local files keep a journal: never a remote document's copy.
    QString path = m_documentPath;
    const VUrl url = m_document->url();
    if (!url.isEmpty()) {
        if (url.protocol() != QLatin1String("file"))
            return QString();
        path = url.toLocalFile();
    }
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return QString();
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".zazod-swp");
}

void SwapFile::setDocumentPath(const QString &path)
{
    m_documentPath = path;
    // Taken now, while the file is read or written anyway, so that the first
    // edit does not have to: never wider than the document's own
    // permissions, never beyond owner read and write.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat docStat;
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &docStat) == 0)
        mode &= docStat.st_mode;
    if (!(mode & S_IWUSR))
        mode = S_IRUSR | S_IWUSR;
    m_journalMode = mode;
}

bool SwapFile::updateFileName()
{
    m_swapName.clear();
    const QString name = fileName();
    if (!name.isNull())
        m_swapName = name;
    updateEditRecording();
    return !name.isNull();
}

bool SwapFile::shouldRecover() const
{
    return !m_recovered && !m_stream.device() && !m_swapName.isEmpty() && isOwnRegularFile(m_swapName);
}

void SwapFile::removeSwapFile()
{
    // While a journal is open only its own file goes: not what took its name
    // meanwhile.
    const bool journalOpen = m_stream.device() == &m_gathered;
    const bool nameIsOurs = journalOpen && journalNameIsOurs();
    if (m_swapName.isEmpty() || !swapFileExists()) {
        // A journal whose file is gone (a first write failed) starts afresh.
        if (journalOpen)
            closeJournal();
        return;
    }
    closeJournal();
    if (journalOpen && !nameIsOurs)
        return;
    // Somebody else's file or link is not ours to delete.
    if (isOwnRegularFile(m_swapName))
        QFile::remove(m_swapName);
}

bool SwapFile::swapFileExists() const
{
    struct stat st;
    return ::lstat(QFile::encodeName(m_swapName).constData(), &st) == 0;
}

Penna::Message *SwapFile::message() const
{
    return m_message.data();
}

void SwapFile::closeMessage()
{
    if (m_message)
        m_message->deleteLater();
    m_message.clear();
}

bool SwapFile::noSync() const
{
    const ZazodDocumentConfig *config = m_document->config();
    return config && config->swapFileNoSync();
}

// ---------------------------------------------------------------- events

void SwapFile::fileLoaded(const QString &filename)
{
    setDocumentPath(QFileInfo(filename).absoluteFilePath());
    m_digest = m_document->buffer().digest();
    m_waitingForDecision = false;
    // A fresh load drops a journal this object still had open.
    dropPreparedJournal();
    closeJournal();
    closeMessage();

    if (!updateFileName())
        return;

    // A journal that an earlier version set aside when the editor ended
    // without closing belonged to an unmodified document: nothing to recover.
    if (isOwnRegularFile(asideNameOf(m_swapName)))
        QFile::remove(asideNameOf(m_swapName));

    const QString name = m_swapName;
    const QByteArray encoded = QFile::encodeName(name);
    struct stat st;
    if (::lstat(encoded.constData(), &st) != 0) {
        vDebug(ZazodDebugArea::Storage) << "No swap file";
        prepareJournal();
        return;
    }
    if (!isOwnRegularFile(name)) {
        vWarning(ZazodDebugArea::Storage) << "Swap file" << name << "is no regular file of this user, leaving it alone";
        return;
    }
    if (::access(encoded.constData(), R_OK) != 0) {
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file (missing permissions)";
        return;
    }

    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QFile peek;
    if (fd < 0 || !peek.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file:" << name;
        return;
    }

    QDataStream stream(&peek);
    stream.setVersion(QDataStream::Qt_4_8);
    const bool valid = isValidSwapFile(stream, true);
    // Left by an editor that ended while the document was unmodified: its
    // edits lead back to the file's text, and it is nobody's decision.
    const bool unmodified = valid && endsUnmodified(stream);
    peek.close();

    if (!valid || unmodified) {
        if (unmodified)
            vDebug(ZazodDebugArea::Storage) << "Swap file of an unmodified document, removed";
        removeSwapFile();
        prepareJournal();
        return;
    }

    m_waitingForDecision = true;
    m_document->setReadWrite(false);
    // The end of the load puts back the state from before it: read-only
    // until the user decided.
    m_document->setReadWriteStateBeforeLoading(false);
    showSwapFileMessage();
}

void SwapFile::fileSaved(const QString &filename)
{
    m_needSync = false;
    dropPreparedJournal();
    removeSwapFile();
    setDocumentPath(QFileInfo(filename).absoluteFilePath());
    // The next journal applies to the text just written.
    m_digest = fileDigest(filename, m_document->buffer().mimeTypeForFilterDev());
    m_waitingForDecision = false;
    updateFileName();
    prepareJournal();
}

void SwapFile::fileClosed()
{
    dropPreparedJournal();
    if (shouldRecover())
        m_document->setReadWrite(true);
    else
        removeSwapFile();
    m_waitingForDecision = false;
    closeMessage();
    setDocumentPath(QString());
    m_digest.clear();
    updateFileName();
}

void SwapFile::modifiedChanged()
{
    if (shouldRecover())
        return;
    if (m_document->isModified()) {
        if (m_markedUnmodified)
            clearUnmodifiedMark();
        return;
    }
    // Undoing back to the file's text and typing again is common: the
    // journal stays open and is only marked, which costs one write where
    // removing it and creating it again costs two changes of the folder.
    if (!markUnmodified()) {
        m_needSync = false;
        removeSwapFile();
    }
}

void SwapFile::configChanged() { }

// ---------------------------------------------------------------- recording

void SwapFile::prepareJournal()
{
    dropPreparedJournal();
    if (m_swapName.isEmpty() || m_waitingForDecision || s_preparedJournals >= maxPreparedJournals)
        return;
    // A folder or file system without unnamed files: the first edit creates
    // the journal.
    const int fd = ::open(QFile::encodeName(QFileInfo(m_swapName).path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                          m_journalMode);
    if (fd < 0)
        return;
    struct stat st;
    QByteArray header;
    {
        QBuffer device(&header);
        device.open(QIODevice::WriteOnly);
        QDataStream stream(&device);
        stream.setVersion(QDataStream::Qt_4_8);
        stream << swapFileTag << m_digest;
    }
    if (::fstat(fd, &st) != 0 || ((st.st_mode & 07777) != m_journalMode && ::fchmod(fd, m_journalMode) != 0)
        || !writeFully(fd, header)) {
        ::close(fd);
        return;
    }
    m_preparedFd = fd;
    ++s_preparedJournals;
    m_aheadPlace = true;
    m_preparedSize = header.size();
    m_preparedDevice = st.st_dev;
    m_preparedInode = st.st_ino;
    m_namingYields = 0;
    m_waitedForPaint = false;
    // A user types some time after the file shows: the name is made then,
    // and an edit that comes first names the journal itself.
    QTimer::singleShot(0, this, &SwapFile::nameWhileIdle);
}

void SwapFile::dropPreparedJournal()
{
    if (m_preparedFd >= 0) {
        ::close(m_preparedFd);
        releaseAheadPlace();
    }
    m_preparedFd = -1;
}

void SwapFile::releaseAheadPlace()
{
    if (m_aheadPlace)
        --s_preparedJournals;
    m_aheadPlace = false;
}

void SwapFile::nameWhileIdle()
{
    // Whatever the modified flag says, a journal without records stands
    // for the text it was prepared for, the file's. A read-only document
    // gets no edit until it is made editable: its first edit names it.
    if (m_preparedFd < 0 || m_stream.device() || !m_trackingEnabled || m_waitingForDecision || m_swapName.isEmpty()
        || !m_document->isReadWrite())
        return;
    // The view just made for the file shows its first screen first: the
    // name, and the folder watcher's notice of it, come in a turn of the
    // event loop after the one that painted. Posted below the toolkit's
    // paint requests, so that one already asked for goes ahead.
    if (m_namingYields < maxNamingYields) {
        const bool awaiting = viewAwaitsFirstPaint();
        // Once the paint came, one more turn lets the rest of its own go by.
        if (awaiting || m_waitedForPaint) {
            m_waitedForPaint = awaiting;
            ++m_namingYields;
            QCoreApplication::postEvent(this, new QEvent(nameJournalEvent()), Qt::LowEventPriority - 1);
            return;
        }
    }
    if (linkPreparedJournal())
        m_markedUnmodified = true;
}

bool SwapFile::viewAwaitsFirstPaint() const
{
    for (const FirstPaintSource *source : m_firstPaintSources) {
        if (source->awaitsFirstPaint())
            return true;
    }
    return false;
}

void SwapFile::addFirstPaintSource(const FirstPaintSource *source)
{
    if (!m_firstPaintSources.contains(source))
        m_firstPaintSources.append(source);
}

void SwapFile::removeFirstPaintSource(const FirstPaintSource *source)
{
    m_firstPaintSources.removeAll(source);
}

void SwapFile::customEvent(QEvent *event)
{
    if (event->type() == nameJournalEvent())
        nameWhileIdle();
    else
        QObject::customEvent(event);
}

bool SwapFile::linkPreparedJournal()
{
    const int fd = m_preparedFd;
    m_preparedFd = -1;
    // Named without replacing anything: a file that took the name since
    // the load is left to the first edit. Through the handle itself where
    // the system allows it, which is cheaper than through its path in /proc.
    const QByteArray encoded = QFile::encodeName(m_swapName);
    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(fd, "", AT_FDCWD, encoded.constData(), AT_EMPTY_PATH) != 0
        && (errno == EEXIST
            || ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, encoded.constData(), AT_SYMLINK_FOLLOW) != 0)) {
        ::close(fd);
        releaseAheadPlace();
        return false;
    }
    attachJournal(fd, m_preparedSize, m_preparedDevice, m_preparedInode);
    m_folderNeedsSync = true;
    return true;
}

void SwapFile::attachJournal(int fd, qint64 size, dev_t device, ino_t inode)
{
    m_journalFd = fd;
    m_completeSize = size;
    m_recordsStart = size;
    m_journalDevice = device;
    m_journalInode = inode;
    m_writeFailed = false;
    m_gathered.buffer().clear();
    m_gathered.seek(0);
    m_stream.setDevice(&m_gathered);
    // A replay that read past a cut journal's end leaves the stream failed,
    // and a failed stream writes nothing.
    m_stream.resetStatus();
}

bool SwapFile::openForWriting()
{
    if (m_preparedFd >= 0 && linkPreparedJournal())
        return true;

    const QString name = m_swapName;
    const QByteArray encoded = QFile::encodeName(name);

    const mode_t mode = m_journalMode;
    // Created when nothing has the name yet, a link included; else appended
    // to when it is our own journal.
    int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    const bool exists = fd < 0 && errno == EEXIST;
    if (exists) {
        if (!isOwnRegularFile(name)) {
            vWarning(ZazodDebugArea::Storage) << "Can't write swap file" << name << ": no regular file of this user";
            return false;
        }
        fd = ::open(encoded.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file" << name << "for writing:" << qt_error_string(errno);
        return false;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file" << name << "for writing:" << qt_error_string(errno);
        ::close(fd);
        return false;
    }
    // The process's umask may have narrowed the mode asked for.
    if (!exists && (opened.st_mode & 07777) != mode)
        ::fchmod(fd, mode);
    attachJournal(fd, opened.st_size, opened.st_dev, opened.st_ino);
    // The header reaches the file with the first transaction.
    if (!exists) {
        m_stream << swapFileTag << m_digest;
        m_recordsStart = m_gathered.pos();
        m_folderNeedsSync = true;
    }
    return true;
}

bool SwapFile::markUnmodified()
{
    if (m_markedUnmodified)
        return true;
    if (m_stream.device() != &m_gathered || m_writeFailed || m_completeSize > unmodifiedKeepLimit)
        return false;
    if (m_transactionStart >= 0) {
        m_markPending = true;
        return true;
    }
    m_stream << EA_Unmodified;
    writeGathered();
    if (m_writeFailed)
        return false;
    m_markedUnmodified = true;
    scheduleSync();
    return true;
}

void SwapFile::clearUnmodifiedMark()
{
    m_markedUnmodified = false;
    // A transaction being gathered writes its own records after the mark.
    if (m_transactionStart >= 0 || m_stream.device() != &m_gathered)
        return;
    m_stream << EA_StartEditing << EA_FinishEditing;
    writeGathered();
    scheduleSync();
}

void SwapFile::scheduleSync()
{
    if (!noSync() && !syncTimer()->isActive())
        syncTimer()->start(syncInterval);
}

bool SwapFile::journalNameIsOurs() const
{
    struct stat st;
    return ::lstat(QFile::encodeName(m_swapName).constData(), &st) == 0 && st.st_dev == m_journalDevice
           && st.st_ino == m_journalInode;
}

bool SwapFile::journalStillNamed() const
{
    // Removing the name, or putting another file in its place, leaves the
    // journal without a link; asked of the handle, which walks no path.
    struct stat st;
    return ::fstat(m_journalFd, &st) == 0 && st.st_nlink > 0;
}

void SwapFile::closeJournal()
{
    m_stream.setDevice(nullptr);
    if (m_journalFd >= 0)
        ::close(m_journalFd);
    m_journalFd = -1;
    m_swapfile.close();
    m_markedUnmodified = false;
    m_markPending = false;
    m_transactionStart = -1;
    m_gathered.buffer().clear();
    m_gathered.seek(0);
    m_completeSize = 0;
    m_recordsStart = 0;
    m_writeFailed = false;
    m_folderNeedsSync = false;
    releaseAheadPlace();
}

void SwapFile::writeGathered()
{
    const QByteArray &records = m_gathered.data();
    if (!m_writeFailed && !records.isEmpty()) {
        // One write: memory follows the size of the edit, with no cap that
        // would split a transaction.
        errno = 0;
        if (writeFully(m_journalFd, records)) {
            m_completeSize += records.size();
            m_needSync = true;
            // Holding an edit, it is the journal of a modified document.
            releaseAheadPlace();
        } else {
            const int error = errno;
            vWarning(ZazodDebugArea::Storage).noquote()
                << "Can't write swap file" << m_swapName << ":" << qt_error_string(error);
            if (m_completeSize == 0 && journalNameIsOurs()) {
                // Not even the header reached it: an empty journal would only
                // stand for edits it never held.
                if (::unlink(QFile::encodeName(m_swapName).constData()) != 0)
                    vWarning(ZazodDebugArea::Storage)
                        << "Can't remove swap file" << m_swapName << ":" << qt_error_string(errno);
            } else if (::ftruncate(m_journalFd, m_completeSize) != 0) {
                // A full disk: what reached the file of this transaction is
                // cut off again, so the journal still ends with a complete one.
                vWarning(ZazodDebugArea::Storage)
                    << "Can't cut swap file" << m_swapName << "back:" << qt_error_string(errno);
            }
            m_writeFailed = true;
        }
    }
    m_gathered.buffer().clear();
    m_gathered.seek(0);
}

void SwapFile::startEditing()
{
    if (m_swapName.isEmpty() || m_waitingForDecision)
        return;
    // A journal named while idle may have lost its name since: another
    // instance that opened the file drops a journal that holds nothing. Its
    // first records go under the name, not to a file nobody would find.
    if (m_stream.device() && m_aheadPlace && !journalStillNamed())
        closeJournal();
    if (!m_stream.device() && !openForWriting())
        return;
    m_transactionStart = m_gathered.pos();
    m_stream << EA_StartEditing;
}

void SwapFile::finishEditing()
{
    if (!m_stream.device())
        return;
    const qint64 start = m_transactionStart;
    m_transactionStart = -1;
    if (m_markedUnmodified && m_gathered.pos() == start + 1) {
        // Nothing changed: the mark stays the journal's last record.
        m_gathered.buffer().clear();
        m_gathered.seek(0);
    } else {
        scheduleSync();
        m_stream << EA_FinishEditing;
        const bool wasMarked = m_markedUnmodified;
        m_markedUnmodified = false;
        writeGathered();
        if (m_writeFailed && wasMarked && m_completeSize > m_recordsStart) {
            // The edit did not follow the mark: cut the mark off too, so
            // that the journal still offers what it holds.
            if (::ftruncate(m_journalFd, m_completeSize - 1) == 0)
                --m_completeSize;
        }
    }
    if (m_markPending) {
        m_markPending = false;
        if (!m_document->isModified() && !markUnmodified()) {
            m_needSync = false;
            removeSwapFile();
        }
    }
}

void SwapFile::wrapLine(const Penna::Cursor &position)
{
    if (m_stream.device() != &m_gathered)
        return;
    m_stream << EA_WrapLine << qint32(position.line()) << qint32(position.column());
}

void SwapFile::unwrapLine(int line)
{
    if (m_stream.device() != &m_gathered)
        return;
    m_stream << EA_UnwrapLine << qint32(line);
}

void SwapFile::insertText(const Penna::Cursor &position, const QString &text)
{
    if (m_stream.device() != &m_gathered)
        return;
    m_stream << EA_InsertText << qint32(position.line()) << qint32(position.column()) << text.toUtf8();
}

void SwapFile::removeText(const Penna::Range &range)
{
    if (m_stream.device() != &m_gathered)
        return;
    m_stream << EA_RemoveText << qint32(range.start().line()) << qint32(range.start().column())
             << qint32(range.end().column());
}

void SwapFile::removeLines(int from, int to)
{
    if (m_stream.device() != &m_gathered)
        return;
    m_stream << EA_RemoveLines << qint32(from) << qint32(to);
}

void SwapFile::insertLines(int from, int to)
{
    if (m_stream.device() != &m_gathered)
        return;
    m_stream << EA_InsertLines << qint32(from) << qint32(to - from + 1);
    for (const QString &text : m_document->buffer().lineTexts(from, to))
        m_stream << text.toUtf8();
}

void SwapFile::writeFileToDisk()
{
    // The shared timer may have been started by another document's journal.
    if (!m_needSync || noSync())
        return;
    m_needSync = false;
    if (m_journalFd < 0)
        return;
    ::fsync(m_journalFd);
    // A journal created since is found after a power cut only once its
    // folder's entry is on the disk too.
    if (m_folderNeedsSync) {
        m_folderNeedsSync = false;
        const int folder = ::open(QFile::encodeName(QFileInfo(m_swapName).path()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
}

// ---------------------------------------------------------------- recovery

bool SwapFile::isValidSwapFile(QDataStream &stream, bool checkDigest) const
{
    QByteArray tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok || tag != swapFileTag) {
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file, wrong version";
        return false;
    }
    QByteArray digest;
    stream >> digest;
    if (stream.status() != QDataStream::Ok || (checkDigest && digest != m_digest)) {
        vWarning(ZazodDebugArea::Storage) << "Can't recover from swap file, digest of document has changed";
        return false;
    }
    return true;
}

bool SwapFile::endsUnmodified(QDataStream &stream)
{
    // Only a journal read whole and clean counts: one cut or damaged after
    // its mark may hold edits beyond it, and is offered as before. Any
    // record after the mark clears it, an empty transaction too: that is
    // how a document turned modified without an edit says so.
    // A journal named ahead of its first edit that never came holds nothing.
    bool marked = true;
    while (!stream.atEnd()) {
        qint8 type = 0;
        stream >> type;
        int skip = 0;
        switch (type) {
        case EA_Unmodified:
        case EA_StartEditing:
        case EA_FinishEditing:
            break;
        case EA_WrapLine:
        case EA_RemoveLines:
            skip = 8;
            break;
        case EA_UnwrapLine:
            skip = 4;
            break;
        case EA_RemoveText:
            skip = 12;
            break;
        case EA_InsertText:
            if (stream.skipRawData(8) != 8 || !skipByteArray(stream))
                return false;
            break;
        case EA_InsertLines: {
            quint32 count = 0;
            if (stream.skipRawData(4) != 4)
                return false;
            stream >> count;
            for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
                if (!skipByteArray(stream))
                    return false;
            }
            break;
        }
        default:
            return false;
        }
        if (stream.status() != QDataStream::Ok || (skip > 0 && stream.skipRawData(skip) != skip))
            return false;
        marked = type == EA_Unmodified;
    }
    return marked;
}

void SwapFile::showSwapFileMessage()
{
    auto *message = new Penna::Message(i18n("The file was not closed properly."), Penna::Message::Warning);
    message->setWordWrap(true);
    m_message = message;

    auto *diffAction = new QAction(QIcon::fromTheme(QStringLiteral("split")), i18n("View Changes"), message);
    auto *recoverAction = new QAction(QIcon::fromTheme(QStringLiteral("edit-redo")), i18n("Recover Data"), message);
    auto *discardAction = new QAction(VStandardGuiItem::discard().icon(), i18n("Discard"), message);
    message->addAction(diffAction, false);
    message->addAction(recoverAction, true);
    message->addAction(discardAction, true);

    connect(diffAction, &QAction::triggered, this, &SwapFile::showDiff);
    connect(recoverAction, &QAction::triggered, this, qOverload<>(&SwapFile::recover), Qt::QueuedConnection);
    connect(discardAction, &QAction::triggered, this, &SwapFile::discard, Qt::QueuedConnection);

    // Until the document shows it, the message stays with the journal.
    if (!m_document->postMessage(message))
        message->setParent(this);
}

void SwapFile::showDiff()
{
    auto *creator = new SwapDiffCreator(this);
    creator->viewDiff();
}

void SwapFile::recover()
{
    m_document->setReadWrite(true);

    if (m_stream.device()) {
        // This session already journals its own edits: they are not mixed
        // with a replay, and the journal stays where it is.
        vWarning(ZazodDebugArea::Storage) << "Attempt to recover an already modified document. Aborting";
        m_waitingForDecision = false;
        closeMessage();
        return;
    }

    const QByteArray encoded = QFile::encodeName(m_swapName);
    const int fd = (m_swapName.isEmpty() || !isOwnRegularFile(m_swapName))
                       ? -1
                       : ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !m_swapfile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        vWarning(ZazodDebugArea::Storage) << "Can't open swap file";
        return;
    }

    {
        // Marked unmodified since it was offered: nothing to bring back.
        QDataStream peek(&m_swapfile);
        peek.setVersion(QDataStream::Qt_4_8);
        const bool unmodified = isValidSwapFile(peek, true) && endsUnmodified(peek);
        if (unmodified || !m_swapfile.seek(0)) {
            m_swapfile.close();
            discard();
            return;
        }
    }

    m_recovered = true;
    m_waitingForDecision = false;
    m_stream.setDevice(&m_swapfile);
    ReplayOutcome outcome;
    {
        // Escape cancels a long replay, as it cancels other long work.
        ZazodLongOperation operation(m_document);
        outcome = replay(m_stream, true, &operation);
    }
    m_stream.setDevice(nullptr);
    m_swapfile.close();
    if (outcome == ReplayOutcome::BadHeader)
        removeSwapFile();

    closeMessage();
    if (outcome == ReplayOutcome::OutOfMemory) {
        auto *refusal = new Penna::Message(
            i18n("The data cannot be recovered: there is not enough memory left for it."), Penna::Message::Error);
        refusal->setWordWrap(true);
        if (!m_document->postMessage(refusal))
            delete refusal;
    }
    if (outcome == ReplayOutcome::Cancelled || outcome == ReplayOutcome::OutOfMemory) {
        // Nothing was recovered and the journal is as it was: the choice
        // is offered again, the document read-only until it is made.
        m_recovered = false;
        m_waitingForDecision = true;
        m_document->setReadWrite(false);
        showSwapFileMessage();
    }
}

bool SwapFile::recover(QDataStream &stream, bool checkDigest)
{
    return replay(stream, checkDigest, nullptr) != ReplayOutcome::BadHeader;
}

SwapFile::ReplayOutcome SwapFile::replay(QDataStream &stream, bool checkDigest, ZazodLongOperation *operation)
{
    if (!isValidSwapFile(stream, checkDigest))
        return ReplayOutcome::BadHeader;

    setTrackingEnabled(false);
    // Long lines keep their edits as pieces until the replay ends, so that
    // each record costs its own length and not its line's; nothing needs a
    // line highlighted before its edit, as in an undo.
    ZazodBuffer &buffer = m_document->buffer();
    buffer.beginDeferredLineEdits();
    const bool highlightAheadWasSuppressed = m_document->isHighlightAheadSuppressed();
    m_document->setHighlightAheadSuppressed(true);
    const int undoStepsBefore = m_document->undoManager()->undoCount();
    ReplayProgress progress(stream.device(), operation ? m_document : nullptr);
    bool cancelled = false;
    bool outOfMemory = false;

    Penna::Cursor undoCursor = Penna::Cursor::invalid();
    Penna::Cursor redoCursor = Penna::Cursor::invalid();
    bool editRunning = false;
    bool brokenSwapFile = false;
    bool dataLost = false;
    bool firstChange = false;
    const qint64 maxUnknownReported = 10;
    qint64 unknownBytes = 0;

    auto endTransaction = [&]() {
        m_document->editEnd();
        if (!firstChange) {
            m_document->undoManager()->setUndoRedoCursorsOfLastGroup(undoCursor, redoCursor);
            m_document->undoManager()->undoSafePoint();
        }
        editRunning = false;
        firstChange = false;
    };
    // A record is damaged when it edits outside the text as the records
    // before it left it: the journal was written for another text, or its
    // bytes were changed. The replay stops there, as at a journal cut short.
    auto isColumnOf = [this](qint32 line, qint32 column) {
        return line >= 0 && line < m_document->lines() && column >= 0 && column <= m_document->lineLength(line);
    };
    auto changed = [&](const Penna::Cursor &undo, const Penna::Cursor &redo) {
        if (firstChange) {
            undoCursor = undo;
            firstChange = false;
        }
        redoCursor = redo;
    };

    QIODevice *device = stream.device();
    qint64 nextRoomLook = 0;
    while (!stream.atEnd() && !brokenSwapFile) {
        if (operation && !progress.proceed(*operation)) {
            cancelled = true;
            break;
        }
        if (device && device->pos() >= nextRoomLook) {
            nextRoomLook = device->pos() + replayLookBytes;
            if (!roomToReplay(replayLookBytes)) {
                outOfMemory = true;
                break;
            }
        }
        qint8 type;
        stream >> type;
        if (stream.status() != QDataStream::Ok) {
            brokenSwapFile = true;
            break;
        }
        switch (type) {
        case EA_StartEditing:
            if (editRunning) {
                // A transaction left open by a crash: close it before the next.
                endTransaction();
                dataLost = true;
            }
            m_document->editStart();
            undoCursor = Penna::Cursor::invalid();
            redoCursor = Penna::Cursor::invalid();
            editRunning = true;
            firstChange = true;
            break;
        case EA_FinishEditing:
            m_document->editEnd();
            if (!firstChange) {
                m_document->undoManager()->setUndoRedoCursorsOfLastGroup(undoCursor, redoCursor);
                m_document->undoManager()->undoSafePoint();
            }
            editRunning = false;
            firstChange = false;
            break;
        case EA_WrapLine: {
            if (!editRunning) {
                brokenSwapFile = true;
                break;
            }
            qint32 line = 0, column = 0;
            stream >> line >> column;
            if (stream.status() != QDataStream::Ok || !isColumnOf(line, column)) {
                brokenSwapFile = true;
                break;
            }
            m_document->editWrapLine(line, column, true);
            changed(Penna::Cursor(line, column), Penna::Cursor(line + 1, 0));
            break;
        }
        case EA_UnwrapLine: {
            if (!editRunning) {
                brokenSwapFile = true;
                break;
            }
            qint32 line = 0;
            stream >> line;
            if (stream.status() != QDataStream::Ok || line < 1 || line >= m_document->lines()) {
                brokenSwapFile = true;
                break;
            }
            const int length = m_document->lineLength(line - 1);
            m_document->editUnWrapLine(line - 1, true, 0);
            changed(Penna::Cursor(line, 0), Penna::Cursor(line - 1, length));
            break;
        }
        case EA_InsertText: {
            if (!editRunning) {
                brokenSwapFile = true;
                break;
            }
            qint32 line = 0, column = 0;
            QByteArray bytes;
            stream >> line >> column;
            if (device) {
                const QByteArray length = device->peek(4);
                const qint64 textBytes = length.size() == 4 ? qFromBigEndian<quint32>(length.constData()) : 0;
                if (textBytes > replayLookBytes && textBytes != 0xffffffffu && !roomToReplay(textBytes)) {
                    outOfMemory = true;
                    break;
                }
            }
            stream >> bytes;
            if (stream.status() != QDataStream::Ok || !isColumnOf(line, column) || bytes.contains('\n')) {
                brokenSwapFile = true;
                break;
            }
            // All of the bytes: a null character does not end the text.
            const QString text = QString::fromUtf8(bytes.constData(), bytes.size());
            m_document->editInsertText(line, column, text);
            changed(Penna::Cursor(line, column), Penna::Cursor(line, column + text.length()));
            break;
        }
        case EA_RemoveText: {
            if (!editRunning) {
                brokenSwapFile = true;
                break;
            }
            qint32 line = 0, startColumn = 0, endColumn = 0;
            stream >> line >> startColumn >> endColumn;
            if (stream.status() != QDataStream::Ok || !isColumnOf(line, startColumn) || !isColumnOf(line, endColumn)
                || endColumn < startColumn) {
                brokenSwapFile = true;
                break;
            }
            if (endColumn > startColumn)
                m_document->editRemoveText(line, startColumn, endColumn - startColumn);
            changed(Penna::Cursor(line, endColumn), Penna::Cursor(line, startColumn));
            break;
        }
        case EA_RemoveLines: {
            if (!editRunning) {
                brokenSwapFile = true;
                break;
            }
            qint32 from = 0, to = 0;
            stream >> from >> to;
            const int lines = m_document->lines();
            // Never the only line: the buffer removes that one's text.
            if (stream.status() != QDataStream::Ok || from < 0 || to < from || to >= lines || lines < 2) {
                brokenSwapFile = true;
                break;
            }
            // The cursors of the records it stands for: the first is the
            // removal of the last line's text that had any, else the first
            // join; the last is the join onto the line that stays.
            const bool atEnd = to == lines - 1;
            const int kept = atEnd ? qMax(from, 1) - 1 : from;
            Penna::Cursor undo(atEnd ? to : to + 1, 0);
            for (int line = to; line >= from; --line) {
                if (m_document->lineLength(line) > 0) {
                    undo = Penna::Cursor(line, m_document->lineLength(line));
                    break;
                }
            }
            const Penna::Cursor redo(kept, kept < from ? m_document->lineLength(kept) : 0);
            m_document->editRemoveLines(from, to);
            changed(undo, redo);
            break;
        }
        case EA_InsertLines: {
            if (!editRunning) {
                brokenSwapFile = true;
                break;
            }
            qint32 line = 0, count = 0;
            stream >> line >> count;
            // Each text takes four bytes at least: a count the rest of the
            // journal cannot hold is damage, not a reason to reserve memory.
            const qint64 left = stream.device() ? stream.device()->bytesAvailable() : 0;
            if (stream.status() != QDataStream::Ok || line < 0 || line > m_document->lines() || count < 1
                || qint64(count) * 4 > left) {
                brokenSwapFile = true;
                break;
            }
            // The lines go straight into arenas as a load's do, each read
            // into the same bytes: the record is never held whole, neither
            // as bytes nor as line objects. Each line put in by itself would
            // have been marked modified. The record holds no markers: a live
            // undo that put back lines unchanged since the load marked them
            // saved instead.
            Zazod::TextLineRun lines(m_document->buffer().blockSize(), Zazod::TextLineData::Modified,
                                     qMax<qint64>(left - qint64(count) * 4, 0));
            lines.reserve(count);
            std::vector<char> bytes;
            for (qint32 i = 0; i < count; ++i) {
                if (!readBytes(stream, bytes) || (!bytes.empty() && std::memchr(bytes.data(), '\n', bytes.size()))) {
                    brokenSwapFile = true;
                    break;
                }
                lines.appendUtf8(bytes.data(), int(bytes.size()));
            }
            if (brokenSwapFile)
                break;
            // The cursors of the records it stands for: the first split, and
            // the end of the last text put in.
            const Penna::Cursor undo(qMax(line - 1, 0), line > 0 ? m_document->lineLength(line - 1) : 0);
            const Penna::Cursor redo(line + count - 1, lines.lengthOf(count - 1));
            // One edit, as the live one was; undo records it as one item.
            m_document->editInsertLines(line, std::move(lines));
            changed(undo, redo);
            break;
        }
        case EA_Unmodified:
            break;
        default:
            // A long damaged stretch is skipped byte by byte; only its
            // start is named one by one.
            if (++unknownBytes <= maxUnknownReported)
                vWarning(ZazodDebugArea::Storage) << "Unknown type:" << int(type);
            break;
        }
    }
    if (unknownBytes > maxUnknownReported)
        vWarning(ZazodDebugArea::Storage) << "Skipped" << unknownBytes << "bytes of unknown type in all";

    if (editRunning) {
        endTransaction();
        brokenSwapFile = true;
    }

    if (cancelled || outOfMemory) {
        // Back to the text as loaded: every recovered step undone, with
        // the pieces still in use, and nothing of it left to redo. The undo
        // marks the lines it gave back as saved; a load marks none.
        ZazodUndoManager *undoManager = m_document->undoManager();
        while (undoManager->undoCount() > undoStepsBefore)
            undoManager->undo();
        undoManager->clearRedo();
        buffer.clearModificationMarks();
        m_document->setModified(false);
    }
    progress.finish();
    m_document->setHighlightAheadSuppressed(highlightAheadWasSuppressed);
    buffer.endDeferredLineEdits();

    if (outOfMemory) {
        vWarning(ZazodDebugArea::Storage) << "Recovery stopped: no memory left for the journal's text";
    } else if (cancelled) {
        vDebug(ZazodDebugArea::Storage) << "Recovery cancelled";
    } else if (brokenSwapFile || dataLost) {
        vWarning(ZazodDebugArea::Storage) << "Some data might be lost";
    } else {
        Penna::View *view = m_document->activeView();
        const Penna::Cursor cursor = m_document->undoManager()->lastRedoCursor();
        if (view && cursor.isValid())
            view->setCursorPosition(cursor);
    }

    setTrackingEnabled(true);
    if (outOfMemory)
        return ReplayOutcome::OutOfMemory;
    return cancelled ? ReplayOutcome::Cancelled : ReplayOutcome::Replayed;
}

void SwapFile::discard()
{
    m_document->setReadWrite(true);
    m_waitingForDecision = false;
    removeSwapFile();
    prepareJournal();
    closeMessage();
}
}
