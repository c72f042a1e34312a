// Opening, saving and closing, encodings, file types and highlighting queries, document variables.

#include "orvikdocument.h"
#include "orvikdocument_p.h"
#include "orvikautoindent.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikglobal.h"
#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orviklongoperation.h"
#include "orvikmodemanager.h"
#include "orvikonthefly.h"
#include "orvikviewconfig.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orviktextline.h"
#include "orvikundomanager.h"
#include "orvikview.h"

#include <conduit/filecopyjob.h>
#include <conduit/job.h>
#include <conduit/netaccess.h>
#include <conduit/udsentry.h>
#include <conduit/vfileitem.h>
#include <penna/editor.h>
#include <penna/message.h>
#include <vcharsets.h>
#include <vdebug.h>
#include <vdirwatch.h>
#include <vencodingfiledialog.h>
#include <vfiledialog.h>
#include <vfilterdev.h>
#include <vglobal.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vregularfile.h>
#include <vstandardguiitem.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A remote file that takes longer than this to arrive gets the loading
// message; a quick one never flashes it.
const int loadingMessageDelayMs = 1000;

// Where the variable lines are explained to users.
const char *const s_variablesHelpUrl = "https://docs.vexa.org/zazod/config-variables.html";

// The view and renderer variables; they never end up among the stored ones.
const QStringList &viewVariableNames()
{
    // Built once and shared. Two of the names, "dynamic-word-wrap-indicators" and
    // "bookmark-sorting", have no setting behind them; being listed here makes
    // collectVariableLine() drop them instead of keeping them as stored variables.
    static const QStringList names{
        QStringLiteral("dynamic-word-wrap"),
        QStringLiteral("dynamic-word-wrap-indicators"),
        QStringLiteral("line-numbers"),
        QStringLiteral("icon-border"),
        QStringLiteral("folding-markers"),
        QStringLiteral("bookmark-sorting"),
        QStringLiteral("auto-center-lines"),
        QStringLiteral("icon-bar-color"),
        QStringLiteral("background-color"),
        QStringLiteral("selection-color"),
        QStringLiteral("current-line-color"),
        QStringLiteral("bracket-highlight-color"),
        QStringLiteral("word-wrap-marker-color"),
        QStringLiteral("font"),
        QStringLiteral("font-size"),
        QStringLiteral("scheme"),
    };
    return names;
}

// The file type the registry finds for the document.
QString detectedFileType(ZazodDocument *document, const QString &contentFile)
{
    // openFile() passes the path it is about to read, while saveFile() passes an empty path, as
    // the text to judge is then already in the document.
    return ZazodGlobal::self()->modeManager()->fileType(document, contentFile);
}

// Whether the pattern's item at p ("?", a "[...]" set, or a character)
// matches c; next is where the item after it starts. A "[" without its "]"
// stands for itself.
bool itemMatches(QChar c, const QString &pattern, int p, int &next)
{
    // The caller must pass a p inside the pattern; wildcardMatch() checks that before each call.
    const QChar item = pattern.at(p);
    // This also serves the "[" without a closing bracket: it is compared as one plain character,
    // and the next item starts right behind it.
    next = p + 1;
    if (item == QLatin1Char('?'))
        return true;
    if (item != QLatin1Char('['))
        return c == item;
    // From here q is the first character of the set and close the bracket that ends it. In "[!]a]"
    // the "!" moves q to the first "]", the search starts behind that one, and the set is "]" and
    // "a", negated.
    int q = p + 1;
    bool negate = false;
    if (q < pattern.size() && pattern.at(q) == QLatin1Char('!')) {
        negate = true;
        ++q;
    }
    // A "]" right after the opening bracket belongs to the set.
    const int search = (q < pattern.size() && pattern.at(q) == QLatin1Char(']')) ? q + 1 : q;
    const int close = pattern.indexOf(QLatin1Char(']'), search);
    if (close < 0)
        return c == item;
    bool inSet = false;
    for (int i = q; i < close; ++i) {
        // A range needs both its ends before the closing bracket, so a "-" at the end stands for
        // itself: "[a-]" matches "a" or "-", and "[a-c]" matches "a", "b" or "c".
        if (i + 2 < close && pattern.at(i + 1) == QLatin1Char('-')) {
            if (c >= pattern.at(i) && c <= pattern.at(i + 2))
                inSet = true;
            // Together with the loop's own step this passes all three characters of the range.
            i += 2;
        } else if (pattern.at(i) == c) {
            inSet = true;
        }
    }
    // Set even when the character is not in the set; the caller reads next only after a match.
    next = close + 1;
    return inSet != negate;
}

// A file-name pattern with "*", "?" and "[...]" (ranges, "!" to negate)
// against a whole name, case-sensitively, the way shells match file names.
// Every other item matches one character, so when the items after a star
// fail, only the last star need take one character more: the match costs
// the name's length times the pattern's, however many stars it has.
bool wildcardMatch(const QString &name, const QString &pattern)
{
    // For the name "a.c.cpp" and the pattern "*.cpp", the star first takes nothing, then "a". The
    // ".c" matches, but the next "." is no "p", so the star grows until it covers "a.c" and the
    // rest fits up to the end of both.
    int n = 0;
    int p = 0;
    int starPattern = -1;
    int starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            // Several stars in a row mean the same as one, so they are passed together and leave a
            // single place to come back to.
            while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
                ++p;
            // Remembers where to resume: the item behind the star and the first name character the
            // star has not taken yet.
            starPattern = p;
            starName = n;
            continue;
        }
        int next = p;
        if (p < pattern.size() && itemMatches(name.at(n), pattern, p, next)) {
            ++n;
            p = next;
            continue;
        }
        // Without an earlier star there is no other way to line up name and pattern, so the first
        // mismatch decides.
        if (starPattern < 0)
            return false;
        // The star takes one more character, and the items behind it are tried afresh from there.
        // As starName grows each time, the loop comes to an end.
        p = starPattern;
        n = ++starName;
    }
    // The name is used up, and stars left over may match nothing: "main*" accepts "main".
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    // Items still left in the pattern had no character to match, so "main?" refuses "main".
    return p == pattern.size();
}

// Text for rich-text messages: markup characters shown as themselves.
QString richEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The target of a link in a rich-text message.
QString linkTarget(const VUrl &url)
{
    // Everything but the slashes is percent-encoded, so that a quote or a blank in a file name
    // cannot end the href attribute: "/tmp/a b" becomes "/tmp/a%20b".
    if (url.isLocalFile())
        return QString::fromLatin1(QUrl::toPercentEncoding(url.toLocalFile(), "/"));
    // The encoded form may still hold an "&" between query items, which has to be escaped inside
    // rich text.
    return QString::fromLatin1(url.toEncoded()).toHtmlEscaped();
}

// What stands at path (links followed) when it is no regular file a save
// may replace: "a folder", "a named pipe", ...; empty when a save may go
// ahead (a regular file, or nothing yet).
QString specialFileKind(const QString &path)
{
    // An unreachable target counts here like a regular one: saveFile() goes on, and a write that
    // fails gets its own message there.
    switch (VRegularFile::saveTarget(path)) {
    case VRegularFile::Folder:
        return i18n("a folder");
    case VRegularFile::Fifo:
        return i18n("a named pipe");
    case VRegularFile::Device:
        return i18n("a device");
    case VRegularFile::Socket:
        return i18n("a socket");
    case VRegularFile::Nothing:
    case VRegularFile::Regular:
    case VRegularFile::Unreachable:
        break;
    }
    return QString();
}

// Whether a path is a symbolic link that never comes to an end.
bool isLoopingLink(const QString &path)
{
    // stat() follows links, and errno means something only after it failed, hence the order of the
    // two tests. A dangling link gives another error and is not reported as a loop.
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP;
}

// The digest of a file's content, read as the loader reads it: through
// decompression when the content is compressed.
QByteArray fileDigest(const QString &path)
{
    // A FIFO or a device in the file's place has no digest: reading it could
    // wait for a writer or never end.
    QFile plain(path);
    if (!VRegularFile::open(plain))
        return QByteArray();
    // The first bytes of the content, not the file name, decide whether a decompressing filter is
    // needed.
    const VMimeType::Ptr mime = VMimeType::findByContent(plain.read(1024));
    // The filter device below opens the path by itself and reads from the beginning again.
    plain.close();

    // With no type found, the default type is passed on, so the function still gets a device for
    // plain content.
    std::unique_ptr<QIODevice> device(
        VFilterDev::deviceForFile(path, mime ? mime->name() : VMimeType::defaultMimeType(), false));
    if (!device || !device->open(QIODevice::ReadOnly))
        return QByteArray();

    QCryptographicHash hash(QCryptographicHash::Md5);
    // Reading in pieces keeps the memory use the same for a file of any size.
    QByteArray chunk(262144, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device->read(chunk.data(), chunk.size());
        // A read error gives an empty digest instead of the digest of the part read so far, which
        // would look like that of a shorter file.
        if (got < 0)
            return QByteArray();
        if (got == 0)
            break;
        hash.addData(chunk.constData(), int(got));
    }
    // A filter keeps an error state of its own beside the result of read(), so it is asked once
    // more before the digest counts as that of the whole content.
    if (auto *filter = qobject_cast<VFilterDev *>(device.get())) {
        if (filter->hasError())
            return QByteArray();
    }
    return hash.result();
}

// Writes all of size bytes to fd; false on any failure.
bool writeWhole(int fd, const char *data, ssize_t size)
{
    // write() may take less than it is offered. If 100000 of 262144 bytes go out, data moves on by
    // 100000 and the next round offers the other 162144.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        // A signal arrived before anything was written: the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        // A result of zero counts as a failure too, as going on would offer the same bytes over
        // and over.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Replaces the file at dest by a copy of src only once the copy is whole,
// so that a failed copy leaves the old backup in place. The copy goes to a
// file this call creates itself (O_EXCL) and through the descriptor it got:
// whatever else turns up under that name in the document's folder is never
// written to or put in the backup's place.
bool copyOver(const QString &src, const QString &dest)
{
    const int in = ::open(QFile::encodeName(src).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return false;
    // The check is made on the open descriptor and not on the path, so it holds for the very file
    // that is read below, even if the path changes meanwhile.
    struct stat st;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const QFileInfo destInfo(dest);
    // The temporary file lies in the folder of the backup because rename() works only within one
    // file system. For "/docs/a.txt~" the template is "/docs/.a.txt~.zazod-backup-XXXXXX".
    QByteArray temp = QFile::encodeName(destInfo.absolutePath() + QLatin1String("/.") + destInfo.fileName()
                                        + QLatin1String(".zazod-backup-XXXXXX"));
    // mkostemp() replaces the X characters in temp itself, so afterwards temp holds the real name
    // that the rename and the unlink below need.
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buffer(262144);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a success; a negative result is a read error and makes
        // the copy fail.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!writeWhole(out, buffer.data(), got)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // The backup may be read by whoever may read the document.
    ok = ::fchmod(out, st.st_mode & 0777) == 0 && ok;
    // The call stands before "&& ok" so that the descriptor is closed even after an earlier
    // failure. An error that close() reports makes the copy count as failed as well.
    ok = ::close(out) == 0 && ok;
    // rename() puts the new backup in place in one step: whoever opens dest sees the old backup or
    // the complete new one, not a half-written file.
    if (ok && ::rename(temp.constData(), QFile::encodeName(dest).constData()) == 0)
        return true;
    ::unlink(temp.constData());
    // Reached with the temporary file removed and dest as it was before the call.
    return false;
}

// The variable line forms and one assignment.
const QRegularExpression kvLine(QStringLiteral("zazod:(.*)"), QRegularExpression::UseUnicodePropertiesOption);
// The first group is greedy and reaches to the last "):" of the line. It holds patterns separated
// by semicolons, the second group holds the assignments, as in "zazod-wildcard(*.h;*.cpp):
// tab-width 4;".
const QRegularExpression kvLineWildcard(QStringLiteral("zazod-wildcard\\((.*)\\):(.*)"),
                                        QRegularExpression::UseUnicodePropertiesOption);
// Built like the wildcard form, but the list in the parentheses names MIME types.
const QRegularExpression kvLineMime(QStringLiteral("zazod-mimetype\\((.*)\\):(.*)"),
                                    QRegularExpression::UseUnicodePropertiesOption);
// A name of word characters and hyphens, white space, then a value up to the next semicolon.
// "tab-width 4; mode C++" gives "tab-width" with "4" and "mode" with "C++". The value may consist
// of blanks alone and is then empty after trimming.
const QRegularExpression kvVar(QStringLiteral("([\\w\\-]+)\\s+([^;]+)"),
                               QRegularExpression::UseUnicodePropertiesOption);

// The point sizes "font-size" takes: a larger one would make each glyph and
// each line height of the view as many points.
constexpr int MaxVariableFontSize = 1000;

// A folder configuration file holds a few lines of variables: a file larger
// than this is something else and is not read at all.
constexpr qint64 MaxDirConfigBytes = qint64(1) << 20;

// The registry's index of a highlighting of exactly that name, else -1.
int highlightingIndex(const QString &name)
{
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    // The name found is compared with the one asked for, so an index for a merely similar name or
    // one outside the registry's range is turned down.
    const int index = registry->nameFind(name);
    if (index < 0 || index >= registry->highlights() || registry->hlName(index) != name)
        return -1;
    return index;
}

// Whether the document settings take the encoding: a name the character
// sets know, or none for the global instance's.
bool knownEncoding(const QString &name)
{
    if (name.isEmpty())
        return true;
    // Both results count: a codec handed back without the name being found does not make the
    // encoding known.
    bool found = false;
    return VGlobal::charsets()->codecForName(name, found) && found;
}

// Whether the view-variable handler changes anything for the value: an
// invalid value changes nothing, and so do the two listed names it has no
// setting for.
bool viewVariableApplies(const QString &var, const QString &val)
{
    // These variables only receive the converted values; the answer is whether the conversion and
    // the range check succeed. setViewVariable() converts again when it applies the value.
    bool state = false;
    int n = 0;
    QColor c;
    if (var == QLatin1String("dynamic-word-wrap") || var == QLatin1String("line-numbers")
        || var == QLatin1String("icon-border") || var == QLatin1String("folding-markers"))
        return ZazodDocument::checkBoolValue(val, &state);
    // Zero is accepted here, whereas a font size has to be at least 1.
    if (var == QLatin1String("auto-center-lines"))
        return ZazodDocument::checkIntValue(val, &n) && n >= 0;
    if (var == QLatin1String("font-size"))
        return ZazodDocument::checkIntValue(val, &n) && n >= 1 && n <= MaxVariableFontSize;
    if (var == QLatin1String("icon-bar-color") || var == QLatin1String("background-color")
        || var == QLatin1String("selection-color") || var == QLatin1String("current-line-color")
        || var == QLatin1String("bracket-highlight-color") || var == QLatin1String("word-wrap-marker-color"))
        return ZazodDocument::checkColorValue(val, c);
    // Font families and schemes are taken with any value. Whatever is not named in this function,
    // including the two listed names without a setting, gives false.
    return var == QLatin1String("font") || var == QLatin1String("scheme");
}

// Reads a folder configuration file into content; false when there is none
// to read at that path. Anything but a regular file of a few lines is
// passed over: a FIFO would wait for a writer, a device or a huge file
// would fill the memory.
bool readDirConfigFile(const QString &path, QByteArray &content)
{
    // The type and size are looked at before the file is opened, because opening a FIFO for
    // reading can already block.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        vDebug(ZazodDebugArea::Storage) << "Skipping folder configuration" << path << "that is no regular file";
        return false;
    }
    if (st.st_size > MaxDirConfigBytes) {
        vDebug(ZazodDebugArea::Storage) << "Skipping folder configuration" << path << "of" << qint64(st.st_size)
                                        << "bytes, more than" << MaxDirConfigBytes;
        return false;
    }
    QFile f(path);
    if (!VRegularFile::open(f))
        return false;
    // The file may have grown since it was looked at.
    content = f.read(MaxDirConfigBytes + 1);
    // One byte more than the limit was asked for, which tells a file of exactly 1048576 bytes,
    // still accepted, from a larger one.
    if (content.size() > MaxDirConfigBytes) {
        vDebug(ZazodDebugArea::Storage) << "Skipping folder configuration" << path << "of more than"
                                        << MaxDirConfigBytes << "bytes";
        // Emptied so that a caller gets no cut-off content along with the false.
        content.clear();
        return false;
    }
    // An empty file gives true as well, with empty content; for readDirConfig() it then ends the
    // search like any other configuration file.
    return true;
}
}

// ---------------------------------------------------------------- opening

bool ZazodDocument::openUrl(const VUrl &url)
{
    // The name is updated after a failed open too, since the part may have changed the URL before
    // it failed.
    const bool success = Plexa::ReadWritePart::openUrl(url);
    updateDocName();
    return success;
}

// Loads localFilePath() into the buffer. The encoding, file type and folder configuration are
// settled before the load, the variables in the text are read after it. The result only tells
// whether the load worked: a text with invalid characters or wrapped lines returns true but sets
// the opening error.
bool ZazodDocument::openFile()
{
    // Every moving cursor and range is about to lose its meaning.
    emit aboutToInvalidateMovingInterfaceContent(this);

    // Further down the error is only ever set, so without this reset a failure of an earlier load
    // would stay on the document after a good reload.
    setOpeningError(false);
    activateDirWatch();

    // Kept as a copy, because the steps up to the load can change the encoding in the
    // configuration.
    const QString currentEncoding = encoding();
    const bool keepEncoding = d->m_reloading && d->m_userSetEncodingForNextReload;

    // "text/plain;ISO-8859-15": the part after the semicolon is the encoding.
    const QString mimeType = arguments().mimeType();
    const int pos = mimeType.indexOf(QLatin1Char(';'));
    // For "text/plain;ISO-8859-15" pos is 10 and the encoding starts at 11. An encoding the user
    // picked for this reload is left alone.
    if (pos != -1 && !keepEncoding)
        setEncoding(mimeType.mid(pos + 1));

    // Range and text are taken while the buffer still holds the old content; the load below
    // replaces it.
    const Penna::Range oldRange(Penna::Cursor(0, 0), documentEnd());
    const QString oldText = text();
    emit textRemoved(this, oldRange);
    emit textRemoved(this, oldRange, oldText);

    // The type found may bring a variable line of its own, so it comes before the folder
    // configuration, whose settings can then override it.
    updateFileType(detectedFileType(this, localFilePath()));

    // Before the load, so that a directory file can set the encoding.
    readDirConfig();

    // The encoding the user chose for this reload wins.
    if (keepEncoding && encoding() != currentEncoding)
        setEncoding(currentEncoding);

    bool success = false;
    if (isLoopingLink(localFilePath())) {
        // Such a link leads to no content, so the document is left empty and the load counts as
        // failed.
        d->m_buffer->clear();
    } else {
        success = d->m_buffer->openFile(localFilePath(), keepEncoding);
    }

    // The views stay frozen until the variables are applied and the cursor is back at the start,
    // so that no state in between gets painted.
    for (ZazodView *view : qAsConst(d->m_views))
        view->setUpdatesEnabled(false);

    // After a failed load there is no text of the file to take variables from.
    if (success)
        readVariables();

    for (ZazodView *view : qAsConst(d->m_views)) {
        // Inserting the text moved the view's start position.
        view->setCursorPosition(Penna::Cursor(0, 0));
        view->setUpdatesEnabled(true);
        view->updateView(true);
    }

    // The end is asked for after the load, so the range covers the new text.
    emit textInserted(this, Penna::Range(Penna::Cursor(0, 0), documentEnd()));
    emit textChanged(this);

    // A reload keeps its URL, so there is no change of URL or name to announce.
    if (!d->m_reloading) {
        emit documentUrlChanged(this);
        updateDocName();
    }

    // The buffer has just been filled from the disk, so an earlier notice about a change there is
    // out of date.
    d->clearModOnHd();

    if (!success)
        showAndSetOpeningErrorAccess();

    const QString name = url().pathOrUrl();

    // Not a failed load: the text is there, but writing it back might not give the same bytes. The
    // document therefore becomes read-only and keeps a warning.
    if (d->m_buffer->encodingErrorsFound()) {
        setReadWrite(false);
        // slotCompleted() sets the read-write state back to this value at the end of the load;
        // without this line it would undo the read-only mode just set.
        d->m_readWriteStateBeforeLoading = false;
        const QString codec = d->m_buffer->textCodec() ? QString::fromLatin1(d->m_buffer->textCodec()->name())
                                                       : QString();
        // The same text is needed twice: here as rich text with escaped names and line breaks as
        // markup, below as plain text with the names as they are.
        auto *message = new Penna::Message(
            i18n("The file %1 was opened with %2 encoding but contained invalid characters.<br />"
                 "It is set to read-only mode, as saving might destroy its content.<br />"
                 "Either reopen the file with the correct encoding chosen or enable the read-write mode again "
                 "in the menu to be able to edit it.",
                 richEscaped(name), richEscaped(codec)),
            Penna::Message::Warning);
        message->setWordWrap(true);
        d->m_readOnlyMessages.append(message);
        // A message that was not accepted for display is still owned here and has to be deleted;
        // this holds for each message posted in these functions.
        if (!postMessage(message))
            delete message;

        setOpeningError(true);
        setOpeningErrorMessage(
            i18n("The file %1 was opened with %2 encoding but contained invalid characters. "
                 "It is set to read-only mode, as saving might destroy its content. "
                 "Either reopen the file with the correct encoding chosen or enable the read-write mode again "
                 "in the menu to be able to edit it.",
                 name, codec));
    }

    // Checked apart from the encoding errors, as a file can have both. Two warnings are then
    // posted, and the opening error message set last is the one about the long lines.
    if (d->m_buffer->longLinesWrapped()) {
        setReadWrite(false);
        // Needed for the same reason as with encoding errors: slotCompleted() would otherwise make
        // the document writable again.
        d->m_readWriteStateBeforeLoading = false;
        const int limit = d->m_config->lineLengthLimit();
        auto *message = new Penna::Message(
            i18n("The file %1 was opened and contained lines longer than the configured Line Length Limit "
                 "(%2 characters).<br />"
                 "Those lines were wrapped and the document is set to read-only mode, as saving will modify its "
                 "content.",
                 richEscaped(name), QString::number(limit)),
            Penna::Message::Warning);
        message->setWordWrap(true);
        d->m_readOnlyMessages.append(message);
        if (!postMessage(message))
            delete message;

        setOpeningError(true);
        setOpeningErrorMessage(
            i18n("The file %1 was opened and contained lines longer than the configured Line Length Limit "
                 "(%2 characters). "
                 "Those lines were wrapped and the document is set to read-only mode, as saving will modify its "
                 "content.",
                 name, QString::number(limit)));
    }

    // Still true after the two read-only cases above; openingError() tells them from a load
    // without trouble.
    return success;
}

// Tells about a file that could not be read in two ways: as a message in the views with a button
// to reload, and as the opening error kept with the document.
void ZazodDocument::showAndSetOpeningErrorAccess()
{
    // Lets slotCanceled() see that this load has reported its failure, so that openFile() and the
    // cancelled part do not both post the message.
    d->m_loadFailureShown = true;
    auto *message = new Penna::Message(
        i18n("The file %1 could not be loaded, as it was not possible to read from it.<br />"
             "Check if you have read access to this file.",
             richEscaped(url().pathOrUrl())),
        Penna::Message::Error);
    message->setWordWrap(true);

    auto *tryAgain = new QAction(VIcon(QStringLiteral("view-refresh")),
                                 i18nc("translators: you can also translate 'Try Again' with 'Reload'", "Try Again"),
                                 nullptr);
    // Queued, because a reload goes through closeUrl(), which deletes the posted messages. The
    // action's signal has to be finished before its message goes away.
    connect(tryAgain, &QAction::triggered, this, &ZazodDocument::documentReload, Qt::QueuedConnection);

    auto *close = new QAction(VIcon(QStringLiteral("window-close")), i18n("&Close"), nullptr);
    close->setToolTip(i18n("Close message"));

    message->addAction(tryAgain);
    message->addAction(close);
    if (!postMessage(message))
        delete message;

    setOpeningError(true);
    setOpeningErrorMessage(i18n("The file %1 could not be loaded, as it was not possible to read from it.\n\n"
                                "Check if you have read access to this file.",
                                url().pathOrUrl()));
}

// Looks at the URL when there is one and at the text otherwise, and falls back to the default
// type, so callers such as the MIME type guard of the variable lines get a name in each case.
QString ZazodDocument::mimeType()
{
    VMimeType::Ptr result;
    if (!url().isEmpty())
        result = VMimeType::findByUrl(url());
    else
        result = mimeTypeForContent();
    if (!result)
        result = VMimeType::defaultMimeTypePtr();
    return result ? result->name() : VMimeType::defaultMimeType();
}

// Puts the first lines together until 1024 bytes are reached and lets the content decide the type.
VMimeType::Ptr ZazodDocument::mimeTypeForContent()
{
    static const int bufferSize = 1024;
    QByteArray buffer;
    buffer.reserve(bufferSize);
    const int count = lines();
    for (int i = 0; i < count && buffer.size() < bufferSize; ++i) {
        // Latin-1 uses one byte for each character, so the number of characters taken is the
        // number of bytes counted against the limit.
        QByteArray piece = line(i).toLatin1();
        piece.append('\n');
        // The last line is cut to the room left: with 1000 bytes collected, only 24 more are
        // taken.
        buffer.append(piece.left(bufferSize - buffer.size()));
    }
    VMimeType::Ptr result = VMimeType::findByContent(buffer);
    if (!result)
        result = VMimeType::defaultMimeTypePtr();
    return result;
}

bool ZazodDocument::setEncoding(const QString &encoding)
{
    return d->m_config->setEncoding(encoding);
}

const QString &ZazodDocument::encoding() const
{
    // The reference leads into the configuration. A caller that needs the value beyond a change of
    // encoding has to copy it, as openFile() does.
    return d->m_config->encoding();
}

// Moves the watch to the given file, or to the document's own one for an empty name.
// m_dirWatchFile holds the path being watched and is empty when there is none.
void ZazodDocument::activateDirWatch(const QString &useFileName)
{
    QString fileToUse = useFileName;
    if (fileToUse.isEmpty())
        fileToUse = localFilePath();

    // A link is watched by its target.
    const QFileInfo info(fileToUse);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        // The target of a dangling link has no canonical path; the link's own path is then kept.
        if (!target.isEmpty())
            fileToUse = target;
    }

    // Already watched: adding it again would leave an extra entry that the single removeFile() in
    // deactivateDirWatch() does not match.
    if (fileToUse == d->diskState.m_dirWatchFile)
        return;

    deactivateDirWatch();

    // Remote documents get no watch, as their local path is only that of the transferred copy.
    // m_dirWatchFile then stays empty after the call above.
    if (url().isLocalFile() && !fileToUse.isEmpty()) {
        ZazodGlobal::self()->dirWatch()->addFile(fileToUse);
        d->diskState.m_dirWatchFile = fileToUse;
    }
}

void ZazodDocument::deactivateDirWatch()
{
    // Removes exactly the path that was added, which for a link is its target and not
    // localFilePath().
    if (!d->diskState.m_dirWatchFile.isEmpty())
        ZazodGlobal::self()->dirWatch()->removeFile(d->diskState.m_dirWatchFile);
    d->diskState.m_dirWatchFile.clear();
}

void ZazodDocumentPrivate::clearModOnHd()
{
    // Without a change on record nothing is emitted, so loading, saving and closing can call this
    // each time.
    if (!diskState.m_modOnHd)
        return;
    // The fields are reset before the signal, so that a receiver that asks the document already
    // finds it unmodified on disk.
    diskState.m_modOnHd = false;
    diskState.m_modOnHdReason = ZazodDocument::OnDiskUnmodified;
    emit q->modifiedOnDisk(q, false, ZazodDocument::OnDiskUnmodified);
}

// ---------------------------------------------------------------- load state

void ZazodDocument::slotStarted(Conduit::Job *job)
{
    // save() leaves the idle state before its job starts. A job that starts while the state is
    // still idle therefore belongs to a load.
    if (d->m_documentState == FileOperation::Idle)
        d->m_documentState = FileOperation::Loading;
    // A save started: nothing to do for it here.
    if (d->m_documentState != FileOperation::Loading)
        return;

    // Taken before the document is made read-only below; slotCompleted() and slotCanceled() put it
    // back.
    d->m_readWriteStateBeforeLoading = isReadWrite();
    d->m_loadFailureShown = false;

    // Without a job the file is local, and neither a loading message nor the read-only time is
    // needed.
    if (job) {
        // Remote: read-only while the transfer runs.
        setReadWrite(false);
        d->m_loadingJob = job;
        // The timer is not stopped when the load ends earlier; the slot looks at the state itself.
        QTimer::singleShot(loadingMessageDelayMs, this, &ZazodDocument::slotTriggerLoadingMessage);
    }
}

void ZazodDocument::slotTriggerLoadingMessage()
{
    // The load ended before the delay was over, so there is nothing left to tell.
    if (d->m_documentState != FileOperation::Loading)
        return;

    // A message left from an earlier call is replaced, so that one document shows one loading
    // message.
    delete d->m_loadingMessage;
    d->m_loadingMessage = new Penna::Message(
        i18n("The file <a href=\"%1\">%2</a> is still loading.", linkTarget(url()), richEscaped(url().fileName())));
    d->m_loadingMessage->setPosition(Penna::Message::TopInView);

    // Aborting works by killing the transfer job, so the button is offered only while there is
    // one.
    if (d->m_loadingJob) {
        auto *abort = new QAction(i18n("&Abort Loading"), nullptr);
        connect(abort, &QAction::triggered, this, &ZazodDocument::slotAbortLoading);
        d->m_loadingMessage->addAction(abort);
    }

    if (!postMessage(d->m_loadingMessage))
        delete d->m_loadingMessage;
}

void ZazodDocument::slotAbortLoading()
{
    if (!d->m_loadingJob)
        return;
    // The part reports the failure through canceled().
    Conduit::Job *job = d->m_loadingJob;
    // Cleared before the kill, which can lead straight back into slotCanceled(); another click on
    // the button then finds no job and does nothing.
    d->m_loadingJob = nullptr;
    job->kill(VJob::EmitResult);
}

void ZazodDocument::slotCompleted()
{
    // Ends whichever operation was running. A load gets its read-write state back, which
    // openFile() may have turned to read-only in the meantime, and its loading message is removed.
    if (d->m_documentState == FileOperation::Loading) {
        setReadWrite(d->m_readWriteStateBeforeLoading);
        delete d->m_loadingMessage;
    }
    // Emitted while the state still tells a plain save from a save under a new name; the second
    // argument is true for the latter.
    if (d->m_documentState == FileOperation::Saving || d->m_documentState == FileOperation::SavingAs)
        emit documentSavedOrUploaded(this, d->m_documentState == FileOperation::SavingAs);

    // From here on the next load or save may start, as save() and saveAs() refuse to run unless
    // the state is idle again.
    d->m_uploading = false;
    d->m_documentState = FileOperation::Idle;
    d->m_reloading = false;
}

void ZazodDocument::slotCanceled()
{
    // An aborted transfer ends here without openFile() having run, so the read-write state and the
    // loading message are put in order here too.
    if (d->m_documentState == FileOperation::Loading) {
        setReadWrite(d->m_readWriteStateBeforeLoading);
        delete d->m_loadingMessage;
        // A file that could not be read has said so already.
        if (!d->m_loadFailureShown)
            showAndSetOpeningErrorAccess();
        updateDocName();
    }

    // A failed upload is a failed save: say so, as for a local write.
    if ((d->m_documentState == FileOperation::Saving || d->m_documentState == FileOperation::SavingAs) && d->m_uploading) {
        // m_uploading is set only at the end of a successful saveFile() for a remote URL. A local
        // write that failed has shown its own message and does not reach this one.
        VMessageBox::error(dialogParent(),
                           i18n("The document could not be saved, as it was not possible to write to %1.\n\n"
                                "Check that you have write access to this file or that enough disk space is "
                                "available.",
                                url().pathOrUrl()));
    }

    d->m_uploading = false;
    d->m_documentState = FileOperation::Idle;
    d->m_reloading = false;
}

// ---------------------------------------------------------------- closing

bool ZazodDocument::closeUrl()
{
    // A long piece of work on the document (a replace all, a macro replay)
    // lets the event loop turn, and what comes then (a session switched over
    // the bus, a reload) must not take the text away under it.
    if (ZazodLongOperation::isWorkingOn(this)) {
        vDebug(ZazodDebugArea::Storage) << "Not closed while a long operation runs on it:" << url();
        // Each refusal clears the reload mark. Were it kept, the next ordinary close would pass
        // for a reload and skip its question and its signals.
        d->m_reloading = false;
        return false;
    }
    // A reload is meant to replace the text by what is on disk, so the question about a changed
    // file is put only for a real close.
    if (!d->m_reloading) {
        if (!url().isEmpty() && d->diskState.m_modOnHdWarning && d->diskState.m_modOnHd) {
            const QString text = reasonedMOHString() + QLatin1String("\n\n")
                                 + i18n("Do you really want to continue to close this file? Data loss may occur.");
            // The reason is part of the name under which the answer is remembered, so an answer
            // kept for a modified file does not also hold for a deleted one.
            const int answer = VMessageBox::warningContinueCancel(
                dialogParent(), text, i18n("Possible Data Loss"), VGuiItem(i18n("Close Nevertheless")),
                VStandardGuiItem::cancel(),
                QStringLiteral("zazod_close_modonhd_%1").arg(int(d->diskState.m_modOnHdReason)));
            if (answer != VMessageBox::Continue) {
                d->m_reloading = false;
                return false;
            }
        }
    }

    // The part can still refuse, for example when the user cancels the question in queryClose().
    // Up to here neither the text nor the URL has been touched.
    if (!Plexa::ReadWritePart::closeUrl()) {
        d->m_reloading = false;
        return false;
    }

    // A reload does not announce a close, as the document lives on with the same file.
    if (!d->m_reloading)
        emit aboutToClose(this);

    // Each deletion takes the message out of the views and the table.
    const QList<Penna::Message *> posted = d->messages.m_messageHash.keys();
    // Guarded pointers, because deleting one message may delete another one of the list; its entry
    // is then null, and deleting null does nothing.
    QList<QPointer<Penna::Message>> messages;
    for (Penna::Message *message : posted)
        messages.append(message);
    for (const QPointer<Penna::Message> &message : qAsConst(messages))
        delete message.data();

    // Sent before the buffer is cleared, while cursors and ranges still point into existing text.
    emit aboutToInvalidateMovingInterfaceContent(this);

    deactivateDirWatch();

    setUrl(VUrl());
    setLocalFilePath(QString());

    d->clearModOnHd();

    // Taken before the buffer is cleared, so that receivers learn which text is going away.
    const Penna::Range range(Penna::Cursor(0, 0), documentEnd());
    const QString oldText = text();
    emit textRemoved(this, range);
    emit textRemoved(this, range, oldText);

    clearMarks();
    d->m_buffer->clear();
    // The undo and redo steps describe edits of the text just cleared and could not be applied to
    // an empty buffer or to another file.
    d->m_undoManager->clearUndo();
    d->m_undoManager->clearRedo();
    // Set after the clearing, so that the empty document that is left does not count as changed.
    setModified(false);
    d->m_buffer->setHighlight(0);

    for (ZazodView *view : qAsConst(d->m_views)) {
        view->removeSelection();
        view->clear();
    }

    if (!d->m_reloading) {
        emit documentUrlChanged(this);
        updateDocName();
    }

    // The swap file is told last, when text, URL and modified state are already those of a closed
    // document.
    d->m_swapfile->fileClosed();
    return true;
}

// Gives true when closing may go on: nothing to save, changes discarded, or a save that was
// completed.
bool ZazodDocument::queryClose()
{
    // A read-only document is not asked about, even if it is marked as modified.
    if (!isReadWrite() || !isModified())
        return true;

    const int answer = VMessageBox::warningYesNoCancel(
        dialogParent(),
        i18n("The document \"%1\" has been modified.\nDo you want to save your changes or discard them?",
             documentName()),
        i18n("Close Document"), VStandardGuiItem::save(), VStandardGuiItem::discard());

    switch (answer) {
    case VMessageBox::Yes: {
        bool handled = false;
        bool abortClosing = false;
        // A receiver may do the saving itself, as slotQueryClose_save() does. It sets handled when
        // it took over and abortClosing when the document has to stay open.
        emit sigQueryClose(&handled, &abortClosing);
        if (handled)
            return !abortClosing && waitSaveComplete();
        // No one took over. A document without a URL needs a name first, and cancelling that
        // dialog keeps it open.
        if (url().isEmpty()) {
            const VUrl chosen = VFileDialog::getSaveUrl(VUrl(), QString(), dialogParent());
            if (chosen.isEmpty())
                return false;
            saveAs(chosen);
        } else {
            save();
        }
        // The results of save() and saveAs() are not used, as an upload may still be running when
        // they return; waiting for its end gives the answer.
        return waitSaveComplete();
    }
    case VMessageBox::No:
        return true;
    // Cancelling the question, or closing its window, keeps the document open.
    default:
        return false;
    }
}

void ZazodDocument::slotQueryClose_save(bool *handled, bool *abortClosing)
{
    *handled = true;
    *abortClosing = true;
    // Closing counts as aborted until a save was started, so a cancelled dialog or a refused
    // overwrite leaves the document open.
    if (url().isEmpty()) {
        QWidget *parent = dialogParent();
        const VEncodingFileDialog::Result res = VEncodingFileDialog::getSaveUrlAndEncoding(
            encoding(), QString(), QString(), parent, i18n("Save File"));
        if (!res.URLs.isEmpty() && !res.URLs.first().isEmpty() && checkOverwrite(res.URLs.first(), parent)) {
            // Set before saveAs(), which writes the text in the encoding the configuration holds
            // at that time.
            setEncoding(res.encoding);
            saveAs(res.URLs.first());
            *abortClosing = false;
        }
    } else {
        // Whether this save succeeds is not looked at here: queryClose() waits for it and decides.
        save();
        *abortClosing = false;
    }
}

// ---------------------------------------------------------------- saving

bool ZazodDocument::documentSave()
{
    // A document that has no usable URL or is read-only cannot be written in place, so the user is
    // asked for another name.
    if (!url().isValid() || url().isEmpty() || !isReadWrite())
        return documentSaveAs();
    return save();
}

bool ZazodDocument::documentSaveAs()
{
    QWidget *parent = dialogParent();
    const VEncodingFileDialog::Result res = VEncodingFileDialog::getSaveUrlAndEncoding(
        encoding(), url().url(), QString(), parent, i18n("Save File"));
    if (res.URLs.isEmpty() || res.URLs.first().isEmpty())
        return false;
    if (!checkOverwrite(res.URLs.first(), parent))
        return false;
    // Changed only once the user has confirmed the overwrite, so a cancelled dialog leaves the
    // document's encoding as it was.
    setEncoding(res.encoding);
    return saveAs(res.URLs.first());
}

// True means that the save may go ahead. Remote targets are not looked up here and pass without a
// question.
bool ZazodDocument::checkOverwrite(VUrl u, QWidget *parent)
{
    if (!u.isLocalFile())
        return true;
    const QFileInfo info(u.toLocalFile());
    if (!info.exists())
        return true;
    return VMessageBox::warningContinueCancel(
               parent,
               i18n("A file named \"%1\" already exists. Are you sure you want to overwrite it?", info.fileName()),
               i18n("Overwrite File?"), VStandardGuiItem::overwrite(), VStandardGuiItem::cancel(), QString(),
               VMessageBox::Options(VMessageBox::Notify | VMessageBox::Dangerous))
           != VMessageBox::Cancel;
}

// Also entered from within saveAs(), when the base part has set the new URL. SaveAsRequested tells
// that case from a plain save, and the state it leads to lets slotCompleted() report it as such.
bool ZazodDocument::save()
{
    // One file operation at a time.
    if (d->m_documentState == FileOperation::Idle)
        d->m_documentState = FileOperation::Saving;
    else if (d->m_documentState == FileOperation::SaveAsRequested)
        d->m_documentState = FileOperation::SavingAs;
    else
        return false;

    // The base part calls saveFile() and, for a remote document, uploads the result afterwards.
    return Plexa::ReadWritePart::save();
}

bool ZazodDocument::saveAs(const VUrl &url)
{
    // A load or save still under way makes this refuse at once, before the base part can change
    // the URL.
    if (!url.isValid() || url.isEmpty() || d->m_documentState != FileOperation::Idle)
        return false;

    // Set before the base call, as the nested save() accepts only this state or the idle one.
    d->m_documentState = FileOperation::SaveAsRequested;
    const bool ok = Plexa::ReadWritePart::saveAs(url);
    // The part may refuse before it reaches save(): the state goes back.
    if (d->m_documentState == FileOperation::SaveAsRequested)
        d->m_documentState = FileOperation::Idle;
    return ok;
}

// Does the actual write to localFilePath(). The questions and the backup come first, as each of
// them can still stop the save; after them the type and variables are brought up to date, and only
// then is the text cleaned and written.
bool ZazodDocument::saveFile()
{
    QWidget *parent = dialogParent();

    // Another program may have put a folder, a FIFO or a device (or a link
    // to one) where the file was: a save never replaces such a thing, so
    // there is nothing to ask about before saying so.
    if (url().isLocalFile()) {
        const QString kind = specialFileKind(localFilePath());
        if (!kind.isEmpty()) {
            VMessageBox::error(parent, i18n("The document could not be saved, as %1 is not a regular file but %2, "
                                            "which a save must not replace.\n\n"
                                            "Save the document under another name.",
                                            url().pathOrUrl(), kind));
            return false;
        }
    }

    // Asked only while the warning is wanted and a change on disk is on record. What is at stake
    // depends on the document: with own edits both sides differ, without them only the file on
    // disk has something to lose.
    if (!url().isEmpty() && d->diskState.m_modOnHdWarning && d->diskState.m_modOnHd) {
        const QString sentence = reasonedMOHString() + QLatin1String("\n\n");
        int answer;
        if (isModified()) {
            answer = VMessageBox::warningContinueCancel(
                parent,
                sentence
                    + i18n("Do you really want to save this file? Both your open file and the file on disk "
                           "were changed. There could be some data lost."),
                i18n("Possible Data Loss"), VGuiItem(i18n("Save Nevertheless")), VStandardGuiItem::cancel());
        } else {
            answer = VMessageBox::warningContinueCancel(
                parent,
                sentence
                    + i18n("Do you really want to save this unmodified file? You could overwrite changed "
                           "data in the file on disk."),
                i18n("Trying to Save Unmodified File"), VGuiItem(i18n("Save Nevertheless")),
                VStandardGuiItem::cancel());
        }
        if (answer != VMessageBox::Continue)
            return false;
    }

    // canEncode() looks at the text with the present encoding; the question appears only if some
    // character would be lost.
    if (!d->m_buffer->canEncode()
        && VMessageBox::warningContinueCancel(
               parent,
               i18n("The selected encoding cannot encode every unicode character in this document. Do you really "
                    "want to save it? There could be some data lost."),
               i18n("Possible Data Loss"), VGuiItem(i18n("Save Nevertheless")), VStandardGuiItem::cancel())
               != VMessageBox::Continue) {
        return false;
    }

    // The backup copies the file as it still is on disk, so it has to be made before saveFile() of
    // the buffer replaces it.
    if (!d->makeBackup())
        return false;

    // A new name can mean a new type, so it is detected again. updateFileType() keeps a type that
    // the user has chosen.
    updateFileType(detectedFileType(this, QString()));

    // Copied, as deactivateDirWatch() clears the field. It names the old folder here and is the
    // file to watch again if the write fails.
    const QString oldPath = d->diskState.m_dirWatchFile;
    if (url().isLocalFile()) {
        const QString oldDir = QFileInfo(oldPath).absolutePath();
        const QString newDir = QFileInfo(localFilePath()).absolutePath();
        // The folder configuration is read again only when the folder changes: saving "/a/x.txt"
        // as "/b/x.txt" brings in the settings that apply in "/b".
        if (oldPath.isEmpty() || oldDir != newDir)
            readDirConfig();
    }

    // Follows the type and the folder configuration, so that the lines in the document itself have
    // the last word.
    readVariables();

    // The document's own write is no change on disk.
    deactivateDirWatch();

    // Comes after readVariables(), since a variable line can decide which trailing spaces are
    // removed.
    removeTrailingSpaces();

    if (!d->m_buffer->saveFile(localFilePath())) {
        // The old file is watched again, not the new name, which was not written.
        activateDirWatch(oldPath);
        VMessageBox::error(parent, i18n("The document could not be saved, as it was not possible to write to %1.\n\n"
                                        "Check that you have write access to this file or that enough disk space is "
                                        "available.",
                                        url().pathOrUrl()));
        return false;
    }

    // The save took the digest of the bytes it wrote; only a local file
    // keeps one.
    if (!url().isLocalFile())
        d->m_buffer->setDigest(QByteArray());

    // Started after the write; after a save under a new name it picks up the new path.
    activateDirWatch();

    // The file on disk now has the document's content, so a change noticed earlier is settled.
    d->clearModOnHd();

    updateDocName();
    emit documentUrlChanged(this);

    // Undo stops at the saved state, and its line flags follow the file.
    d->m_undoManager->undoSafePoint();
    d->m_undoManager->updateLineModifications();

    // A remote document is only saved once the part's upload is through.
    d->m_uploading = !url().isLocalFile();
    return true;
}

// True lets the save go on: a backup was made, none is wanted, there was no file to copy, or the
// user accepts saving without one.
bool ZazodDocumentPrivate::makeBackup()
{
    const uint flags = m_config->backupFlags();
    const bool local = q->url().isLocalFile();
    // The lowest bit of the flags asks for backups of local files and the next one for remote
    // files; with the value 3 both get one.
    if (!((local && (flags & 1)) || (!local && (flags & 2))))
        return true;

    VUrl backup(q->url());
    const QString prefix = m_config->backupPrefix();
    // With the suffix "~", the prefix "." gives ".notes.txt~" next to "notes.txt", whereas the
    // prefix "/backups/" gives the full path "/backups/notes.txt~". A slash in the prefix decides
    // between the two.
    const QString name = prefix + q->url().fileName() + m_config->backupSuffix();
    if (prefix.contains(QDir::separator()) || prefix.contains(QLatin1Char('/')))
        backup.setPath(name);
    else
        backup.setFileName(name);

    vDebug(ZazodDebugArea::Storage) << "backup src file name: " << q->url();
    vDebug(ZazodDebugArea::Storage) << "backup dst file name: " << backup;

    bool backupSuccess = false;
    if (backup.isLocalFile()) {
        const QString source = q->url().toLocalFile();
        // On the first save under a name there is no old file yet, and so nothing that could be
        // lost.
        if (!QFileInfo::exists(source))
            return true;
        backupSuccess = local && copyOver(source, backup.toLocalFile());
    } else {
        Conduit::UDSEntry entry;
        // If nothing can be found at the remote URL, this is treated like a file that does not
        // exist yet.
        if (!Conduit::NetAccess::stat(q->url(), entry, QApplication::activeWindow()))
            return true;
        const VFileItem item(entry, q->url());
        // The copy gets the permissions of the original and replaces an older backup.
        Conduit::FileCopyJob *job = Conduit::file_copy(q->url(), backup, item.permissions(), Conduit::Overwrite);
        // Run to its end before returning, because the save that follows overwrites the file being
        // copied.
        backupSuccess = Conduit::NetAccess::synchronousRun(job, QApplication::activeWindow());
    }

    if (backupSuccess)
        return true;

    // A missing backup does not forbid the save by itself; the user decides, and only an explicit
    // yes gives true.
    return VMessageBox::warningContinueCancel(
               q->dialogParent(),
               i18n("For file %1 no backup copy could be created before saving. If an error occurs while saving, "
                    "you might lose the data of this file. A reason could be that the media you write to is full "
                    "or the directory of the file is read-only for you.",
                    q->url().pathOrUrl()),
               i18n("Failed to create backup copy."), VGuiItem(i18n("Try to Save Nevertheless")),
               VStandardGuiItem::cancel(), QStringLiteral("Backup Failed Warning"))
           == VMessageBox::Continue;
}

bool ZazodDocument::createDigest()
{
    QByteArray digest;
    if (url().isLocalFile())
        digest = fileDigest(url().toLocalFile());
    // Stored even when it is empty, so that a remote or unreadable file does not keep a digest
    // from earlier content.
    d->m_buffer->setDigest(digest);
    return !digest.isEmpty();
}

const QByteArray &ZazodDocument::digest() const
{
    return d->m_buffer->digest();
}

QByteArray ZazodDocument::checksum() const
{
    // The digest is of the bytes the load or save saw: those on disk only
    // when no decompression stood between them. A failed or partial open
    // leaves the digest of what came before it.
    if (!url().isLocalFile() || openingError()
        || VFilterDev::compressionTypeForMimeType(d->m_buffer->mimeTypeForFilterDev()) != VFilterDev::None)
        return QByteArray();
    return d->m_buffer->digest();
}

// Mode 0 leaves the text alone, mode 2 cleans each line, and any other mode cleans only lines
// edited since the load, whether or not they were saved since.
void ZazodDocument::removeTrailingSpaces()
{
    const uint mode = d->m_config->removeSpaces();
    if (mode == 0)
        return;

    // Static word wrap stays out of these edits, without touching the
    // setting: the document keeps following the global one.
    const bool wasSuppressed = d->m_wordWrapSuppressed;
    d->m_wordWrapSuppressed = true;

    // With no active view the cursor is an invalid one, and no cursor position is spared below.
    const Penna::Cursor cursor = d->m_activeView ? d->m_activeView->cursorPosition() : Penna::Cursor::invalid();

    // The removals form one editing transaction, so they are finished together and not line by
    // line.
    editStart();
    for (int line = 0; line < lines(); ++line) {
        Zazod::TextLine textLine = plainZazodTextLine(line);
        if (mode != 2 && !textLine->markedAsModified() && !textLine->markedAsSavedOnDisk())
            continue;
        // p is the column behind the last character that is not a blank. For "ab" followed by
        // three blanks, lastChar() is 1, p is 2, the length 5 and n 3.
        const int p = textLine->lastChar() + 1;
        const int length = textLine->length();
        const int n = length - p;
        if (n <= 0)
            continue;
        // Blanks left of the cursor stay, so that it does not jump while the user types. With the
        // cursor at column 4 of that line only the one blank behind it goes; at column 2 all three
        // go.
        if (cursor.line() == line && cursor.column() > p && cursor.column() <= length)
            editRemoveText(line, cursor.column(), length - cursor.column());
        else
            editRemoveText(line, p, n);
    }
    editEnd();

    // Put back to the value found at the start and not simply to false, as a caller may have
    // suppressed the wrap already.
    d->m_wordWrapSuppressed = wasSuppressed;
}

// ---------------------------------------------------------------- file types and highlighting

QString ZazodDocument::mode() const
{
    return d->m_fileType;
}

bool ZazodDocument::setMode(const QString &name)
{
    updateFileType(name);
    // The result is true whatever updateFileType() did with the name; an empty name changes no
    // type.
    return true;
}

// Switches the file type and applies what it brings: highlighting, indenter and variable line.
// With user set the choice sticks, and later detections, such as the one at each save, no longer
// replace it.
bool ZazodDocument::updateFileType(const QString &newType, bool user)
{
    if ((user || !d->m_fileTypeSetByUser) && !newType.isEmpty()) {
        d->m_fileTypeSetByUser = user;
        d->m_fileType = newType;

        // Opens a bracket around the changes that is closed by configEnd() below, so that they are
        // taken over together. The views' configurations get the same, as the type's variable line
        // can hold view settings.
        d->m_config->configStart();

        const ZazodFileType &type = ZazodGlobal::self()->modeManager()->fileType(newType);
        // A highlighting the user has fixed stays, and so does the present one when the type names
        // none or one the registry does not know.
        if (!d->m_hlSetByUser && !type.highlighting.isEmpty()) {
            ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
            const int hl = registry->nameFind(type.highlighting);
            if (hl >= 0)
                d->m_buffer->setHighlight(hl);
        }

        // The type's indenter is a default only and gives way to a mode the user has chosen.
        if (!d->m_indentationModeChosenByUser && !type.indenter.isEmpty())
            d->m_config->setIndentationMode(type.indenter);

        for (ZazodView *view : qAsConst(d->m_views)) {
            view->config()->configStart();
            view->renderer()->config()->configStart();
        }

        // Remembered because the type's variable line may change it; it is put back below if the
        // user has set it by hand.
        const bool bom = d->m_config->bom();
        // The type may be gone from the registry once a "mode" line re-enters.
        const QString variables = type.variables;
        // May come back into this function through a "mode" assignment, which is why it works on
        // its own copy of the line.
        readVariableLine(variables);
        if (d->m_bomSetByUser)
            d->m_config->setBom(bom);

        d->m_config->configEnd();
        for (ZazodView *view : qAsConst(d->m_views)) {
            view->config()->configEnd();
            view->renderer()->config()->configEnd();
        }
    }

    // Emitted even when the type was kept, so receivers have to expect the same mode again.
    emit modeChanged(this);
    return true;
}

QStringList ZazodDocument::modes() const
{
    QStringList names;
    const QList<ZazodFileType *> &types = ZazodGlobal::self()->modeManager()->list();
    for (ZazodFileType *type : types)
        names.append(type->name);
    return names;
}

QString ZazodDocument::modeSection(int index) const
{
    const QList<ZazodFileType *> &types = ZazodGlobal::self()->modeManager()->list();
    // The index counts as in modes(), which walks the same list; outside it the section is empty.
    if (index < 0 || index >= types.size())
        return QString();
    return types.at(index)->section;
}

QString ZazodDocument::highlightingMode() const
{
    ZazodHighlighting *hl = highlight();
    return hl ? hl->name() : QString();
}

bool ZazodDocument::setHighlightingMode(const QString &name)
{
    // Only an exact name is accepted. For any other one the present highlighting stays and the
    // caller gets false.
    const int index = highlightingIndex(name);
    if (index < 0)
        return false;
    d->m_buffer->setHighlight(index);
    return true;
}

QStringList ZazodDocument::highlightingModes() const
{
    QStringList names;
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    for (int i = 0; i < registry->highlights(); ++i)
        names.append(registry->hlName(i));
    return names;
}

QString ZazodDocument::highlightingModeSection(int index) const
{
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    // The index is the position of the name in highlightingModes().
    if (index < 0 || index >= registry->highlights())
        return QString();
    return registry->hlSection(index);
}

void ZazodDocument::setDontChangeHlOnSave()
{
    // From now on updateFileType() leaves the highlighting alone, also when a save detects another
    // type.
    d->m_hlSetByUser = true;
}

void ZazodDocument::bomSetByUser()
{
    // Makes updateFileType() put the present setting back after a type's variable line has run.
    d->m_bomSetByUser = true;
}

namespace
{
// The attribute number of the run that covers the column, 0 when none.
int attributeAtColumn(const Zazod::TextLine &line, int column)
{
    // Relies on the runs being sorted by offset: the first one that starts behind the column ends
    // the search. A run with offset 4 and length 3 covers the columns 4 to 6.
    for (const Zazod::TextLineData::Attribute &run : line->attributesList()) {
        if (run.offset > column)
            break;
        if (column < run.offset + run.length)
            return run.attributeValue;
    }
    return 0;
}
}

// Gives the default style index for a place in the text, or -1 when there is no such place, no
// view, no highlighting or no matching attribute.
int ZazodDocument::defStyleNum(int line, int column)
{
    if (line < 0 || line >= lines() || column < 0)
        return -1;

    // The styles depend on a view's schema. The active view is preferred, but the first one will
    // do, so the query also works while no view is active.
    ZazodView *view = d->m_activeView ? d->m_activeView : (d->m_views.isEmpty() ? nullptr : d->m_views.first());
    if (!view)
        return -1;

    Zazod::TextLine textLine = zazodTextLine(line);
    ZazodHighlighting *hl = highlight();
    if (!textLine || !hl)
        return -1;

    int attribute = 0;
    if (column < textLine->length()) {
        // Columns inside the line that no run covers give 0 and are looked up like any other
        // attribute number.
        attribute = attributeAtColumn(textLine, column);
    } else if (column == textLine->length()) {
        // The context at the line end decides; an unknown one counts as 0.
        const QVector<short> &stack = textLine->contextStack();
        attribute = hl->attribute(stack.isEmpty() ? 0 : stack.last());
    } else {
        // Beyond the line end there is no text and no context to take a style from.
        return -1;
    }

    // The list belongs to the schema of the view chosen above, so the number is checked against
    // its size before it is used.
    const QList<Penna::Attribute::Ptr> attributes = hl->attributes(view->renderer()->config()->schema());
    if (attribute < 0 || attribute >= attributes.size())
        return -1;
    const Penna::Attribute::Ptr &a = attributes.at(attribute);
    return a ? a->intProperty(ZazodExtendedAttribute::AttributeDefaultStyleIndex) : -1;
}

bool ZazodDocument::isComment(int line, int column)
{
    // A place without a style comes back as -1 and is therefore no comment.
    return defStyleNum(line, column) == 8;
}

// Needs the active view, as its schema supplies the style and its renderer the background. Without
// a view, a highlighting or a style of that number the result is null.
Penna::Attribute::Ptr ZazodDocument::defaultStyle(const DefaultStyle ds) const
{
    ZazodView *view = d->m_activeView;
    if (!view) {
        vWarning() << "ATTENTION: cannot access defaultStyle() without any View (will be fixed eventually)";
        return Penna::Attribute::Ptr();
    }
    ZazodHighlighting *hl = highlight();
    if (!hl)
        return Penna::Attribute::Ptr();
    const QList<Penna::Attribute::Ptr> attributes = hl->attributes(view->renderer()->config()->schema());
    if (int(ds) < 0 || int(ds) >= attributes.size() || !attributes.at(int(ds)))
        return Penna::Attribute::Ptr();
    Penna::Attribute::Ptr style = attributes.at(int(ds));
    if (!style->hasProperty(QTextFormat::BackgroundBrush)) {
        // The style is shared with the highlighting, so the background is added to a copy;
        // changing the original would show up wherever else it is used.
        Penna::Attribute::Ptr copy(new Penna::Attribute(*style));
        copy->setBackground(QBrush(view->renderer()->config()->backgroundColor()));
        return copy;
    }
    return style;
}

QList<Penna::HighlightInterface::AttributeBlock> ZazodDocument::lineAttributes(const unsigned int line)
{
    QList<AttributeBlock> result;
    ZazodView *view = d->m_activeView;
    if (!view) {
        vWarning() << "ATTENTION: cannot access lineAttributes() without any View (will be fixed eventually)";
        return result;
    }
    Zazod::TextLine textLine = zazodTextLine(int(line));
    ZazodHighlighting *hl = highlight();
    if (!textLine || !hl)
        return result;
    for (const Zazod::TextLineData::Attribute &run : textLine->attributesList()) {
        // Empty runs and runs with the attribute number 0 are left out, so the blocks returned
        // need not cover the whole line.
        if (run.length > 0 && run.attributeValue > 0)
            result.append(AttributeBlock(run.offset, run.length, view->renderer()->attribute(run.attributeValue)));
    }
    return result;
}

Penna::Attribute::Ptr ZazodDocument::attributeAt(const Penna::Cursor &position)
{
    // Made before any check, so the caller gets an attribute object and not null, without
    // properties if nothing is found.
    Penna::Attribute::Ptr result(new Penna::Attribute());
    ZazodView *view = d->m_activeView;
    if (!view) {
        vWarning() << "ATTENTION: cannot access attributeAt() without any View (will be fixed eventually)";
        return result;
    }
    Zazod::TextLine textLine = zazodTextLine(position.line());
    ZazodHighlighting *hl = highlight();
    if (!textLine || !hl)
        return result;
    const int attribute = attributeAtColumn(textLine, position.column());
    // The content is copied into the object created above, so a caller that changes the result
    // does not alter the renderer's attribute.
    if (const Penna::Attribute::Ptr a = view->renderer()->attribute(attribute))
        *result = *a;
    return result;
}

QStringList ZazodDocument::embeddedHighlightingModes() const
{
    ZazodHighlighting *hl = highlight();
    return hl ? hl->getEmbeddedHighlightingModes() : QStringList();
}

// With embedded languages the answer can differ from place to place. It is taken from the
// attribute inside the line and from the context at or behind its end, and falls back to the
// document's own highlighting.
QString ZazodDocument::highlightingModeAt(const Penna::Cursor &position)
{
    Zazod::TextLine textLine = zazodTextLine(position.line());
    ZazodHighlighting *hl = highlight();
    if (!textLine || !hl)
        return highlightingMode();

    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    if (position.column() < textLine->length()) {
        const int attribute = attributeAtColumn(textLine, position.column());
        // The number 0 means that no run covers the column, so there is no attribute to trace back
        // to a highlighting.
        if (attribute != 0)
            return registry->nameForIdentifier(hl->hlKeyForAttrib(attribute));
        return highlightingMode();
    }
    const QVector<short> &stack = textLine->contextStack();
    // The last context is the one in force at the line end; 0 or an empty stack means the
    // document's own highlighting.
    if (!stack.isEmpty() && stack.last() != 0)
        return registry->nameForIdentifier(hl->hlKeyForContext(stack.last()));
    return highlightingMode();
}

// ---------------------------------------------------------------- variables

// What one assignment does, decided from its name and value before anything
// is applied.
struct ZazodDocument::VariableAssignment {
    // One entry for each setting, not for each name: "eol" and "end-of-line" share a target, so
    // applyVariables() sees that the later one replaces the earlier.
    enum Target {
        WordWrap,
        BackspaceIndents,
        IndentPastedText,
        ReplaceTabs,
        RemoveSpaces,
        Overwrite,
        KeepExtraSpaces,
        TabIndents,
        ShowTabs,
        ShowSpaces,
        SmartHome,
        NewLineAtEof,
        TabWidth,
        IndentationWidth,
        IndentationMode,
        WordWrapColumn,
        EndOfLine,
        ByteOrderMark,
        Highlighting,
        Mode,
        Encoding,
        Dictionary,
        SpellChecking,
        // One view or renderer setting, named by the variable.
        ViewVariable,
        // Not applied but kept with the document and announced.
        Stored,
        // Not a target but the size of the table in applyVariables(), so it has to stay last.
        TargetCount
    };
    Target target;
    // Kept as written, because a target can stand for several names: view and stored variables are
    // told apart by it, and so are the old names that get a warning.
    QString name;
    QString value;
    // The checked value: a number or mode, or a boolean.
    int number;
    // Which of the two fields counts depends on the target; the other one has no meaning for it.
    bool state;
};

// Collects from the candidate lines first and applies once at the end, so a setting repeated on
// several lines changes once, to the value nearest the end of the document.
void ZazodDocument::readVariables(bool onlyViewAndRenderer)
{
    // The first ten lines and the last ten, each once.
    QStringList candidates;
    const int count = lines();
    const int topEnd = qMin(10, count);
    for (int i = 0; i < topEnd; ++i)
        candidates.append(line(i));
    if (count > 10) {
        for (int i = qMax(10, count - 10); i < count; ++i)
            candidates.append(line(i));
    }

    VariableAssignments assignments;
    for (const QString &candidate : qAsConst(candidates))
        collectVariableLine(candidate, onlyViewAndRenderer, assignments);
    // Without a variable line there is nothing to apply and nobody to tell.
    if (assignments.isEmpty())
        return;

    // The document's configuration is bracketed only if document settings can occur; the views'
    // ones are bracketed in both cases.
    if (!onlyViewAndRenderer)
        d->m_config->configStart();
    for (ZazodView *view : qAsConst(d->m_views)) {
        view->config()->configStart();
        view->renderer()->config()->configStart();
    }

    // The views' and the document's changes all fall between configStart() and configEnd(), so
    // they take effect together.
    applyVariables(assignments);

    if (!onlyViewAndRenderer)
        d->m_config->configEnd();
    for (ZazodView *view : qAsConst(d->m_views)) {
        view->config()->configEnd();
        view->renderer()->config()->configEnd();
    }
}

void ZazodDocument::readDirConfig()
{
    // The number of parent folders to search besides the document's own: 0 looks in that folder
    // alone, 2 in two more above it, and -1 turns the search off.
    int depth = d->m_config->searchDirConfigDepth();
    if (!url().isLocalFile() || depth <= -1)
        return;

    QString currentDir = QFileInfo(localFilePath()).absolutePath();
    while (depth > -1) {
        QByteArray content;
        if (readDirConfigFile(currentDir + QLatin1String("/.orvikconfig"), content)) {
            QTextStream stream(content);
            // The file is read in the locale's encoding, independent of the one set for the
            // document.
            stream.setCodec(QTextCodec::codecForLocale());
            VariableAssignments assignments;
            // Only the first 32 lines are looked at, each treated like a variable line in a
            // document.
            for (int lines = 0; lines < 32 && !stream.atEnd(); ++lines)
                collectVariableLine(stream.readLine(), false, assignments);
            applyVariables(assignments);
            // The nearest file wins: the ones further up are not read, even if this one sets
            // nothing.
            break;
        }

        const QString parent = QFileInfo(currentDir).dir().absolutePath();
        // At the root the parent is the folder itself, so the search ends there, however much
        // depth is left.
        if (parent == currentDir || QDir(currentDir).isRoot())
            break;
        currentDir = parent;
        --depth;
    }
}

// For a single line that does not come from the text: the one of a file type, or the one
// setVariable() puts together.
void ZazodDocument::readVariableLine(QString t, bool onlyViewAndRenderer)
{
    VariableAssignments assignments;
    collectVariableLine(t, onlyViewAndRenderer, assignments);
    applyVariables(assignments);
}

// Turns one line into assignments and appends them without changing a setting. Names and values
// are checked here, so applyVariables() can rely on numbers and modes being in range.
void ZazodDocument::collectVariableLine(const QString &t, bool onlyViewAndRenderer,
                                        VariableAssignments &assignments)
{
    using Assignment = VariableAssignment;
    // All three forms contain this word, so a plain search spares most lines the regular
    // expressions.
    if (!t.contains(QLatin1String("zazod")))
        return;

    QString s;
    // The plain form goes first. The guarded ones have a hyphen behind the word where this one
    // needs a colon, so they fail here and are tried next.
    QRegularExpressionMatch match = kvLine.match(t);
    if (match.hasMatch()) {
        s = match.captured(1);
        vDebug(ZazodDebugArea::Storage) << "normal variable line zazod: matched: " << s;
    } else if ((match = kvLineWildcard.match(t)).hasMatch()) {
        const QStringList wildcards = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Only the last part of the URL is compared, so the patterns are for file names and not
        // for folders. One pattern that fits is enough.
        const QString nameOfFile = url().fileName();
        bool found = false;
        for (const QString &pattern : wildcards) {
            if (wildcardMatch(nameOfFile, pattern)) {
                found = true;
                break;
            }
        }
        if (!found)
            return;
        s = match.captured(2);
        vDebug(ZazodDebugArea::Storage) << "guarded variable line zazod-wildcard: matched: " << s;
    } else if ((match = kvLineMime.match(t)).hasMatch()) {
        const QStringList types = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // The names are compared exactly, without wildcards or parent types, and the type is
        // worked out only for lines that reach this guard.
        if (!types.contains(mimeType()))
            return;
        s = match.captured(2);
        vDebug(ZazodDebugArea::Storage) << "guarded variable line zazod-mimetype: matched: " << s;
    } else {
        return;
    }

    const QStringList &vvl = viewVariableNames();
    bool replaceTabsSet = false;
    // -1 as long as the line has no valid "space-indent", otherwise 0 or 1.
    int spaceIndent = -1;

    // The text's encoding is checked by the first match only: checking it
    // for every assignment would cost its length each time.
    int p = 0;
    QRegularExpression::MatchOptions check = QRegularExpression::NoMatchOption;
    while (true) {
        const QRegularExpressionMatch assignment =
            kvVar.match(s, p, QRegularExpression::NormalMatch, check);
        if (!assignment.hasMatch())
            break;
        // The match ends before the semicolon, which the next search passes over. As a match has
        // at least three characters, p grows each time and the loop ends.
        p = assignment.capturedEnd(0);
        check = QRegularExpression::DontCheckSubjectStringMatchOption;
        const QString var = assignment.captured(1);
        const QString val = assignment.captured(2).trimmed();
        bool state = false;
        int n = 0;

        // In this mode the document's settings and the stored variables are left out, and only
        // view variables that would change something are collected.
        if (onlyViewAndRenderer) {
            if (vvl.contains(var) && viewVariableApplies(var, val))
                assignments.append({Assignment::ViewVariable, var, val, 0, false});
            continue;
        }

        // A listed name whose value fails its check falls through to the
        // stored variables, except where an invalid value changes nothing.
        Assignment::Target target = Assignment::Stored;
        // Name and value are tested together. "word-wrap maybe" fits no branch and becomes a
        // stored variable, and so does "tab-width 0", which is below the range.
        if (var == QLatin1String("word-wrap") && checkBoolValue(val, &state)) {
            target = Assignment::WordWrap;
        } else if (var == QLatin1String("backspace-indents") && checkBoolValue(val, &state)) {
            target = Assignment::BackspaceIndents;
        } else if (var == QLatin1String("indent-pasted-text") && checkBoolValue(val, &state)) {
            target = Assignment::IndentPastedText;
        } else if (var == QLatin1String("replace-tabs") && checkBoolValue(val, &state)) {
            target = Assignment::ReplaceTabs;
            replaceTabsSet = true;
        } else if (var == QLatin1String("remove-trailing-space") && checkBoolValue(val, &state)) {
            target = Assignment::RemoveSpaces;
            // The old name maps to the number that "remove-trailing-spaces modified" gives, the
            // next one to that of "all".
            n = state ? 1 : 0;
        } else if (var == QLatin1String("replace-trailing-space-save") && checkBoolValue(val, &state)) {
            target = Assignment::RemoveSpaces;
            n = state ? 2 : 0;
        } else if (var == QLatin1String("overwrite-mode") && checkBoolValue(val, &state)) {
            target = Assignment::Overwrite;
        } else if (var == QLatin1String("keep-extra-spaces") && checkBoolValue(val, &state)) {
            target = Assignment::KeepExtraSpaces;
        } else if (var == QLatin1String("tab-indents") && checkBoolValue(val, &state)) {
            target = Assignment::TabIndents;
        } else if (var == QLatin1String("show-tabs") && checkBoolValue(val, &state)) {
            target = Assignment::ShowTabs;
        } else if (var == QLatin1String("show-trailing-spaces") && checkBoolValue(val, &state)) {
            target = Assignment::ShowSpaces;
        } else if (var == QLatin1String("space-indent") && checkBoolValue(val, &state)) {
            // Put off until the line is read, since a "replace-tabs" anywhere in it, before or
            // after, takes precedence.
            spaceIndent = state;
            continue;
        } else if (var == QLatin1String("smart-home") && checkBoolValue(val, &state)) {
            target = Assignment::SmartHome;
        } else if (var == QLatin1String("newline-at-eof") && checkBoolValue(val, &state)) {
            target = Assignment::NewLineAtEof;
        } else if (var == QLatin1String("tab-width") && checkIntValue(val, &n) && n >= 1
                   && n <= ZazodDocumentConfig::MaxTabWidth) {
            target = Assignment::TabWidth;
        } else if (var == QLatin1String("indent-width") && checkIntValue(val, &n) && n >= 1
                   && n <= ZazodDocumentConfig::MaxIndentationWidth) {
            target = Assignment::IndentationWidth;
        } else if (var == QLatin1String("indent-mode")) {
            target = Assignment::IndentationMode;
        } else if (var == QLatin1String("word-wrap-column") && checkIntValue(val, &n) && n >= 1
                   && n <= ZazodDocumentConfig::MaxWordWrapColumn) {
            target = Assignment::WordWrapColumn;
        } else if (var == QLatin1String("eol") || var == QLatin1String("end-of-line")) {
            const QString lower = val.toLower();
            const QStringList names{QStringLiteral("unix"), QStringLiteral("dos"), QStringLiteral("mac")};
            // The position in the list is the number handed to the configuration: 0 for "unix", 1
            // for "dos", 2 for "mac". Other values are dropped and not stored.
            n = names.indexOf(lower);
            if (n == -1)
                continue;
            target = Assignment::EndOfLine;
        } else if (var == QLatin1String("bom") || var == QLatin1String("byte-order-marker")) {
            if (!checkBoolValue(val, &state))
                continue;
            target = Assignment::ByteOrderMark;
        } else if (var == QLatin1String("remove-trailing-spaces")) {
            const QString lower = val.toLower();
            // Each level has several spellings. A value that is none of them, such as "none",
            // turns the removal off.
            if (lower == QLatin1String("1") || lower == QLatin1String("modified") || lower == QLatin1String("mod")
                || lower == QLatin1String("+")) {
                n = 1;
            } else if (lower == QLatin1String("2") || lower == QLatin1String("all") || lower == QLatin1String("*")) {
                n = 2;
            } else {
                n = 0;
            }
            target = Assignment::RemoveSpaces;
        } else if (var == QLatin1String("syntax") || var == QLatin1String("hl")) {
            // A name the registry does not know changes nothing.
            if (highlightingIndex(val) < 0)
                continue;
            target = Assignment::Highlighting;
        } else if (var == QLatin1String("mode")) {
            // A value of blanks alone is trimmed to nothing and names no file type.
            if (val.isEmpty())
                continue;
            target = Assignment::Mode;
        } else if (var == QLatin1String("encoding")) {
            if (!knownEncoding(val))
                continue;
            target = Assignment::Encoding;
        } else if (var == QLatin1String("default-dictionary")) {
            target = Assignment::Dictionary;
        } else if (var == QLatin1String("automatic-spell-checking") && checkBoolValue(val, &state)) {
            target = Assignment::SpellChecking;
        } else if (vvl.contains(var)) {
            // Whatever its value; one that would change nothing is dropped.
            if (!viewVariableApplies(var, val))
                continue;
            target = Assignment::ViewVariable;
        }
        // For a stored variable the number and the boolean may hold leftovers of a failed check;
        // only its name and value are used.
        assignments.append({target, var, val, n, state});
    }

    // "replace-tabs" wins over "space-indent" within a line.
    if (spaceIndent >= 0 && !replaceTabsSet)
        assignments.append({Assignment::ReplaceTabs, QStringLiteral("space-indent"), QString(), 0, spaceIndent == 1});
}

// Applies the collected assignments in two passes: from the end to find the last one for each
// setting, then from the start to carry those out. "tab-width 2; mode C; tab-width 4" skips the
// first, switches the type, and then sets 4 over whatever the type brought.
void ZazodDocument::applyVariables(const VariableAssignments &assignments)
{
    using Assignment = VariableAssignment;

    // Of the assignments to one setting only the last takes effect: the
    // earlier ones are passed over, so that each setting, file type or
    // highlighting changes once however often a line repeats it. They keep
    // their order, as "mode" applies the file type's own line, which later
    // assignments override.
    QVarLengthArray<bool, 256> skip(assignments.size());
    std::fill(skip.begin(), skip.end(), false);
    bool seen[Assignment::TargetCount] = {};
    QSet<QString> seenViewVariables;
    // Going backwards, the first assignment met for a setting is the one that counts.
    for (int i = assignments.size() - 1; i >= 0; --i) {
        const Assignment &a = assignments.at(i);
        // Stored variables are not thinned out: each one is inserted and announced, also when its
        // name is repeated.
        if (a.target == Assignment::Stored)
            continue;
        // All view variables share one target, so they are told apart by name.
        if (a.target == Assignment::ViewVariable) {
            if (seenViewVariables.contains(a.name))
                skip[i] = true;
            else
                seenViewVariables.insert(a.name);
            continue;
        }
        // The first entry seen finds false here and is kept; each earlier one for the same target
        // finds true.
        skip[i] = seen[a.target];
        seen[a.target] = true;
    }

    ZazodDocumentConfig *config = d->m_config;
    for (int i = 0; i < assignments.size(); ++i) {
        if (skip.at(i))
            continue;
        const Assignment &a = assignments.at(i);
        const bool state = a.state;
        switch (a.target) {
        case Assignment::WordWrap:
            config->setWordWrap(state);
            break;
        case Assignment::BackspaceIndents:
            config->setBackspaceIndents(state);
            break;
        case Assignment::IndentPastedText:
            config->setIndentPastedText(state);
            break;
        case Assignment::ReplaceTabs:
            config->setReplaceTabsDyn(state);
            break;
        case Assignment::RemoveSpaces:
            // The warning depends on the name used, since all spellings share the target. An old
            // spelling that was overridden is skipped and gives no warning.
            if (a.name == QLatin1String("remove-trailing-space")) {
                vWarning(ZazodDebugArea::Storage) << i18n("Using deprecated modeline 'remove-trailing-space'. "
                                                          "Please replace with 'remove-trailing-spaces modified;', "
                                                          "see %1#variable-remove-trailing-spaces",
                                                          QLatin1String(s_variablesHelpUrl));
            } else if (a.name == QLatin1String("replace-trailing-space-save")) {
                vWarning(ZazodDebugArea::Storage) << i18n("Using deprecated modeline 'replace-trailing-space-save'. "
                                                          "Please replace with 'remove-trailing-spaces all;', see "
                                                          "%1#variable-remove-trailing-spaces",
                                                          QLatin1String(s_variablesHelpUrl));
            }
            config->setRemoveSpaces(a.number);
            break;
        case Assignment::Overwrite:
            config->setOvr(state);
            break;
        case Assignment::KeepExtraSpaces:
            config->setKeepExtraSpaces(state);
            break;
        case Assignment::TabIndents:
            config->setTabIndents(state);
            break;
        case Assignment::ShowTabs:
            config->setShowTabs(state);
            break;
        case Assignment::ShowSpaces:
            config->setShowSpaces(state);
            break;
        case Assignment::SmartHome:
            config->setSmartHome(state);
            break;
        case Assignment::NewLineAtEof:
            config->setNewLineAtEof(state);
            break;
        case Assignment::TabWidth:
            config->setTabWidth(a.number);
            break;
        case Assignment::IndentationWidth:
            config->setIndentationWidth(a.number);
            break;
        case Assignment::IndentationMode:
            config->setIndentationMode(a.value);
            break;
        case Assignment::WordWrapColumn:
            config->setWordWrapAt(a.number);
            break;
        case Assignment::EndOfLine:
            config->setEol(a.number);
            break;
        case Assignment::ByteOrderMark:
            config->setBom(state);
            break;
        case Assignment::Highlighting:
            setHighlightingMode(a.value);
            break;
        case Assignment::Mode:
            // Comes back here through updateFileType() and readVariableLine() for the type's own
            // line. The tables above are local, so the inner run does not disturb this one.
            setMode(a.value);
            break;
        case Assignment::Encoding:
            setEncoding(a.value);
            break;
        case Assignment::Dictionary:
            setDefaultDictionary(a.value);
            break;
        case Assignment::SpellChecking:
            onTheFlySpellCheckingEnabled(state);
            break;
        case Assignment::ViewVariable:
            setViewVariable(a.name, a.value);
            break;
        case Assignment::Stored:
            // Inserted before the signal, so a receiver that calls variable() already gets the new
            // value.
            d->variables.m_storedVariables.insert(a.name, a.value);
            emit variableChanged(this, a.name, a.value);
            break;
        case Assignment::TargetCount:
            break;
        }
    }
}

void ZazodDocument::setViewVariable(QString var, QString val)
{
    // Checks the range once for all views, so a value that is out of range reaches none of them.
    if (!viewVariableApplies(var, val))
        return;
    bool state = false;
    int n = 0;
    QColor c;
    // The setting goes to the views that exist now; without a view nothing is changed or
    // remembered.
    for (ZazodView *view : qAsConst(d->m_views)) {
        ZazodViewConfig *config = view->config();
        ZazodRendererConfig *renderer = view->renderer()->config();
        // The check is repeated here for its result: it fills state, n or c with the converted
        // value.
        if (var == QLatin1String("dynamic-word-wrap") && checkBoolValue(val, &state)) {
            config->setDynWordWrap(state);
        } else if (var == QLatin1String("line-numbers") && checkBoolValue(val, &state)) {
            config->setLineNumbers(state);
        } else if (var == QLatin1String("icon-border") && checkBoolValue(val, &state)) {
            config->setIconBar(state);
        } else if (var == QLatin1String("folding-markers") && checkBoolValue(val, &state)) {
            config->setFoldingBar(state);
        } else if (var == QLatin1String("auto-center-lines") && checkIntValue(val, &n)) {
            config->setAutoCenterLines(n);
        } else if (var == QLatin1String("icon-bar-color") && checkColorValue(val, c)) {
            renderer->setIconBarColor(c);
        } else if (var == QLatin1String("background-color") && checkColorValue(val, c)) {
            renderer->setBackgroundColor(c);
        } else if (var == QLatin1String("selection-color") && checkColorValue(val, c)) {
            renderer->setSelectionColor(c);
        } else if (var == QLatin1String("current-line-color") && checkColorValue(val, c)) {
            renderer->setHighlightedLineColor(c);
        } else if (var == QLatin1String("bracket-highlight-color") && checkColorValue(val, c)) {
            renderer->setHighlightedBracketColor(c);
        } else if (var == QLatin1String("word-wrap-marker-color") && checkColorValue(val, c)) {
            renderer->setWordWrapMarkerColor(c);
        } else if (var == QLatin1String("font")) {
            // Starts from the font in use, so the family changes and the point size stays.
            // "font-size" does the reverse, and the two can be given in either order.
            QFont font = renderer->font();
            font.setFamily(val);
            // The pitch flag is taken from the new family, as the one left from the old font might
            // not fit it.
            font.setFixedPitch(QFont(val).fixedPitch());
            renderer->setFont(font);
        } else if (var == QLatin1String("font-size") && checkIntValue(val, &n)) {
            QFont font = renderer->font();
            font.setPointSize(n);
            renderer->setFont(font);
        } else if (var == QLatin1String("scheme")) {
            renderer->setSchema(val);
        }
    }
}

// Tells whether the text is a boolean at all; its value goes to result, which stays untouched when
// the answer is false.
bool ZazodDocument::checkBoolValue(QString val, bool *result)
{
    // Blanks around the word and its case do not matter: " ON " counts as true.
    val = val.trimmed().toLower();
    static const QStringList trueValues{QStringLiteral("1"), QStringLiteral("on"), QStringLiteral("true")};
    if (trueValues.contains(val)) {
        *result = true;
        return true;
    }
    static const QStringList falseValues{QStringLiteral("0"), QStringLiteral("off"), QStringLiteral("false")};
    if (falseValues.contains(val)) {
        *result = false;
        return true;
    }
    return false;
}

bool ZazodDocument::checkIntValue(QString val, int *result)
{
    // The whole text has to be a decimal number, so "12px" fails. The result is then 0, so it may
    // be used only after a true.
    bool ret = false;
    *result = val.toInt(&ret, 10);
    return ret;
}

bool ZazodDocument::checkColorValue(QString val, QColor &c)
{
    // Takes color names as well as forms like "#ff0000". The color is overwritten even if the text
    // is invalid, so it counts only after a true.
    c.setNamedColor(val);
    return c.isValid();
}

QString ZazodDocument::variable(const QString &name) const
{
    // Knows only variables that were kept and not applied: a valid "tab-width" goes to the
    // configuration and is not found here. An unknown name gives an empty string.
    return d->variables.m_storedVariables.value(name);
}

QString ZazodDocument::setVariable(const QString &name, const QString &value)
{
    // Uses the same path as a line in the document. "tab-width" with "4" becomes "zazod: tab-width
    // 4" and changes the setting, while an unlisted name is stored, and only then does the return
    // value show the new value.
    readVariableLine(QStringLiteral("zazod: ") + name + QLatin1Char(' ') + value);
    return d->variables.m_storedVariables.value(name);
}

// ---------------------------------------------------------------- data recovery

bool ZazodDocument::isDataRecoveryAvailable() const
{
    // The swap file may be missing, so the pointer is tested first; recoverData() and
    // discardDataRecovery() rely on this before they use it.
    return d->m_swapfile && d->m_swapfile->shouldRecover();
}

void ZazodDocument::recoverData()
{
    if (isDataRecoveryAvailable())
        d->m_swapfile->recover();
}

void ZazodDocument::discardDataRecovery()
{
    if (isDataRecoveryAvailable())
        d->m_swapfile->discard();
}
