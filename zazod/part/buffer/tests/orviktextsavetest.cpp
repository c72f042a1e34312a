// Saving a text buffer: the bytes written for each codec, byte-order mark
// and line-end mode, compressed output, what a save changes on success, and
// that a failing save changes nothing and keeps the old file.

#include "orviktextbuffer.h"
#include "textbufferfixture.h"

#include "vexatest.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
// Runs a tool and hands back its standard output. A non-zero exit code gives a null array and a
// warning, so a tool that fails shows up as a mismatch in the comparison that uses the result.
QByteArray run(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QByteArray output;
    const int code = VexaTest::runProgram(program, arguments, input, &output);
    if (code != 0)
        qWarning("%s failed with %d", qPrintable(program), code);
    return code == 0 ? output : QByteArray();
}

// The bytes printf makes of a format (its escapes \n, \r, \xHH).
QByteArray printfBytes(const QString &format)
{
    // The format is the sole argument, so a % in it would be taken for a conversion without a
    // value. The rows of bytes_data() contain none.
    return run(QStringLiteral("printf"), {format});
}

// Turns the UTF-8 reference text into the target encoding with a tool that shares no code with the
// buffer. The rows name the byte order (UTF-16LE, not UTF-16), for which iconv writes no mark of
// its own; the mark comes from a separate column.
QByteArray iconvBytes(const QByteArray &utf8, const QString &encoding)
{
    if (encoding == QLatin1String("UTF-8"))
        return utf8;
    return run(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), encoding},
               utf8);
}

QString hex(const QByteArray &bytes)
{
    // Cut to 64 bytes so that a failed comparison prints a readable message.
    return QString::fromLatin1(bytes.left(64).toHex(' '));
}

// A buffer as the document leaves it before saving.
void prepare(Zazod::TextBuffer &buffer, const QStringList &lines, const char *codec, bool bom, int eol,
             bool newLineAtEof)
{
    TextBufferFixture::fill(buffer, lines);
    // codecForName() returns null for a name Qt does not know, so a new row must use a codec that
    // this Qt build provides.
    buffer.setTextCodec(QTextCodec::codecForName(codec));
    buffer.setGenerateByteOrderMark(bom);
    buffer.setEndOfLineMode(eol);
    buffer.setNewLineAtEof(newLineAtEof);
}

// Lists hidden files as well, so that a leftover temporary file with a leading dot is noticed.
// Sorting by name lets callers compare with a literal list. FIFOs and devices are not included,
// which is why specialTargets() makes its own listing.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Where collect() puts its messages. A message handler is a plain function and cannot capture,
// hence the global. It points to a local list of diagnostics() and must be null again before that
// list goes out of scope.
QStringList *s_messages = nullptr;
void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category is compared by content, since it arrives as a C string. Everything else is
    // dropped while this handler is installed; nothing is passed on to the previous handler.
    if (s_messages && context.category && QByteArray(context.category) == "vexa.area.13020")
        s_messages->append(message);
}

// What the child reports about a failed save.
enum ChildResult {
    // The one result that failure() accepts for a save that must fail.
    Unchanged = 0,
    // save() returned true, but the signal count or the last saved revision was wrong. A save that
    // is right in both respects reports Saved instead.
    SaveSucceeded = 1,
    FlagsChanged = 2,
    RevisionChanged = 3,
    SignalSent = 4,
    Saved = 5,
    // The process could not be put into the wanted situation, so the row is skipped rather than
    // failed.
    CannotRestrict = 77
};
}

// Qt Test calls init() before each data row, then the slot itself, which fetches the columns that
// its _data() slot has declared. The names passed to QFETCH must match the column names, and the
// types must match too.
class ZazodTextSaveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void bytes_data();
    void bytes();
    void successMarksLinesAndRevision();
    void roundTrip_data();
    void roundTrip();
    void compressed_data();
    void compressed();
    void failure_data();
    void failure();
    void specialTargets_data();
    void specialTargets();
    void diagnostics();

private:
    // Replaced by init(), so each row starts in an empty folder and may use fixed file names.
    // Destroying the old object removes its folder, which needs the folders inside it to be
    // writable again.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ZazodTextSaveTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The expected text spells out its line ends in the format column, so the reference does not
// depend on how the buffer maps an end-of-line mode to characters. By these rows 0 is LF, 1 is CR
// LF, 2 is CR, and other values fall back to LF.
void ZazodTextSaveTest::bytes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<int>("eol");
    QTest::addColumn<bool>("newLineAtEof");
    QTest::addColumn<QString>("mark"); // printf format of the mark bytes
    QTest::addColumn<QString>("format"); // printf format of the UTF-8 text
    QTest::addColumn<QString>("encoding"); // iconv's name for the reference

    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    const QStringList umlauts{QStringLiteral("\u00e4\u00f6\u00fc"), QStringLiteral("\u20ac 1")};

    QTest::newRow("LF between lines only") << ab << QByteArray("UTF-8") << false << 0 << false << QString()
                                           << QStringLiteral("a\\nb") << QStringLiteral("UTF-8");
    QTest::newRow("CR LF") << ab << QByteArray("UTF-8") << false << 1 << false << QString()
                           << QStringLiteral("a\\r\\nb") << QStringLiteral("UTF-8");
    QTest::newRow("CR") << QStringList{"x", "y", "z"} << QByteArray("UTF-8") << false << 2 << false << QString()
                        << QStringLiteral("x\\ry\\rz") << QStringLiteral("UTF-8");
    QTest::newRow("unknown mode writes LF") << ab << QByteArray("UTF-8") << false << 7 << false << QString()
                                            << QStringLiteral("a\\nb") << QStringLiteral("UTF-8");
    QTest::newRow("mode -1 writes LF") << ab << QByteArray("UTF-8") << false << -1 << false << QString()
                                       << QStringLiteral("a\\nb") << QStringLiteral("UTF-8");
    QTest::newRow("newline at end after a non-empty line")
        << ab << QByteArray("UTF-8") << false << 1 << true << QString() << QStringLiteral("a\\r\\nb\\r\\n")
        << QStringLiteral("UTF-8");
    // An empty last line already means that the text ends with a line end, so nothing is added:
    // the lines "a" and "" give 61 0d 0a, not 61 0d 0a 0d 0a.
    QTest::newRow("newline at end after an empty last line")
        << QStringList{"a", ""} << QByteArray("UTF-8") << false << 1 << true << QString() << QStringLiteral("a\\r\\n")
        << QStringLiteral("UTF-8");
    // The line end between "a" and the empty last line is still written with the option off, as it
    // separates two lines.
    QTest::newRow("empty last line without newline at end")
        << QStringList{"a", ""} << QByteArray("UTF-8") << false << 0 << false << QString() << QStringLiteral("a\\n")
        << QStringLiteral("UTF-8");
    // A buffer with a single empty line is saved as zero bytes, even with the newline at the end
    // turned on.
    QTest::newRow("one empty line") << QStringList{""} << QByteArray("UTF-8") << false << 0 << true << QString()
                                    << QString() << QStringLiteral("UTF-8");
    QTest::newRow("UTF-8 with mark") << umlauts << QByteArray("UTF-8") << true << 0 << false
                                     << QStringLiteral("\\xef\\xbb\\xbf")
                                     << QStringLiteral("\u00e4\u00f6\u00fc\\n\u20ac 1") << QStringLiteral("UTF-8");
    // The line end has to pass through the codec like the text. After the mark the bytes are e4 00
    // f6 00 fc 00, then 0d 00 0a 00 for CR LF, then ac 20 for the euro sign. A raw 0d 0a would
    // shift everything behind it.
    QTest::newRow("UTF-16LE with mark") << umlauts << QByteArray("UTF-16LE") << true << 1 << false
                                        << QStringLiteral("\\xff\\xfe")
                                        << QStringLiteral("\u00e4\u00f6\u00fc\\r\\n\u20ac 1")
                                        << QStringLiteral("UTF-16LE");
    QTest::newRow("UTF-16BE with mark") << umlauts << QByteArray("UTF-16BE") << true << 0 << true
                                        << QStringLiteral("\\xfe\\xff")
                                        << QStringLiteral("\u00e4\u00f6\u00fc\\n\u20ac 1\\n")
                                        << QStringLiteral("UTF-16BE");
    // The flag decides about the mark, not the codec: here the file begins directly with 00 e4.
    QTest::newRow("UTF-16BE, mark turned off")
        << umlauts << QByteArray("UTF-16BE") << false << 0 << false << QString()
        << QStringLiteral("\u00e4\u00f6\u00fc\\n\u20ac 1") << QStringLiteral("UTF-16BE");
    // U+1F600 is held as two UTF-16 units in a QString but must become one UTF-32 unit, 00 01 f6
    // 00. Encoding the two halves separately would give eight bytes instead of four.
    QTest::newRow("UTF-32BE with mark, outside the basic plane")
        << QStringList{QStringLiteral("a\U0001F600b"), QStringLiteral("\u4e2d")} << QByteArray("UTF-32BE") << true << 0
        << false << QStringLiteral("\\x00\\x00\\xfe\\xff") << QStringLiteral("a\U0001F600b\\n\u4e2d")
        << QStringLiteral("UTF-32BE");
    // Twelve bytes in all: 00 f6 01 00 for the character, then four bytes each for CR and LF from
    // the newline at the end.
    QTest::newRow("UTF-32LE without mark")
        << QStringList{QStringLiteral("\U0001F600")} << QByteArray("UTF-32LE") << false << 1 << true << QString()
        << QStringLiteral("\U0001F600\\r\\n") << QStringLiteral("UTF-32LE");
    // The euro sign has a single-byte code in this character set, a4, so the second line is a4 20
    // 31.
    QTest::newRow("Latin-9") << umlauts << QByteArray("ISO-8859-15") << false << 2 << false << QString()
                             << QStringLiteral("\u00e4\u00f6\u00fc\\r\u20ac 1") << QStringLiteral("ISO-8859-15");
    QTest::newRow("KOI8-R") << QStringList{QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")}
                            << QByteArray("KOI8-R") << false << 0 << true << QString()
                            << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442\\n") << QStringLiteral("KOI8-R");
}

void ZazodTextSaveTest::bytes()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, codec);
    QFETCH(bool, bom);
    QFETCH(int, eol);
    QFETCH(bool, newLineAtEof);
    QFETCH(QString, mark);
    QFETCH(QString, format);
    QFETCH(QString, encoding);

    // The reference is the mark followed by the converted text. The mark is not sent through
    // iconv, because its column already holds the final bytes. An empty column contributes no
    // bytes and starts no tool.
    const QByteArray reference = (mark.isEmpty() ? QByteArray("") : printfBytes(mark))
                                 + (format.isEmpty() ? QByteArray("") : iconvBytes(printfBytes(format), encoding));
    const QString referenceFile = m_dir->filePath(QStringLiteral("reference"));
    QVERIFY(VexaTest::writeFile(referenceFile, reference));

    Zazod::TextBuffer buffer(nullptr);
    prepare(buffer, lines, codec.constData(), bom, eol, newLineAtEof);
    const QString file = m_dir->filePath(QStringLiteral("saved.txt"));
    QVERIFY(buffer.save(file));

    const QByteArray written = VexaTest::readFile(file);
    // cmp exits with 0 only when both files agree in content and length, which is why the
    // reference was written to disk as well.
    QVERIFY2(VexaTest::runProgram(QStringLiteral("cmp"), {file, referenceFile}) == 0,
             qPrintable(QStringLiteral("written %1\nexpected %2").arg(hex(written), hex(reference))));
    // Besides the reference only the saved file may exist, so a temporary file left by the save
    // fails the row.
    QCOMPARE(filesIn(m_dir->path()), (QStringList{"reference", "saved.txt"}));
}

void ZazodTextSaveTest::successMarksLinesAndRevision()
{
    Zazod::TextBuffer buffer(nullptr);
    prepare(buffer, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}, "UTF-8", false, 0, false);
    buffer.insertText(Penna::Cursor(1, 3), QStringLiteral("!"));
    QVERIFY(buffer.line(1)->markedAsModified());
    QVERIFY(!buffer.line(0)->markedAsModified());
    // Makes sure the two revisions differ beforehand; otherwise their equality after the save
    // would prove nothing.
    QVERIFY2(buffer.history().lastSavedRevision() != buffer.revision(),
             qPrintable(QStringLiteral("last saved revision and revision are both %1").arg(buffer.revision())));

    // Created after the edit and just before the save, so the count covers this save only. The
    // signal's first argument is the path that was saved.
    QSignalSpy saved(&buffer, &Zazod::TextBuffer::saved);
    const QString file = m_dir->filePath(QStringLiteral("out.txt"));
    QVERIFY(buffer.save(file));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), file);
    QCOMPARE(buffer.history().lastSavedRevision(), buffer.revision());
    QVERIFY(!buffer.line(1)->markedAsModified());
    QVERIFY(buffer.line(1)->markedAsSavedOnDisk());
    QVERIFY2(!buffer.line(0)->markedAsSavedOnDisk(), "an untouched line stays unflagged");
    // Saving never changes the text.
    QCOMPARE(buffer.text(), QStringLiteral("one\ntwo!\nthree"));
    QCOMPARE(VexaTest::readFile(file), QByteArray("one\ntwo!\nthree"));
}

void ZazodTextSaveTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("eol");
    QTest::newRow("UTF-8, CR LF") << QByteArray("UTF-8") << 1;
    QTest::newRow("UTF-16, CR") << QByteArray("UTF-16") << 2;
    QTest::newRow("UTF-32BE, LF") << QByteArray("UTF-32BE") << 0;
}

// Saves a buffer with a mark and loads the file into a second buffer, which must find out the
// codec and the line ends by itself.
void ZazodTextSaveTest::roundTrip()
{
    QFETCH(QByteArray, codec);
    QFETCH(int, eol);

    QStringList lines;
    // Each line mixes characters of one, two, three and four UTF-8 bytes, and its tail grows from
    // 0 to 49 letters, so characters fall at many different offsets in the file. Where i is a
    // multiple of 50 the line ends in a space, which has to survive too.
    for (int i = 0; i < 3000; ++i)
        lines.append(QStringLiteral("%1 \u00e9\u4e2d\U0001F600 %2").arg(i).arg(QString(i % 50, QLatin1Char('x'))));
    Zazod::TextBuffer buffer(nullptr, 16);
    prepare(buffer, lines, codec.constData(), true, eol, false);
    const QString file = m_dir->filePath(QStringLiteral("round.txt"));
    QVERIFY(buffer.save(file));

    Zazod::TextBuffer loaded(nullptr);
    // Deliberately the wrong codec for the UTF-16 and UTF-32 rows: the lines can only match if the
    // load goes by the mark in the file.
    loaded.setTextCodec(QTextCodec::codecForName("UTF-8"));
    // A value that no row uses, so the later check passes only if the load has set the mode from
    // the file.
    loaded.setEndOfLineMode(-5);
    bool errors = false;
    bool tooLong = false;
    QVERIFY(loaded.load(file, errors, tooLong, false));
    QVERIFY(!errors);
    QCOMPARE(TextBufferFixture::linesOf(loaded), lines);
    QCOMPARE(loaded.endOfLineMode(), eol);
    QVERIFY(loaded.generateByteOrderMark());
    // The digest of the load is that of the bytes on disk.
    QCOMPARE(loaded.digest().toHex(), run(QStringLiteral("md5sum"), {file}).left(32));
}

void ZazodTextSaveTest::compressed_data()
{
    QTest::addColumn<QString>("compressor");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("gzip") << QStringLiteral("gzip") << QStringLiteral(".gz");
    QTest::newRow("bzip2") << QStringLiteral("bzip2") << QStringLiteral(".bz2");
    QTest::newRow("xz") << QStringLiteral("xz") << QStringLiteral(".xz");
}

// Loads a file packed by the real tool, edits it, saves it under a new name with the same suffix,
// and lets the tool judge the result.
void ZazodTextSaveTest::compressed()
{
    QFETCH(QString, compressor);
    QFETCH(QString, suffix);

    QByteArray original;
    for (int i = 0; i < 20000; ++i)
        original += "entry " + QByteArray::number(i) + "\n";
    const QString source = m_dir->filePath(QStringLiteral("log"));
    QVERIFY(VexaTest::writeFile(source, original));
    // The tool replaces the file "log" by "log" plus the suffix, which is the name loaded below.
    QCOMPARE(VexaTest::runProgram(compressor, {source}), 0);

    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(QTextCodec::codecForName("UTF-8"));
    bool errors = false;
    bool tooLong = false;
    QVERIFY(buffer.load(source + suffix, errors, tooLong, false));
    buffer.insertText(Penna::Cursor(0, 0), QStringLiteral("first: "));

    const QString target = m_dir->filePath(QStringLiteral("saved") + suffix);
    QVERIFY(buffer.save(target));
    // The -t option tests the integrity of the packed data, so a stream that was not finished
    // properly is caught here, before the content is compared.
    QCOMPARE(VexaTest::runProgram(compressor, {QStringLiteral("-t"), target}), 0);
    const QByteArray unpacked = run(compressor, {QStringLiteral("-dc"), target});
    QCOMPARE(QString::fromUtf8(unpacked), buffer.text());
}

// The situation is not just a label: failure() looks for its parts. A start of "unwritable" takes
// away write permission, "size limit" anywhere limits the file size, and an ending of " gz"
// selects a compressed file. A new row must be worded to match.
void ZazodTextSaveTest::failure_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("hasOldFile");
    QTest::addColumn<bool>("saves");

    QTest::newRow("missing folder") << QStringLiteral("missing folder") << false << false;
    QTest::newRow("unwritable folder, no file") << QStringLiteral("unwritable folder") << false << false;
    QTest::newRow("unwritable folder and file") << QStringLiteral("unwritable all") << true << false;
    QTest::newRow("full file system") << QStringLiteral("size limit") << true << false;
    QTest::newRow("full file system, compressed") << QStringLiteral("size limit gz") << true << false;
    // The folder admits no new file, but the old file itself stays writable, so the save is
    // expected to succeed by writing into it. "unwritable all" closes that way too.
    QTest::newRow("in place when no temporary file can be made") << QStringLiteral("unwritable folder") << true << true;
    QTest::newRow("in place, compressed") << QStringLiteral("unwritable folder gz") << true << true;
    QTest::newRow("in place onto a full file system")
        << QStringLiteral("unwritable folder, size limit") << true << false;
}

// Prepares the target in this process, then restricts and saves in a child. The child reports on
// its buffer through the returned number; the files are checked here afterwards.
void ZazodTextSaveTest::failure()
{
    QFETCH(QString, situation);
    QFETCH(bool, hasOldFile);
    QFETCH(bool, saves);

    const QString folder = m_dir->filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(folder));
    const bool compressed = situation.endsWith(QLatin1String(" gz"));
    QString file = folder + (compressed ? QStringLiteral("/file.txt.gz") : QStringLiteral("/file.txt"));
    if (situation == QLatin1String("missing folder"))
        file = m_dir->filePath(QStringLiteral("nowhere/file.txt"));
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines.append(QStringLiteral("line %1 with some text to fill the disk").arg(i * 7919 % 100003));

    // A compressed file is loaded first (for its type); it holds the lines.
    const QByteArray old = compressed ? lines.join(QLatin1Char('\n')).toUtf8()
                                      : QByteArray("old content that must survive\n");
    if (hasOldFile) {
        // Written under a side name because gzip appends .gz itself: file.txt.gz.src becomes
        // file.txt.gz.src.gz and is then renamed to file.txt.gz. No side file remains, which the
        // folder listing at the end depends on.
        QVERIFY(VexaTest::writeFile(file + QStringLiteral(".src"), old));
        if (compressed) {
            QCOMPARE(VexaTest::runProgram(QStringLiteral("gzip"), {file + QStringLiteral(".src")}), 0);
            QVERIFY(QFile::rename(file + QStringLiteral(".src.gz"), file));
        } else {
            QVERIFY(QFile::rename(file + QStringLiteral(".src"), file));
        }
    }
    // The raw bytes on disk, still packed for a compressed file, so the final comparison demands
    // the identical file and not merely equal text.
    const QByteArray oldBytes = VexaTest::readFile(file);

    // Lost permissions and a file size limit apply to a whole process. In a child they end with it
    // and cannot hinder the checks and the rows that follow.
    const int result = VexaTest::runInChild([&]() -> int {
        Zazod::TextBuffer buffer(nullptr);
        buffer.setTextCodec(QTextCodec::codecForName("UTF-8"));
        if (compressed) {
            bool errors = false;
            bool tooLong = false;
            if (!buffer.load(file, errors, tooLong, false))
                return CannotRestrict;
        } else {
            TextBufferFixture::fill(buffer, lines);
        }
        buffer.insertText(Penna::Cursor(3, 0), QStringLiteral("changed "));
        const qint64 savedBefore = buffer.history().lastSavedRevision();

        if (situation.startsWith(QLatin1String("unwritable"))) {
            // A privileged process may write regardless of the permission bits, so that ability
            // must go before the bits mean anything.
            if (!VexaTest::dropPermissionOverrides())
                return CannotRestrict;
            if (situation == QLatin1String("unwritable all"))
                QFile::setPermissions(file, QFile::ReadOwner);
            if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
                return CannotRestrict;
            // Tries out whether the restriction works. If a file can still be created in the
            // folder, the row would not test what it claims.
            QFile probe(folder + QLatin1String("/probe"));
            if (probe.open(QIODevice::WriteOnly))
                return CannotRestrict;
        }
        // Stands in for a full disk. The plain text is far beyond 4096 bytes: 20000 lines of at
        // least 38 characters each.
        if (situation.contains(QLatin1String("size limit")) && !VexaTest::limitFileSize(4096))
            return CannotRestrict;

        // The lambda runs directly inside the emitting call, so the count is complete when save()
        // returns.
        int savedSignals = 0;
        QObject::connect(&buffer, &Zazod::TextBuffer::saved, [&savedSignals]() { ++savedSignals; });
        if (buffer.save(file))
            return savedSignals == 1 && buffer.history().lastSavedRevision() == buffer.revision() ? Saved
                                                                                                  : SaveSucceeded;
        if (!buffer.line(3)->markedAsModified() || buffer.line(3)->markedAsSavedOnDisk())
            return FlagsChanged;
        if (buffer.history().lastSavedRevision() != savedBefore)
            return RevisionChanged;
        if (savedSignals != 0)
            return SignalSent;
        return Unchanged;
    });
    // Comes before anything that can leave the function, since QSKIP and a failed check return at
    // once. Without it the file might be unreadable here and the temporary folder could not be
    // removed. For the missing folder the call on the file just fails, which does not matter.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (result == CannotRestrict)
        QSKIP("the child could not restrict itself");

    if (saves) {
        QCOMPARE(result, int(Saved));
        const QByteArray written = compressed ? run(QStringLiteral("gzip"), {QStringLiteral("-dc"), file})
                                              : VexaTest::readFile(file);
        QVERIFY2(written.startsWith("line 0 with some text"), written.left(200).constData());
        QVERIFY2(written.contains("changed line"), written.constData());
        return;
    }
    QVERIFY2(result == Unchanged,
             qPrintable(QStringLiteral("child reported %1 (1 saved, 2 flags, 3 revision, 4 signal)").arg(result)));
    if (situation == QLatin1String("unwritable folder, size limit"))
        return; // written in place: only the failing write itself touched the file
    QCOMPARE(VexaTest::readFile(file), oldBytes);
    // A failed save must also clear away its temporary file: the folder holds the old file alone,
    // or nothing if there was none.
    if (situation != QLatin1String("missing folder"))
        QCOMPARE(filesIn(folder), hasOldFile ? QStringList{QFileInfo(file).fileName()} : QStringList());
}

// What stands at a save's target, links followed: a regular file is
// written (through a link, which stays), a link that leads nowhere makes
// its target; a folder, a FIFO or a device is never replaced nor written
// into, also where no temporary file can be made beside it.
void ZazodTextSaveTest::specialTargets_data()
{
    QTest::addColumn<QString>("target");
    // With a link the save gets the path of the link, which lies outside the folder "there"; the
    // node itself is always inside it.
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("unwritableFolder");
    QTest::addColumn<bool>("saves");

    // Qt Test stores a plain string literal as a QString in the row, so it fits the column without
    // a conversion.
    QTest::newRow("link to a regular file") << "file" << true << false << true;
    QTest::newRow("link that leads nowhere") << "nothing" << true << false << true;
    QTest::newRow("FIFO") << "fifo" << false << false << false;
    QTest::newRow("link to a FIFO") << "fifo" << true << false << false;
    QTest::newRow("folder") << "folder" << false << false << false;
    QTest::newRow("link to a folder") << "folder" << true << false << false;
    QTest::newRow("link to a character device") << "device" << true << false << false;
    QTest::newRow("link to a regular file, folder not writable") << "file" << true << true << true;
    QTest::newRow("FIFO, folder not writable") << "fifo" << false << true << false;
    QTest::newRow("link to a FIFO, folder not writable") << "fifo" << true << true << false;
}

// Creates the node, saves to it directly or through a link in a child, then compares the node with
// its state before. For "nothing" no node is made, so the link dangles until the save creates its
// target.
void ZazodTextSaveTest::specialTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, throughLink);
    QFETCH(bool, unwritableFolder);
    QFETCH(bool, saves);

    const QString folder = m_dir->filePath(QStringLiteral("there"));
    QVERIFY(QDir().mkpath(folder));
    const QString node = folder + QStringLiteral("/node");
    const QByteArray nodeName = QFile::encodeName(node);
    if (target == QLatin1String("file"))
        QVERIFY(VexaTest::writeFile(node, "old\n"));
    else if (target == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(nodeName.constData(), 0600), 0);
    else if (target == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(node));
    else if (target == QLatin1String("device") && ::mknod(nodeName.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("no device node can be made here");
    // The link lies in the test's folder, which stays writable.
    const QString file = throughLink ? m_dir->filePath(QStringLiteral("link")) : node;
    if (throughLink)
        QVERIFY(QFile::link(node, file));
    struct stat before;
    // lstat() looks at the node itself. The earlier state is meaningful only when this succeeds,
    // which the branch for refused saves checks before using it.
    const bool existed = ::lstat(nodeName.constData(), &before) == 0;

    // The numbers here differ from those in failure(): 1 is saved, 0 is refused, 3 is a result
    // that contradicts the signal or the line flag, and 77 leads to a skip.
    const int result = VexaTest::runInChild([&]() -> int {
        // A save that waits for a reader of the FIFO never returns.
        alarm(30);
        if (unwritableFolder) {
            if (!VexaTest::dropPermissionOverrides() || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
                return 77;
            QFile probe(folder + QLatin1String("/probe"));
            if (probe.open(QIODevice::WriteOnly))
                return 77;
        }
        Zazod::TextBuffer buffer(nullptr);
        // The line "new" becomes "the new" by the insertion, and the newline at the end makes the
        // file "the new\n".
        prepare(buffer, {QStringLiteral("new")}, "UTF-8", false, 0, true);
        buffer.insertText(Penna::Cursor(0, 0), QStringLiteral("the "));
        int savedSignals = 0;
        QObject::connect(&buffer, &Zazod::TextBuffer::saved, [&savedSignals]() { ++savedSignals; });
        const bool ok = buffer.save(file);
        // A successful save needs exactly one signal and a line no longer flagged as modified; a
        // refused one must leave the flag set.
        if (ok != (savedSignals == 1) || ok == buffer.line(0)->markedAsModified())
            return 3;
        return ok ? 1 : 0;
    });
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (result == 77)
        QSKIP("the child could not restrict itself");
    QVERIFY2(result == 0 || result == 1, qPrintable(QStringLiteral("the save ended with %1 (-1: it hung)").arg(result)));
    QCOMPARE(result == 1, saves);

    if (throughLink)
        QVERIFY2(QFileInfo(file).isSymLink(), "the link was replaced");
    struct stat after;
    if (saves) {
        QCOMPARE(VexaTest::readFile(node), QByteArray("the new\n"));
        QVERIFY(::lstat(nodeName.constData(), &after) == 0 && S_ISREG(after.st_mode));
    } else {
        // The very node is still there, of its kind.
        QVERIFY(existed);
        // The same type and inode number as before show that the node was not swapped for a new
        // file of the same name.
        QVERIFY2(::lstat(nodeName.constData(), &after) == 0, "the node is gone");
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_ino, before.st_ino);
        if (target == QLatin1String("device"))
            QCOMPARE(after.st_rdev, before.st_rdev);
    }
    // No temporary file was left behind.
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The listing includes system entries, without which a FIFO or device would not appear and the
    // node itself would be missing from it.
    QCOMPARE(left, QStringList{QStringLiteral("node")});
}

// Captures the debug output of one good and one failing save.
void ZazodTextSaveTest::diagnostics()
{
    QStringList messages;
    s_messages = &messages;
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
    // From here until the handler is restored there must be no check: a failed one returns at once
    // and would leave the handler installed with a pointer to a dead list. Both results are
    // therefore kept in variables and verified later.
    const QtMessageHandler previous = qInstallMessageHandler(collect);

    Zazod::TextBuffer buffer(nullptr);
    prepare(buffer, {QStringLiteral("a")}, "ISO-8859-15", false, 0, false);
    const QString file = m_dir->filePath(QStringLiteral("diag.txt"));
    const bool saved = buffer.save(file);
    const bool missing = buffer.save(m_dir->filePath(QStringLiteral("no/such/folder/diag.txt")));

    qInstallMessageHandler(previous);
    // An empty rule set withdraws the debug rule, so later output is not affected.
    QLoggingCategory::setFilterRules(QString());
    s_messages = nullptr;
    QVERIFY(saved);
    QVERIFY(!missing);
    // The match is exact, including the two spaces after "file" and the quotes around path and
    // codec name.
    const QString expected = QStringLiteral("Saved file  \"%1\" with codec \"ISO-8859-15\" without errors").arg(file);
    QVERIFY2(messages.contains(expected), qPrintable(messages.join(QLatin1Char('\n'))));
    // A save that never got to flushing says nothing about errors.
    QCOMPARE(messages.size(), 1);
}

// Provides a main() with a core application and no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(ZazodTextSaveTest)

#include "orviktextsavetest.moc"
