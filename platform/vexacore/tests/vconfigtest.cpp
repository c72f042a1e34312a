/*
 * Tests the configuration classes from the outside: a test writes through one object or puts raw
 * bytes on disk, then checks what a fresh object, or the file itself, shows. Each function and
 * data row works on its own file, whose name is renewed before it runs and turned into a path
 * below XDG_CONFIG_HOME or the first folder of XDG_CONFIG_DIRS. The objects are scoped on purpose,
 * because a VConfig that goes out of scope writes its pending changes. The binary also serves as
 * its own helper process: main() looks at the arguments first and becomes a small writer for the
 * tests of concurrent writing and of flushing at exit. Inputs that could use up memory are read in
 * a child process, so that a failure there cannot take the whole run with it.
 */
#include "vconfig.h"
#include "vcomponentdata.h"
#include "vconfiggroup.h"
#include "vglobal.h"
#include "vsharedconfig.h"
#include "vexatest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// QVariant has no built-in type for a list of int, so roundTrip() and readForms() recognise such a
// value by its metatype id and pick the list overloads by hand.
Q_DECLARE_METATYPE(QList<int>)

namespace
{
using VexaTest::peakGrowth;
// hostileFile() drops only its memory bound when this is set; its checks of the content and of the
// unchanged file still run.
const bool underSanitizer = VexaTest::underSanitizer();

// Files far larger than any configuration, made in the test row by row so
// that the table does not hold them all at once.
QByteArray bigFile(const QString &kind)
{
    // 200 MiB is 209,715,200, which fits an int. The row loops stop at the first row that reaches
    // it, so the result is longer by up to one row and the closing lines.
    const int size = 200 * 1024 * 1024;
    QByteArray out;
    // The extra 4096 bytes take the last row (about 1,010 bytes in the longest case) and the
    // closing lines, so the buffer does not have to be reallocated, and briefly held twice, near
    // its full size.
    out.reserve(size + 4096);
    if (kind == QLatin1String("log")) {
        // A program's log given as its configuration: no line is a key.
        for (int i = 0; out.size() < size; ++i)
            out += QByteArrayLiteral("2026-12-27 11:00:00 worker ") + QByteArray::number(i)
                   + QByteArrayLiteral(": request handled in 12 ms, nothing to report\n");
    } else if (kind == QLatin1String("noise")) {
        // Bytes of every value, NUL and broken UTF-8 among them.
        quint32 x = 12345;
        // The array gets its full length first and is then filled by index, so each byte is set
        // without an append.
        out.resize(size);
        for (int i = 0; i < size; ++i) {
            // The unsigned product wraps modulo 2^32 by definition, and the seed is fixed, so
            // every run makes the same bytes and a failure can be repeated.
            x = x * 1103515245u + 12345u;
            // The shift leaves nine bits and the cast keeps the lower eight of them, bits 23 to 30
            // of x. The lowest bits of such a generator repeat after very few steps and would make
            // poor noise.
            out[i] = char(x >> 23);
        }
        // The leading newline ends whatever line the noise left open. Without it the header could
        // become the tail of a noise line, and the key that hostileFile() looks up would not be in
        // group G.
        out += "\n[G]\nlast=1\n";
    } else if (kind == QLatin1String("short")) {
        // Millions of the shortest keys: each takes far more held than read.
        // (Large enough that three times it is above what any file may
        // always take.)
        out.clear();
        // clear() gave up the 200 MiB buffer reserved above. The new one holds 40 MiB, and the 64
        // spare bytes take the last row and the closing key.
        out.reserve(40 * 1024 * 1024 + 64);
        out += "[G]\n";
        // Rows grow from 5 bytes ("k0=v" and its newline) to 11 bytes ("k1000000=v" and its
        // newline), which makes about 3.9 million keys in 40 MiB.
        for (int i = 0; out.size() < 40 * 1024 * 1024; ++i)
            out += 'k' + QByteArray::number(i) + "=v\n";
        // Written for symmetry with the other kinds; hostileFile() asks this file for k1 and
        // expects nothing back, as the file is refused whole.
        out += "last=1\n";
    } else if (kind == QLatin1String("line")) {
        // One line longer than any configuration could hold.
        out = "[G]\nk=1\n" + QByteArray(300 * 1024 * 1024, 'x') + "\n";
    } else {
        // Keys with long values in a few groups.
        const QByteArray value(1000, 'v');
        // i counts keys through the whole file, not within a group, so no key name appears twice
        // even across groups.
        for (int i = 0; out.size() < size; ++i) {
            // A new header comes before keys 0, 10000, 20000 and so on. A little over 200,000 keys
            // fit, which gives the groups "Group 0" to "Group 20".
            if (i % 10000 == 0)
                out += "[Group " + QByteArray::number(i / 10000) + "]\n";
            out += "key" + QByteArray::number(i) + '=' + value + '\n';
        }
        // The key that is looked up stands at the very end, so finding it shows that the file was
        // read through and not given up half-way.
        out += "[G]\nlast=1\n";
    }
    return out;
}
}

// QTest runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name, and init() runs before every function and every row. A new test has
// to be declared among these slots to be run at all.
class VConfigTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTrip_data();
    void roundTrip();
    void keyEscapes_data();
    void keyEscapes();
    void groupNames_data();
    void groupNames();
    void concurrentWritersKeepEachOthersKeys();
    void readForms_data();
    void readForms();
    void xdgLists_data();
    void xdgLists();
    void nestedGroups();
    void deletion();
    void deletedGroupWithLaterWrite();
    void cascading();
    void cascadingDeletionMasksSystemCopy();
    void immutableSystemCopy_data();
    void immutableSystemCopy();
    void immutableMarksSurviveWriting();
    void manyLockedGroups();
    void simpleConfigIgnoresSystemCopies();
    void shippedCopyIsCascaded();
    void writeKeepsOtherGroupsAndKeys();
    void rewriteKeepsWhatWasRead_data();
    void rewriteKeepsWhatWasRead();
    void damagedFile_data();
    void damagedFile();
    void hostileFile_data();
    void hostileFile();
    void truncatedFile_data();
    void truncatedFile();
    void unreadableFileIsNeverReplaced();
    void specialFileIsNotRead_data();
    void specialFileIsNotRead();
    void unwritableFolderKeepsChanges();
    void missingFolderIsCreated();
    void flushOnDestruction();
    void nonPersistentWritesStayInMemory();
    void reparseConfiguration();
    void sharedConfig();
    void sharedConfigFlushedAtExit_data();
    void sharedConfigFlushedAtExit();
    void configParserReadsPlainKeys();

private:
    QString userFile(const QString &name) const;
    QString systemFile(const QString &name) const;
    // The file name of the current test or row, set by init(). It is a bare name, so VConfig looks
    // it up in the configuration folders, while userFile() and systemFile() give the matching
    // paths on disk.
    QString m_name;
};

// The variable is read at each call and there is no fallback: unset, it would give "/" and the
// name, at the root of the file system. The environment has to be set up before a test runs.
QString VConfigTest::userFile(const QString &name) const
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + name;
}

// XDG_CONFIG_DIRS is a list separated by colons, and section() with 0, 0 takes its first entry:
// "/a:/b" gives "/a". A file written here plays the part of the copy installed for all users.
QString VConfigTest::systemFile(const QString &name) const
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_DIRS")).section(QLatin1Char(':'), 0, 0) + QLatin1Char('/') + name;
}

void VConfigTest::init()
{
    // A fresh file name for every test function and row.
    static int counter = 0;
    // The counter is static, so it runs on over all functions and rows: vconfigtest1rc,
    // vconfigtest2rc and so on. A file one row leaves behind can thus not be read by the next.
    m_name = QStringLiteral("vconfigtest%1rc").arg(++counter);
}

// The type held by each QVariant chooses the branch in roundTrip(). A row with a type that has no
// case there ends in the default branch and fails, so a new type needs a new case as well.
void VConfigTest::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("plain string") << QVariant(QStringLiteral("hello world"));
    QTest::newRow("empty string") << QVariant(QString(QLatin1String("")));
    QTest::newRow("leading and trailing blanks") << QVariant(QStringLiteral("  padded  "));
    QTest::newRow("only blanks") << QVariant(QStringLiteral("   "));
    QTest::newRow("newline, tab, return") << QVariant(QStringLiteral("a\nb\tc\rd"));
    // The text itself contains a backslash followed by n and by x41, and ends in a lone backslash.
    // It has to come back as these characters, not as a newline, an "A" or an escape that swallows
    // the line end.
    QTest::newRow("backslashes") << QVariant(QStringLiteral("C:\\dir\\n\\x41\\"));
    // These are the sequences that the file format and its lists use themselves; as plain text
    // they must not turn into a blank, a separator or a NUL.
    QTest::newRow("escape look-alikes") << QVariant(QStringLiteral("\\s\\,\\;\\0"));
    QTest::newRow("control character") << QVariant(QString(QChar(1)) + QStringLiteral("x") + QChar(0x7f));
    QTest::newRow("equals and brackets") << QVariant(QStringLiteral("a=b [c] [$d]"));
    QTest::newRow("comment characters") << QVariant(QStringLiteral("# not a comment; really"));
    QTest::newRow("unicode") << QVariant(QStringLiteral("Grüße, 日本語, \U0001F600"));
    QTest::newRow("percent") << QVariant(QStringLiteral("100% %(x)s"));
    QTest::newRow("int") << QVariant(int(-42));
    QTest::newRow("int min") << QVariant(int(std::numeric_limits<int>::min()));
    QTest::newRow("uint max") << QVariant(uint(std::numeric_limits<uint>::max()));
    QTest::newRow("qlonglong") << QVariant(qlonglong(-9000000000000LL));
    // Larger than the greatest qlonglong, about 9.22e18, so a value that passed through a signed
    // conversion would not come back.
    QTest::newRow("qulonglong") << QVariant(qulonglong(18000000000000000000ULL));
    QTest::newRow("bool true") << QVariant(true);
    QTest::newRow("bool false") << QVariant(false);
    QTest::newRow("double") << QVariant(0.1);
    QTest::newRow("double tiny") << QVariant(-1.5e-300);
    QTest::newRow("double large") << QVariant(6.02214076e23);
    QTest::newRow("string list") << QVariant(
        QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d")});
    // The items hold the separator, an escaped separator as literal text, and a backslash at the
    // end, so both the joining and the splitting have to escape the escape character too.
    QTest::newRow("string list with commas")
        << QVariant(QStringList{QStringLiteral("a,b"), QStringLiteral("\\,"), QStringLiteral("c\\")});
    QTest::newRow("string list with semicolons") << QVariant(QStringList{QStringLiteral("a;b"), QStringLiteral(";")});
    // A list of one empty item and the empty list below would both join to nothing, so the stored
    // form has to tell them apart.
    QTest::newRow("string list of one empty") << QVariant(QStringList{QString()});
    QTest::newRow("string list with empty items") << QVariant(QStringList{QString(), QStringLiteral("x"), QString()});
    QTest::newRow("empty string list") << QVariant(QStringList());
    // Blanks at the ends of an item have to outlive the trimming of the value as a whole as well
    // as the splitting into items.
    QTest::newRow("string list of blanks") << QVariant(QStringList{QStringLiteral(" "), QStringLiteral(" a ")});
    QTest::newRow("int list") << QVariant::fromValue(QList<int>{1, -2, 300});
    QTest::newRow("empty int list") << QVariant::fromValue(QList<int>());
    QTest::newRow("colour") << QVariant(QColor(10, 20, 30));
    QTest::newRow("translucent colour") << QVariant(QColor(10, 20, 30, 40));
    // An invalid colour has to be stored as one: the reading side passes the valid default
    // QColor(1, 2, 3), which would come back if the entry were taken for garbage.
    QTest::newRow("invalid colour") << QVariant(QColor());
    QTest::newRow("font") << QVariant(QFont(QStringLiteral("DejaVu Sans Mono"), 11, QFont::Bold, true));
    QTest::newRow("size") << QVariant(QSize(640, 480));
    QTest::newRow("point") << QVariant(QPoint(-3, 7));
    QTest::newRow("rect") << QVariant(QRect(1, 2, 3, 4));
    // A leap day with 123 milliseconds: a stored form that stops at seconds would fail the
    // comparison.
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("file:///tmp/a%20b.txt#frag")));
}

// Writes through one object, reads through a fresh one: the value went
// through the file.
void VConfigTest::roundTrip()
{
    QFETCH(QVariant, value);
    {
        // The inner scope ends this object before the second one opens the file. sync() is called
        // as well, because the destructor has no way to report a failed write.
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup group(&config, "Values");
        // The list of int goes through the list overload of writeEntry(), not the QVariant one
        // used for all other rows.
        if (value.userType() == qMetaTypeId<QList<int>>())
            group.writeEntry("key", value.value<QList<int>>());
        else
            group.writeEntry("key", value);
        QVERIFY2(config.sync(), "sync failed");
    }
    VConfig config(m_name, VConfig::SimpleConfig);
    const VConfigGroup group(&config, "Values");
    // Checked apart from the value, so that a key that never reached the file is told from one
    // that is read wrongly. The file's text is the failure message.
    QVERIFY2(group.hasKey("key"), VexaTest::readFile(userFile(m_name)).constData());
    const QByteArray fileText = VexaTest::readFile(userFile(m_name));
    // The default passed in each branch differs from the values the table has for that type, such
    // as 12345.0 for the doubles or the opposite truth value for the bools. A read that falls back
    // to its default can therefore not pass.
    switch (int(value.type())) {
    case QVariant::Int:
        QCOMPARE(group.readEntry("key", 0), value.toInt());
        break;
    case QVariant::UInt:
        QCOMPARE(group.readEntry("key", 0u), value.toUInt());
        break;
    case QVariant::LongLong:
        QCOMPARE(group.readEntry("key", qlonglong(0)), value.toLongLong());
        break;
    case QVariant::ULongLong:
        QCOMPARE(group.readEntry("key", qulonglong(0)), value.toULongLong());
        break;
    case QVariant::Bool:
        QCOMPARE(group.readEntry("key", !value.toBool()), value.toBool());
        // Fixes the text in the file too: bools are written as the words true and false, though 0,
        // no and on are also understood when reading, as readForms() shows.
        QVERIFY2(fileText.contains(value.toBool() ? "key=true" : "key=false"), fileText.constData());
        break;
    case QVariant::Double:
        // QCOMPARE treats doubles as equal when they agree to about twelve digits, so this does
        // not prove that every bit came back.
        QCOMPARE(group.readEntry("key", 12345.0), value.toDouble());
        break;
    case QVariant::StringList:
        QCOMPARE(group.readEntry("key", QStringList{QStringLiteral("default")}), value.toStringList());
        break;
    case QVariant::Color:
        QCOMPARE(group.readEntry("key", QColor(1, 2, 3)), value.value<QColor>());
        break;
    case QVariant::Font:
        QCOMPARE(group.readEntry("key", QFont()).toString(), value.value<QFont>().toString());
        break;
    case QVariant::Size:
        QCOMPARE(group.readEntry("key", QSize()), value.toSize());
        break;
    case QVariant::Point:
        QCOMPARE(group.readEntry("key", QPoint()), value.toPoint());
        break;
    case QVariant::Rect:
        QCOMPARE(group.readEntry("key", QRect()), value.toRect());
        break;
    case QVariant::DateTime:
        QCOMPARE(group.readEntry("key", QDateTime()), value.toDateTime());
        break;
    case QVariant::Url:
        QCOMPARE(group.readEntry("key", QUrl()), value.toUrl());
        break;
    case QVariant::String:
        QCOMPARE(group.readEntry("key", QStringLiteral("default")), value.toString());
        // Every value stays on one line of the file.
        QCOMPARE(fileText.count('\n'), 2);
        break;
    default:
        // Guards the branch: a row of a type without a case fails here with its type id, before it
        // can be misread as a list of int.
        QCOMPARE(value.userType(), qMetaTypeId<QList<int>>());
        QCOMPARE(group.readEntry("key", QList<int>{99}), value.value<QList<int>>());
        break;
    }
}

// Each key holds characters that mean something in the file: the separator, brackets, comment
// signs, the escape character, a newline, or blanks that would be trimmed at the ends of a key.
void VConfigTest::keyEscapes_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("blank inside") << QStringLiteral("Color Background");
    QTest::newRow("equals") << QStringLiteral("a=b");
    QTest::newRow("brackets") << QStringLiteral("[x]");
    // Unescaped, this key would be read as the marker that deletes k, and the entry would vanish
    // instead of being read back.
    QTest::newRow("deletion marker look-alike") << QStringLiteral("k[$d]");
    QTest::newRow("colon") << QStringLiteral("Plugin:a:");
    QTest::newRow("leading hash") << QStringLiteral("#key");
    QTest::newRow("leading semicolon") << QStringLiteral(";key");
    QTest::newRow("leading and trailing blanks") << QStringLiteral(" key ");
    QTest::newRow("backslash and newline") << QStringLiteral("a\\b\nc");
    QTest::newRow("path") << QStringLiteral("Cache /usr/share/x.xml");
}

void VConfigTest::keyEscapes()
{
    QFETCH(QString, key);
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup group(&config, "Keys");
        group.writeEntry(key, "value");
        // A second, ordinary key shows that the odd one did not spill over, for instance that a
        // newline in it did not start a line of its own.
        group.writeEntry("other", "x");
    }
    VConfig config(m_name, VConfig::SimpleConfig);
    const VConfigGroup group(&config, "Keys");
    QStringList expectedKeys{key, QStringLiteral("other")};
    // keyList() is expected in sorted order, and some of the odd keys sort before "other" and some
    // do not have to, so the expected list is sorted rather than typed in order.
    expectedKeys.sort();
    QCOMPARE(group.keyList(), expectedKeys);
    QCOMPARE(group.readEntry(key, QString()), QStringLiteral("value"));
    // What the class writes itself must never be reported as damaged when it is read again.
    QVERIFY2(config.parseErrors().isEmpty(), qPrintable(config.parseErrors().join(QLatin1Char('\n'))));
}

void VConfigTest::groupNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << QStringLiteral("Zazod Part Defaults");
    QTest::newRow("brackets") << QStringLiteral("a[b]c");
    QTest::newRow("closing bracket first") << QStringLiteral("]x[");
    // A header of just [$i] locks the whole file, so a group of this name has to be stored in
    // another form. The same holds one level down, where [$i] after a name locks that group.
    QTest::newRow("option look-alike") << QStringLiteral("$i");
    QTest::newRow("backslash") << QStringLiteral("C:\\dir");
    QTest::newRow("equals and hash") << QStringLiteral("#a=b");
    QTest::newRow("path") << QStringLiteral("Cache /usr/share/revuvidur/syntax/c.xml");
    QTest::newRow("url") << QStringLiteral("file:///home/u/a b.txt");
    // The unnamed group is stored under the header <default>, so a name that merely starts with
    // that text has to stay a group of its own.
    QTest::newRow("default look-alike") << QStringLiteral("<default>x");
    QTest::newRow("unicode") << QStringLiteral("Schéma – Ärger");
}

void VConfigTest::groupNames()
{
    QFETCH(QString, name);
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        config.group(name).writeEntry("k", 1);
        // The same name is used on both levels, so a path that is split or joined in the wrong
        // place would mix the two groups up.
        config.group(name).group(name).writeEntry("nested", 2);
        // A group after the odd one shows that its header was closed properly and that reading
        // went on as normal behind it.
        config.group("After").writeEntry("k", 3);
    }
    VConfig config(m_name, VConfig::SimpleConfig);
    QVERIFY2(config.parseErrors().isEmpty(), qPrintable(config.parseErrors().join(QLatin1Char('\n'))));
    QStringList expected{name, QStringLiteral("After")};
    expected.sort();
    QCOMPARE(config.groupList(), expected);
    QCOMPARE(config.group(name).readEntry("k", 0), 1);
    QCOMPARE(config.group(name).group(name).readEntry("nested", 0), 2);
    // A group lists its children by their own names, unescaped and without the path in front of
    // them.
    QCOMPARE(config.group(name).groupList(), QStringList{name});
    QCOMPARE(config.group("After").readEntry("k", 0), 3);
    // An empty nested name is the group itself.
    QCOMPARE(config.group(name).group(QString()).readEntry("k", 0), 1);
}

// Two processes write different keys of one file at the same time.
void VConfigTest::concurrentWritersKeepEachOthersKeys()
{
    // Each writer is a child of the test object, so it is still freed with the test when a failed
    // check returns before qDeleteAll() at the end.
    QList<QProcess *> writers;
    const int rounds = 20;
    for (int w = 0; w < 2; ++w) {
        auto *p = new QProcess(this);
        p->setProgram(QCoreApplication::applicationFilePath());
        // The program's name and these four arguments make the argc of 5 that main() asks for
        // before it runs writeChild(). The full path is passed so that the child does not search
        // the configuration folders.
        p->setArguments({QStringLiteral("--write"), userFile(m_name), QString::number(w), QString::number(rounds)});
        // Messages from the children appear in the output of the test instead of staying unread in
        // a pipe.
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        writers.append(p);
    }
    // Both processes are started before either is waited for. Starting and waiting in one loop
    // would run them one after the other, and nothing would be written at the same time.
    for (QProcess *p : writers)
        p->start();
    for (QProcess *p : writers) {
        QVERIFY(p->waitForFinished(120000));
        // writeChild() returns 1 as soon as one of its syncs fails, so a zero here means that
        // every sync reported success. The loop below then checks that no key was lost all the
        // same.
        QCOMPARE(p->exitCode(), 0);
    }
    VConfig config(userFile(m_name), VConfig::SimpleConfig);
    for (int w = 0; w < 2; ++w) {
        // Each writer used its own group with keys k0 to k19, so 40 keys have to be there. A
        // writer that put back the file as it had read it earlier would have dropped some of the
        // other's keys.
        const VConfigGroup g(&config, QStringLiteral("Writer %1").arg(w));
        for (int i = 0; i < rounds; ++i)
            QVERIFY2(g.readEntry(QStringLiteral("k%1").arg(i), -1) == i,
                     qPrintable(QStringLiteral("writer %1 key %2").arg(w).arg(i)));
    }
    qDeleteAll(writers);
}

// Each line is put as it stands below a [G] header, and the type of the default decides how the
// text is converted. In the rows that fall back, the expected value is the default itself, chosen
// so that a half-successful conversion would give something else.
void VConfigTest::readForms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVariant>("aDefault");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("bool on") << QByteArray("k=on") << QVariant(false) << QVariant(true);
    QTest::newRow("bool TRUE") << QByteArray("k=TRUE") << QVariant(false) << QVariant(true);
    QTest::newRow("bool 0") << QByteArray("k=0") << QVariant(true) << QVariant(false);
    QTest::newRow("bool no") << QByteArray("k=no") << QVariant(true) << QVariant(false);
    QTest::newRow("bool garbage gives default") << QByteArray("k=maybe") << QVariant(true) << QVariant(true);
    // Blanks around the key, the equals sign and the value are not part of either.
    QTest::newRow("int with blanks") << QByteArray("k =  17  ") << QVariant(0) << QVariant(17);
    // The text has to be a number to its end: 12abc gives the default 5, not the 12 it starts
    // with.
    QTest::newRow("int garbage gives default") << QByteArray("k=12abc") << QVariant(5) << QVariant(5);
    QTest::newRow("int empty gives default") << QByteArray("k=") << QVariant(5) << QVariant(5);
    // 99999999999 is above 2147483647, the largest int, and must not come back cut down to its
    // lower bits.
    QTest::newRow("int overflow gives default") << QByteArray("k=99999999999") << QVariant(5) << QVariant(5);
    // A conversion through a signed int would wrap -1 to 4294967295; the default 3 is expected
    // instead.
    QTest::newRow("uint negative gives default") << QByteArray("k=-1") << QVariant(3u) << QVariant(3u);
    QTest::newRow("double") << QByteArray("k=2.5") << QVariant(0.0) << QVariant(2.5);
    // A comma is no decimal point here, whatever the language of the user's system uses, so the
    // stored numbers do not depend on the locale.
    QTest::newRow("double garbage gives default") << QByteArray("k=2,5") << QVariant(1.0) << QVariant(1.0);
    QTest::newRow("colour r,g,b") << QByteArray("k=255,128,0") << QVariant(QColor()) << QVariant(QColor(255, 128, 0));
    QTest::newRow("colour with blanks") << QByteArray("k=1, 2 ,3") << QVariant(QColor()) << QVariant(QColor(1, 2, 3));
    QTest::newRow("colour #rrggbb") << QByteArray("k=#ff8000") << QVariant(QColor()) << QVariant(QColor(255, 128, 0));
    QTest::newRow("colour name") << QByteArray("k=red") << QVariant(QColor()) << QVariant(QColor(Qt::red));
    // One part above 255 spoils the whole colour; it is not clamped to 255,0,0.
    QTest::newRow("colour out of range gives default")
        << QByteArray("k=300,0,0") << QVariant(QColor(Qt::blue)) << QVariant(QColor(Qt::blue));
    QTest::newRow("colour two parts gives default")
        << QByteArray("k=1,2") << QVariant(QColor(Qt::blue)) << QVariant(QColor(Qt::blue));
    QTest::newRow("colour bad hex gives default")
        << QByteArray("k=#zzzzzz") << QVariant(QColor(Qt::blue)) << QVariant(QColor(Qt::blue));
    QTest::newRow("colour empty gives default")
        << QByteArray("k=") << QVariant(QColor(Qt::blue)) << QVariant(QColor(Qt::blue));
    // The escaped comma belongs to the first item, so the text has three commas' worth of pieces
    // at a glance but two items: "a,b" and "c".
    QTest::newRow("list escapes by hand") << QByteArray("k=a\\,b,c") << QVariant(QStringList())
                                          << QVariant(QStringList{QStringLiteral("a,b"), QStringLiteral("c")});
    // An empty value is an empty list that was stored, so the default is not used. For a number or
    // a colour the same empty text counts as garbage and does give the default.
    QTest::newRow("list empty value") << QByteArray("k=") << QVariant(QStringList{QStringLiteral("d")})
                                      << QVariant(QStringList());
    QTest::newRow("int list with blanks")
        << QByteArray("k=1, 2,3") << QVariant::fromValue(QList<int>()) << QVariant::fromValue(QList<int>{1, 2, 3});
    // One bad item rejects the list as a whole: the result is the default {9}, not {1} or {1, 0}.
    QTest::newRow("int list garbage gives default")
        << QByteArray("k=1,x") << QVariant::fromValue(QList<int>{9}) << QVariant::fromValue(QList<int>{9});
    // Each \s stands for a blank that trimming must not take. With the plain blanks next to them
    // the value becomes two blanks, "a" and two blanks.
    QTest::newRow("escaped blanks") << QByteArray("k=\\s a \\s") << QVariant(QString())
                                    << QVariant(QStringLiteral("  a  "));
    QTest::newRow("hex escape") << QByteArray("k=\\x41\\x3d") << QVariant(QString()) << QVariant(QStringLiteral("A="));
    // A hex escape needs exactly two hex digits after the x. Anything else stays in the value as
    // it was typed, so that text is not lost through a wrong guess.
    QTest::newRow("broken hex escape stays")
        << QByteArray("k=\\xZ") << QVariant(QString()) << QVariant(QStringLiteral("\\xZ"));
    // Common number parsers accept a sign or a leading blank, which would turn this and the next
    // row into a character with the code 1. Both have to stay as text.
    QTest::newRow("hex escape with a sign stays")
        << QByteArray("k=\\x+1") << QVariant(QString()) << QVariant(QStringLiteral("\\x+1"));
    QTest::newRow("hex escape with a blank stays")
        << QByteArray("k=a\\x 1") << QVariant(QString()) << QVariant(QStringLiteral("a\\x 1"));
    QTest::newRow("hex escape of one digit stays")
        << QByteArray("k=\\x4g") << QVariant(QString()) << QVariant(QStringLiteral("\\x4g"));
    // There is nothing after the backslash to escape, so it is kept as a character.
    QTest::newRow("trailing backslash stays")
        << QByteArray("k=a\\") << QVariant(QString()) << QVariant(QStringLiteral("a\\"));
    // A file with CR LF line ends leaves the carriage return at the end of the line; it must not
    // become part of the value.
    QTest::newRow("carriage return line end")
        << QByteArray("k=v\r") << QVariant(QString()) << QVariant(QStringLiteral("v"));
    QTest::newRow("later duplicate wins") << QByteArray("k=1\nk=2") << QVariant(0) << QVariant(2);
    QTest::newRow("value with equals") << QByteArray("k=a=b") << QVariant(QString()) << QVariant(QStringLiteral("a=b"));
    // The marker removes the k=1 read just before it, so the key counts as missing and the default
    // 7 comes back.
    QTest::newRow("deletion marker") << QByteArray("k=1\nk[$d]=") << QVariant(7) << QVariant(7);
    QTest::newRow("date time as list") << QByteArray("k=2020,1,2,3,4,5") << QVariant(QDateTime())
                                       << QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("size") << QByteArray("k=3,4") << QVariant(QSize()) << QVariant(QSize(3, 4));
    QTest::newRow("size wrong count gives default")
        << QByteArray("k=3") << QVariant(QSize(1, 1)) << QVariant(QSize(1, 1));
}

void VConfigTest::readForms()
{
    QFETCH(QByteArray, line);
    QFETCH(QVariant, aDefault);
    QFETCH(QVariant, expected);
    // The file has to be there before the object below is made, as the constructor is what reads
    // it.
    QVERIFY(VexaTest::writeFile(userFile(m_name), "[G]\n" + line + "\n"));
    VConfig config(m_name, VConfig::SimpleConfig);
    const VConfigGroup group(&config, "G");
    // The list of int again needs its own overload; every other type goes through the one for
    // QVariant.
    if (aDefault.userType() == qMetaTypeId<QList<int>>())
        QCOMPARE(group.readEntry("k", aDefault.value<QList<int>>()), expected.value<QList<int>>());
    else
        QCOMPARE(group.readEntry("k", aDefault), expected);
}

// In this form each item, the last one included, ends with a semicolon. The second column is the
// text expected in the file, which fixes the format for other programs and not just the round
// trip.
void VConfigTest::xdgLists_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("plain") << QStringList{QStringLiteral("text/plain"), QStringLiteral("text/x-c")}
                           << QByteArray("k=text/plain;text/x-c;");
    // Two layers of escaping meet here. The list turns the item a;b into a\;b, and the value layer
    // then doubles the backslash, so the file has a\\;b and the closing semicolon.
    QTest::newRow("semicolon inside") << QStringList{QStringLiteral("a;b"), QStringLiteral("c")}
                                      << QByteArray("k=a\\\\;b;c;");
    // The same two layers double a single backslash twice: a\b becomes a\\b in the list and a\\\\b
    // in the file.
    QTest::newRow("backslash inside") << QStringList{QStringLiteral("a\\b")} << QByteArray("k=a\\\\\\\\b;");
    QTest::newRow("comma is no separator") << QStringList{QStringLiteral("*.c,*.h")} << QByteArray("k=*.c,*.h;");
    // The leading semicolon is the end of an empty first item. It has to be read back as an item,
    // not skipped.
    QTest::newRow("empty item") << QStringList{QString(), QStringLiteral("x")} << QByteArray("k=;x;");
    // The newline in the expected text makes sure that nothing at all follows the equals sign.
    QTest::newRow("empty list") << QStringList() << QByteArray("k=\n");
}

void VConfigTest::xdgLists()
{
    QFETCH(QStringList, list);
    QFETCH(QByteArray, stored);
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup group(&config, "G");
        group.writeXdgListEntry("k", list);
    }
    QVERIFY2(VexaTest::readFile(userFile(m_name)).contains(stored), VexaTest::readFile(userFile(m_name)).constData());
    VConfig config(m_name, VConfig::SimpleConfig);
    // The default is not empty, so the row with the empty list fails if the stored empty value is
    // taken for a missing key.
    QCOMPARE(config.group("G").readXdgListEntry("k", QStringList{QStringLiteral("default")}), list);
}

void VConfigTest::nestedGroups()
{
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup top(&config, "Zazod Print Settings");
        top.writeEntry("top", 1);
        VConfigGroup margins = top.group("Margins");
        margins.writeEntry("left", 10);
        margins.group("Deep").writeEntry("x", "y");
        top.group("Text").writeEntry("font", "mono");
        VConfigGroup(&config, "Other").writeEntry("k", "v");
        // Only direct children are listed, so Deep is missing here, and the groups are known
        // before anything was written to the file.
        QCOMPARE(top.groupList(), (QStringList{QStringLiteral("Margins"), QStringLiteral("Text")}));
    }
    const QByteArray text = VexaTest::readFile(userFile(m_name));
    // A nested group gets a header with its full path in brackets, so it can be understood without
    // the lines around it.
    QVERIFY2(text.contains("[Zazod Print Settings][Margins]\nleft=10\n"), text.constData());
    QVERIFY2(text.contains("[Zazod Print Settings][Margins][Deep]\nx=y\n"), text.constData());

    VConfig config(m_name, VConfig::SimpleConfig);
    // The list of top groups is sorted, and nested groups do not show up in it.
    QCOMPARE(config.groupList(), (QStringList{QStringLiteral("Other"), QStringLiteral("Zazod Print Settings")}));
    VConfigGroup top = config.group("Zazod Print Settings");
    QCOMPARE(top.group("Margins").readEntry("left", 0), 10);
    QCOMPARE(top.group("Margins").name(), QStringLiteral("Margins"));
    QCOMPARE(top.group("Margins").group("Deep").readEntry("x", QString()), QStringLiteral("y"));
    // A key belongs to its own group only: the parent does not find a key of a child group.
    QVERIFY(!top.hasKey("left"));
    QVERIFY(top.hasGroup("Margins"));
    QVERIFY(!top.hasGroup("Missing"));

    // Deleting a group takes everything below it along, so Deep is gone too, while its sibling
    // Text and the parent's own key stay.
    top.deleteGroup("Margins");
    QVERIFY(!top.hasGroup("Margins"));
    QVERIFY(!top.group("Margins").group("Deep").exists());
    QCOMPARE(top.groupList(), QStringList{QStringLiteral("Text")});
    QVERIFY(config.sync());
    const QByteArray after = VexaTest::readFile(userFile(m_name));
    // "Margins" must not appear anywhere in the file, so neither a left-over header nor a deletion
    // mark for it is accepted.
    QVERIFY2(!after.contains("Margins") && after.contains("font=mono") && after.contains("top=1"), after.constData());
}

void VConfigTest::deletion()
{
    {
        // Three groups for three kinds of removal: one key of several in A, a whole group B, and
        // the only key of C.
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup a(&config, "A");
        a.writeEntry("keep", 1);
        a.writeEntry("drop", 2);
        VConfigGroup(&config, "B").writeEntry("k", 3);
        VConfigGroup(&config, "C").writeEntry("k", 4);
    }
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup a(&config, "A");
        a.deleteEntry("drop");
        QVERIFY(!a.hasKey("drop"));
        // A deleted key reads as a missing one at once, before anything has been synced.
        QCOMPARE(a.readEntry("drop", -1), -1);
        config.deleteGroup("B");
        QVERIFY(!config.hasGroup("B"));
        QVERIFY(!VConfigGroup(&config, "B").exists());
        QCOMPARE(config.groupList(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }
    const QByteArray text = VexaTest::readFile(userFile(m_name));
    // Without a system copy below there is nothing to mask, so a deleted key has to leave no
    // trace. A line such as drop[$d]= would fail this check as well.
    QVERIFY2(!text.contains("drop") && !text.contains("[B]"), text.constData());
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        config.group("C").deleteEntry("k");
    }
    QVERIFY2(!VexaTest::readFile(userFile(m_name)).contains("[C]"), "an emptied group leaves no header");
    VConfig config(m_name, VConfig::SimpleConfig);
    QCOMPARE(config.group("A").readEntry("keep", 0), 1);
    // A group exists through its keys: with its last key deleted, C is gone after reading again,
    // though deleteGroup() was never called for it.
    QVERIFY(!config.hasGroup("C"));
    QVERIFY(!config.hasGroup("B"));
}

void VConfigTest::deletedGroupWithLaterWrite()
{
    VConfig config(m_name, VConfig::SimpleConfig);
    VConfigGroup g(&config, "G");
    g.writeEntry("old", 1);
    QVERIFY(config.sync());
    // The order matters: the deletion covers only what was there before it. The sync below merges
    // with a file that still holds "old", which must not come back, while "new" must not fall
    // victim to the deletion.
    g.deleteGroup();
    g.writeEntry("new", 2);
    QVERIFY(g.exists());
    QCOMPARE(g.keyList(), QStringList{QStringLiteral("new")});
    QVERIFY(config.sync());
    // A fresh object checks that the file, and not just the memory of the first object, holds the
    // new key alone.
    VConfig again(m_name, VConfig::SimpleConfig);
    QCOMPARE(again.group("G").keyList(), QStringList{QStringLiteral("new")});
}

void VConfigTest::cascading()
{
    // Both copies set "both", and each has one key of its own, so the merge is seen key by key:
    // the user's value wins where there are two, and the rest of the group comes from either file.
    QVERIFY(VexaTest::writeFile(systemFile(m_name), "[G]\nsystemOnly=1\nboth=system\n[SystemGroup]\nk=v\n"));
    QVERIFY(VexaTest::writeFile(userFile(m_name), "[G]\nboth=user\nuserOnly=2\n"));
    {
        VConfig config(m_name, VConfig::NoGlobals);
        VConfigGroup g(&config, "G");
        QCOMPARE(g.readEntry("systemOnly", 0), 1);
        QCOMPARE(g.readEntry("both", QString()), QStringLiteral("user"));
        QCOMPARE(g.readEntry("userOnly", 0), 2);
        QCOMPARE(config.groupList(), (QStringList{QStringLiteral("G"), QStringLiteral("SystemGroup")}));
        g.writeEntry("written", 3);
    }
    const QByteArray systemText = VexaTest::readFile(systemFile(m_name));
    // The system copy is compared byte for byte: writing goes to the user's file and leaves the
    // lower one as it was.
    QCOMPARE(systemText, QByteArray("[G]\nsystemOnly=1\nboth=system\n[SystemGroup]\nk=v\n"));
    const QByteArray userText = VexaTest::readFile(userFile(m_name));
    // Values that only came from the system copy must not be copied into the user's file.
    // Otherwise they would be frozen there, and a later change of the system copy would no longer
    // reach the user.
    QVERIFY2(userText.contains("written=3") && userText.contains("both=user") && !userText.contains("systemOnly"),
             userText.constData());
}

void VConfigTest::cascadingDeletionMasksSystemCopy()
{
    QVERIFY(VexaTest::writeFile(systemFile(m_name), "[G]\nk=system\n[Schema]\nColor=1,2,3\n"));
    {
        // The system copy cannot be changed, so each deletion has to be recorded in the user's
        // file. A new object then reads both files and has to find the key and the group gone.
        VConfig config(m_name, VConfig::NoGlobals);
        config.group("G").deleteEntry("k");
        config.deleteGroup("Schema");
    }
    VConfig config(m_name, VConfig::NoGlobals);
    QVERIFY(!config.group("G").hasKey("k"));
    QVERIFY(!config.hasGroup("Schema"));
    // Writing the key again lifts the mask.
    config.group("G").writeEntry("k", "user");
    QVERIFY(config.sync());
    // The new value has to replace the recorded deletion in the file; if both stayed, the key
    // could still read as deleted here.
    VConfig again(m_name, VConfig::NoGlobals);
    QCOMPARE(again.group("G").readEntry("k", QString()), QStringLiteral("user"));
}

// The three flags say which level should report a lock, and the last column what k should read as
// when the user's file says "user". A lock on an outer level holds for the inner ones too: a
// locked file means a locked group and a locked key.
void VConfigTest::immutableSystemCopy_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<bool>("fileLocked");
    QTest::addColumn<bool>("groupLocked");
    QTest::addColumn<bool>("keyLocked");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing locked") << QByteArray("[G]\nk=system\n") << false << false << false << "user";
    QTest::newRow("key locked") << QByteArray("[G]\nk[$i]=system\n") << false << false << true << "system";
    QTest::newRow("group locked") << QByteArray("[G][$i]\nk=system\n") << false << true << true << "system";
    // The lock covers keys the system copy does not even have. The user's k is ignored and nothing
    // takes its place, so the key is missing altogether.
    QTest::newRow("locked group without the key")
        << QByteArray("[G][$i]\nother=1\n") << false << true << true << QString();
    // The mark stands in a header of its own, before the first group, and so applies to the whole
    // file.
    QTest::newRow("whole file locked") << QByteArray("[$i]\n[G]\nk=system\n") << true << true << true << "system";
    // A lock on one key must not spread to its neighbours.
    QTest::newRow("other key locked") << QByteArray("[G]\nx[$i]=1\nk=system\n") << false << false << false << "user";
}

void VConfigTest::immutableSystemCopy()
{
    QFETCH(QByteArray, system);
    QFETCH(bool, fileLocked);
    QFETCH(bool, groupLocked);
    QFETCH(bool, keyLocked);
    QFETCH(QString, expected);

    QVERIFY(VexaTest::writeFile(systemFile(m_name), system));
    // The user's copy is the same in all rows, so only the locks in the system copy decide which
    // value is seen.
    QVERIFY(VexaTest::writeFile(userFile(m_name), "[G]\nk=user\n"));
    VConfig config(m_name, VConfig::NoGlobals);
    VConfigGroup g(&config, "G");
    QCOMPARE(config.isImmutable(), fileLocked);
    QCOMPARE(config.isGroupImmutable("G"), groupLocked);
    QCOMPARE(g.isImmutable(), groupLocked);
    // The group Inner is in neither file. It still reports the lock, because it is taken over from
    // the group around it.
    QCOMPARE(VConfigGroup(&g, "Inner").isImmutable(), groupLocked);
    QCOMPARE(g.isEntryImmutable("k"), keyLocked);
    QCOMPARE(g.readEntry("k", QString()), expected);

    // A locked key takes no write and no deletion, in memory or on disk.
    g.writeEntry("k", "written");
    QCOMPARE(g.readEntry("k", QString()), keyLocked ? expected : QStringLiteral("written"));
    g.deleteEntry("k");
    // The second condition is for the row whose locked group lacks the key: k is locked there, yet
    // there is no value that could have survived the deletion.
    QCOMPARE(g.hasKey("k"), keyLocked && !expected.isEmpty());
    config.deleteGroup("G");
    // Here the lock of the group decides, not that of a key: in the row where only k is locked,
    // the group is expected to be gone after deleteGroup().
    QCOMPARE(config.hasGroup("G"), groupLocked);
}

void VConfigTest::immutableMarksSurviveWriting()
{
    // The locks are in the very file that is written to, so rewriting it has to put the marks back
    // on the key and on the header.
    QVERIFY(VexaTest::writeFile(userFile(m_name), "[G]\nk[$i]=locked\nfree=1\n[H][$i]\nx=1\n"));
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        QVERIFY(config.group("G").isEntryImmutable("k"));
        QVERIFY(!config.group("G").isEntryImmutable("free"));
        config.group("G").writeEntry("free", 2);
        // The write to a locked key is ignored without an error; the sync() after it still
        // succeeds because of the other change.
        config.group("G").writeEntry("k", "changed");
        QVERIFY(config.sync());
    }
    const QByteArray text = VexaTest::readFile(userFile(m_name));
    QVERIFY2(text.contains("k[$i]=locked") && text.contains("[H][$i]") && text.contains("free=2"), text.constData());
    VConfig again(m_name, VConfig::SimpleConfig);
    QCOMPARE(again.group("G").readEntry("k", QString()), QStringLiteral("locked"));
    QVERIFY(again.group("H").isImmutable());
}

void VConfigTest::manyLockedGroups()
{
    // Each group of every copy is checked against the locks of the copies
    // below it: by its own path, never by a walk over all the locks.
    QByteArray system;
    QByteArray user;
    // This makes 20,000 locks below and 40,000 groups above them. Comparing each group with every
    // lock would take 800 million comparisons, while looking up a group's own path and its parents
    // takes a few steps each.
    for (int i = 0; i < 20000; ++i) {
        system += "[Locked " + QByteArray::number(i) + "][$i]\nk=system\n";
        user += "[Locked " + QByteArray::number(i) + "][Inner]\nk=user\n";
        user += "[Free " + QByteArray::number(i) + "]\nk=user\n";
    }
    user += "[Locked 7]\nk=user\n";
    QVERIFY(VexaTest::writeFile(systemFile(m_name), system));
    QVERIFY(VexaTest::writeFile(userFile(m_name), user));
    VConfig config(m_name, VConfig::NoGlobals);
    QCOMPARE(config.group("Locked 7").readEntry("k", QString()), QStringLiteral("system"));
    QCOMPARE(config.group("Locked 19999").readEntry("k", QString()), QStringLiteral("system"));
    // The lock on the outer group also shuts out the nested group that only the user's file has.
    QVERIFY(!config.group("Locked 7").group("Inner").hasKey("k"));
    QVERIFY(config.group("Locked 7").group("Inner").isImmutable());
    QCOMPARE(config.group("Free 7").readEntry("k", QString()), QStringLiteral("user"));
    // Locked 7 and Free 7 differ only in the start of the name, so the lock has to be found by the
    // whole name.
    QVERIFY(!config.group("Free 7").isImmutable());
    QVERIFY(!config.group("Locked 1").group("Inner").group("Deeper").hasKey("k"));
    // The system copy is taken away again so that its 20,000 locked groups are not left in the
    // shared folder.
    QFile::remove(systemFile(m_name));
}

void VConfigTest::simpleConfigIgnoresSystemCopies()
{
    QVERIFY(VexaTest::writeFile(systemFile(m_name), "[G]\nk=system\n"));
    VConfig config(m_name, VConfig::SimpleConfig);
    QVERIFY(!config.group("G").hasKey("k"));
    // Not even the group from the system copy is visible, so the file is not merely overridden but
    // left out.
    QCOMPARE(config.groupList(), QStringList());

    QTemporaryDir dir;
    // An absolute path is used as it is, outside the configuration folders, and filePath() returns
    // it unchanged.
    const QString absolute = dir.filePath(QStringLiteral("plain.session"));
    QVERIFY(VexaTest::writeFile(absolute, "[Open Documents]\nCount=2\n"));
    VConfig session(absolute, VConfig::SimpleConfig);
    QCOMPARE(session.filePath(), absolute);
    QCOMPARE(session.group("Open Documents").readEntry("Count", 0), 2);
}

void VConfigTest::shippedCopyIsCascaded()
{
    // tests/shipped-data/config/ is registered as a data folder of the tree.
    QVERIFY(VexaTest::writeFile(systemFile(QStringLiteral("vexacoretestshippedrc")), "[Shipped]\nOverridden=xdg\n"));
    // This test cannot use m_name, because the shipped file has a fixed name. The key From has to
    // come from the shipped copy, and Overridden from the system copy, so the shipped one ranks
    // lowest.
    VConfig config(QStringLiteral("vexacoretestshippedrc"), VConfig::NoGlobals);
    const VConfigGroup g(&config, "Shipped");
    QCOMPARE(g.readEntry("From", QString()), QStringLiteral("source tree"));
    QCOMPARE(g.readEntry("Overridden", QString()), QStringLiteral("xdg"));
    // The fixed name is not renewed by init(), so the file is removed by hand.
    QFile::remove(systemFile(QStringLiteral("vexacoretestshippedrc")));
}

void VConfigTest::writeKeepsOtherGroupsAndKeys()
{
    QVERIFY(VexaTest::writeFile(userFile(m_name), "[Existing]\nk=1\n"));
    // Both objects read the file while it holds only [Existing]. From here on, what each has in
    // memory is out of date as soon as something else writes.
    VConfig first(m_name, VConfig::SimpleConfig);
    VConfig second(m_name, VConfig::SimpleConfig);
    first.group("First").writeEntry("a", 1);
    second.group("Second").writeEntry("b", 2);
    second.group("Existing").writeEntry("k2", 3);
    QVERIFY(first.sync());
    // Someone else adds a key by hand meanwhile.
    QByteArray text = VexaTest::readFile(userFile(m_name));
    QVERIFY(VexaTest::writeFile(userFile(m_name), text + "\n[Hand]\nmade=yes\n"));
    // second never saw [First] or [Hand]. If it wrote just its own picture of the file, both would
    // be lost, so sync() has to read the file again and lay its own changes over it.
    QVERIFY(second.sync());

    VConfig check(m_name, VConfig::SimpleConfig);
    QCOMPARE(check.group("Existing").readEntry("k", 0), 1);
    QCOMPARE(check.group("Existing").readEntry("k2", 0), 3);
    QCOMPARE(check.group("First").readEntry("a", 0), 1);
    QCOMPARE(check.group("Second").readEntry("b", 0), 2);
    QCOMPARE(check.group("Hand").readEntry("made", QString()), QStringLiteral("yes"));
    // And the second object now sees the first one's key too.
    QCOMPARE(second.group("First").readEntry("a", 0), 1);
}

// In each row the test changes k from v to w, and the last column is the complete file expected
// after that. The key and value in the middle are those that must still be readable.
void VConfigTest::rewriteKeepsWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a localized key") << QByteArray("[g]\nk=v\nk[de]=x\n") << "k[de]"
                                     << "x" << QByteArray("[g]\nk=w\nk[de]=x\n");
    QTest::newRow("a localized key with a country")
        << QByteArray("[g]\nName[pt_BR]=Nome\nk=v\n") << "Name[pt_BR]" << "Nome"
        << QByteArray("[g]\nName[pt_BR]=Nome\nk=w\n");
    // \x5b and \x5d are the brackets, so this key reads as k[de] like the one in the first row. It
    // still keeps its escaped spelling in the file, since it was not the key that changed.
    QTest::newRow("a key written escaped by an older version")
        << QByteArray("[g]\nk=v\nk\\x5bde\\x5d=x\n") << "k[de]" << "x"
        << QByteArray("[g]\nk=w\nk\\x5bde\\x5d=x\n");
    QTest::newRow("a lone bracket and a colon") << QByteArray("[g]\na[b:c=1\nk=v\n") << "a[b:c" << "1"
                                                << QByteArray("[g]\na[b:c=1\nk=w\n");
    // The mark [$i] is not part of the name: the key is found as k[de], and the mark is back in
    // the file after writing.
    QTest::newRow("a locked localized key") << QByteArray("[g]\nk=v\nk[de][$i]=x\n") << "k[de]" << "x"
                                            << QByteArray("[g]\nk=w\nk[de][$i]=x\n");
    // The three bytes of the mark come before the first header. They must not hide the group g,
    // and they have to stay at the start of the file.
    QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf[g]\nk=v\nm=1\n") << "m" << "1"
                                       << QByteArray("\xef\xbb\xbf[g]\nk=w\nm=1\n");
    QTest::newRow("a byte-order mark before a comment")
        << QByteArray("\xef\xbb\xbf# made by hand\n\n[g]\nk=v\nm=1\n") << "m" << "1"
        << QByteArray("\xef\xbb\xbf# made by hand\n\n[g]\nk=w\nm=1\n");
}

// A file read and written again with one key changed: every other key
// stays in the form it was read in, and reads as it did.
void VConfigTest::rewriteKeepsWhatWasRead()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QVERIFY(VexaTest::writeFile(userFile(m_name), before));
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        QVERIFY2(config.parseErrors().isEmpty(), qPrintable(config.parseErrors().join(QLatin1Char('\n'))));
        QCOMPARE(config.groupList(), QStringList{QStringLiteral("g")});
        // Read before the write, so that a failure of reading is told from one of writing.
        QCOMPARE(config.group("g").readEntry(key, QString()), value);
        config.group("g").writeEntry("k", "w");
        QVERIFY(config.sync());
    }
    // The whole file is compared, so the order of the lines, the comments and the blank lines are
    // checked as well as the keys.
    QCOMPARE(VexaTest::readFile(userFile(m_name)), after);
    VConfig config(m_name, VConfig::SimpleConfig);
    QCOMPARE(config.group("g").readEntry(key, QString()), value);
    QCOMPARE(config.group("g").readEntry("k", QString()), QStringLiteral("w"));
}

// Content is a file with something wrong in it; the second column holds lines that have to be in
// the file after it is written again, and the other three a key that must be readable in spite of
// the damage.
void VConfigTest::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("keptLines");
    QTest::addColumn<QString>("readableGroup");
    QTest::addColumn<QString>("readableKey");
    QTest::addColumn<QString>("readableValue");

    QTest::newRow("line without equals") << QByteArray("[G]\nok=1\nthis is not an entry\nafter=2\n")
                                         << QByteArrayList{"this is not an entry"} << QStringLiteral("G")
                                         << QStringLiteral("after") << QStringLiteral("2");
    // A header that does not end is no header: the group does not change, so the line after it
    // still belongs to G.
    QTest::newRow("unterminated header") << QByteArray("[G]\nok=1\n[Broken\nafter=2\n") << QByteArrayList{"[Broken"}
                                         << QStringLiteral("G") << QStringLiteral("after") << QStringLiteral("2");
    // Text after the closing bracket makes the header invalid. The next good header starts afresh,
    // and its group is read normally.
    QTest::newRow("junk after header") << QByteArray("[G]x\nk=1\n[H]\nk=2\n") << QByteArrayList{"[G]x"}
                                       << QStringLiteral("H") << QStringLiteral("k") << QStringLiteral("2");
    QTest::newRow("empty key") << QByteArray("[G]\n=orphan\nok=1\n") << QByteArrayList{"=orphan"} << QStringLiteral("G")
                               << QStringLiteral("ok") << QStringLiteral("1");
    QTest::newRow("binary garbage") << QByteArray("[G]\nok=1\n\x01\x02\xff\xfe\n") << QByteArrayList{"\x01\x02\xff\xfe"}
                                    << QStringLiteral("G") << QStringLiteral("ok") << QStringLiteral("1");
    // The byte 0xfc is no valid UTF-8 but is "ü" in Latin-1, so an old file keeps its umlauts. No
    // kept line is listed here, and the test checks only the value.
    QTest::newRow("latin-1 value") << QByteArray("[G]\nname=M\xfcller\n") << QByteArrayList() << QStringLiteral("G")
                                   << QStringLiteral("name") << QStringLiteral("Müller");
    // A lax decoder would read these two bytes as a slash. They have to be refused as UTF-8 and
    // read as two Latin-1 characters instead.
    QTest::newRow("overlong UTF-8 read as Latin-1")
        << QByteArray("[G]\nname=\xc0\xaf\n") << QByteArrayList() << QStringLiteral("G") << QStringLiteral("name")
        << QString::fromLatin1("\xc0\xaf");
    // The three bytes would stand for U+D800, half of a surrogate pair, which is not allowed in
    // UTF-8.
    QTest::newRow("UTF-16 surrogate read as Latin-1")
        << QByteArray("[G]\nname=\xed\xa0\x80\n") << QByteArrayList() << QStringLiteral("G") << QStringLiteral("name")
        << QString::fromLatin1("\xed\xa0\x80");
    // The first two bytes of a sequence of three, with the line ending where the third should be.
    QTest::newRow("cut UTF-8 sequence read as Latin-1")
        << QByteArray("[G]\nname=a\xe2\x82\n") << QByteArrayList() << QStringLiteral("G") << QStringLiteral("name")
        << QString::fromLatin1("a\xe2\x82");
    // The counterpart to the rows above: valid UTF-8 outside the first 65,536 characters must not
    // be mistaken for damage.
    QTest::newRow("four-byte UTF-8 is fine")
        << QByteArray("[G]\nname=\xf0\x9f\x98\x80\n") << QByteArrayList() << QStringLiteral("G")
        << QStringLiteral("name") << QStringLiteral("\U0001F600");
    QTest::newRow("comments are kept") << QByteArray("# top comment\n[G]\n; inner\nok=1\n")
                                       << QByteArrayList{"# top comment", "; inner"} << QStringLiteral("G")
                                       << QStringLiteral("ok") << QStringLiteral("1");
}

void VConfigTest::damagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, keptLines);
    QFETCH(QString, readableGroup);
    QFETCH(QString, readableKey);
    QFETCH(QString, readableValue);
    QVERIFY(VexaTest::writeFile(userFile(m_name), content));
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        QCOMPARE(config.group(readableGroup).readEntry(readableKey, QString()), readableValue);
        // The row with comments also lists lines to keep, but a comment is no damage; it is told
        // apart by its first kept line starting with a hash sign. Rows without kept lines make no
        // demand on the reported errors.
        if (!keptLines.isEmpty() && !keptLines.first().startsWith('#'))
            QVERIFY2(!config.parseErrors().isEmpty(), "a damaged line was not reported");
        // An unrelated change forces the file to be written again, which is when a line that was
        // not understood could get lost.
        config.group("Added").writeEntry("new", "value");
        QVERIFY(config.sync());
    }
    const QByteArray after = VexaTest::readFile(userFile(m_name));
    // The newline is part of what is searched for, so a kept line must not have anything added at
    // its end.
    for (const QByteArray &line : keptLines)
        QVERIFY2(after.contains(line + '\n'), ("lost line " + line + " in:\n" + after).constData());
    VConfig config(m_name, VConfig::SimpleConfig);
    QCOMPARE(config.group(readableGroup).readEntry(readableKey, QString()), readableValue);
    QCOMPARE(config.group("Added").readEntry("new", QString()), QStringLiteral("value"));
}

// A row has either its content or, for the huge files, the name of a kind that bigFile() makes
// only when the row runs. The path and the key say what to look up. An empty list of top groups
// means that they are not compared.
void VConfigTest::hostileFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("bigKind");
    QTest::addColumn<QStringList>("groupPath");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("topGroups");

    // Builds one header with the given number of levels: a depth of 3 gives [g0][g1][g2].
    auto deepHeader = [](int depth) {
        QByteArray header;
        for (int i = 0; i < depth; ++i)
            header += "[g" + QByteArray::number(i) + ']';
        return header;
    };
    // Memory follows the size of the file, and listing the groups never
    // makes the path of every level above the deepest one.
    QTest::newRow("group headers 10,000 deep") << (deepHeader(10000) + "\ndeep=1\n[Top]\nok=1\n") << QString()
                                               << QStringList{"Top"} << "ok" << "1" << QStringList{"Top", "g0"};
    // This header is about 790 KB long. Building the path of each of its 100,000 levels would take
    // some 39 GB, so reading the file passes only if the levels are not all spelled out.
    QTest::newRow("group headers 100,000 deep") << (deepHeader(100000) + "\ndeep=1\n[Top]\nok=1\n") << QString()
                                                << QStringList{"Top"} << "ok" << "1" << QStringList{"Top", "g0"};
    QTest::newRow("nested groups at every depth") <<
        [&]() {
            // Every level from 1 to 2000 gets its own full header, and k holds its depth. The path
            // g0, g1, g2 is three levels deep, so 3 is the value expected there.
            QByteArray all;
            for (int depth = 1; depth <= 2000; ++depth)
                all += deepHeader(depth) + "\nk=" + QByteArray::number(depth) + '\n';
            return all;
        }() << QString() << QStringList{"g0", "g1", "g2"}
                                                  << "k" << "3" << QStringList{"g0"};
    // A line ends at its first NUL byte, as it always has; what follows on
    // that line is lost, the lines after it are read.
    QTest::newRow("NUL in a value") << QByteArray("[G]\nk=a\0b\n", 10) << QString() << QStringList{"G"} << "k"
                                    << "a" << QStringList{"G"};
    // Cut at the NUL, the line is just "k", which has no equals sign and so is no key. The length
    // is passed because the literal would otherwise end at that byte.
    QTest::newRow("NUL in a key") << QByteArray("[G]\nk\0x=1\nok=2\n", 15) << QString() << QStringList{"G"} << "ok"
                                  << "2" << QStringList{"G"};
    // The header is cut to "[G", which is not closed. The group therefore stays A, and the k=1 on
    // the next line is found there.
    QTest::newRow("NUL in a group name") << QByteArray("[A]\n[G\0H]\nk=1\n", 14) << QString() << QStringList{"A"} << "k"
                                         << "1" << QStringList{"A"};
    // Group name, key and value each contain a byte that is not valid UTF-8, so the fallback to
    // Latin-1 has to work in all three places.
    QTest::newRow("invalid UTF-8 read as Latin-1")
        << QByteArray("[G\xff]\nk\xfe=\xc3\n") << QString() << QStringList{QString::fromLatin1("G\xff")}
        << QString::fromLatin1("k\xfe") << QString::fromLatin1("\xc3") << QStringList{QString::fromLatin1("G\xff")};
    // A single key of 52,428,800 characters: even a needless copy or two of it would break the
    // bound of three times the size of the file.
    QTest::newRow("key of 50 MB") << ("[G]\n" + QByteArray(50 * 1024 * 1024, 'K') + "=1\n") << QString()
                                  << QStringList{"G"} << QString(50 * 1024 * 1024, QLatin1Char('K')) << "1"
                                  << QStringList{"G"};
    QTest::newRow("value of 50 MB") << ("[G]\nk=" + QByteArray(50 * 1024 * 1024, 'v') + '\n') << QString()
                                    << QStringList{"G"} << "k" << QString(50 * 1024 * 1024, QLatin1Char('v'))
                                    << QStringList{"G"};
    QTest::newRow("group name of 50 MB") << ('[' + QByteArray(50 * 1024 * 1024, 'N') + "]\nk=1\n") << QString()
                                         << QStringList{QString(50 * 1024 * 1024, QLatin1Char('N'))} << "k" << "1"
                                         << QStringList{QString(50 * 1024 * 1024, QLatin1Char('N'))};
    // Where a small file is expected.
    QTest::newRow("a 200 MB log") << QByteArray() << "log" << QStringList{"Top"} << "missing" << QString()
                                  << QStringList();
    // The noise can contain brackets by chance, so the top groups are not compared; only the key
    // at the end is.
    QTest::newRow("200 MB of noise") << QByteArray() << "noise" << QStringList{"G"} << "last" << "1" << QStringList();
    // bigFile() has no branch of this name, so its last one, with keys of long values, makes this
    // file.
    QTest::newRow("200 MB of long keys") << QByteArray() << "keys" << QStringList{"G"} << "last" << "1"
                                         << QStringList();
    // Refused whole: nothing is read from it, and it is never written over.
    QTest::newRow("a line of 300 MB") << QByteArray() << "line" << QStringList{"G"} << "k" << QString()
                                      << QStringList();
    // The key k1 is in the file, but since the whole file is refused it has to read as missing.
    // The file is far smaller than the others; it is the number of keys that counts.
    QTest::newRow("40 MB of the shortest keys") << QByteArray() << "short" << QStringList{"G"} << "k1" << QString()
                                                << QStringList();
}

void VConfigTest::hostileFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, bigKind);
    QFETCH(QStringList, groupPath);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, topGroups);
    if (!bigKind.isEmpty())
        content = bigFile(bigKind);
    const qint64 size = content.size();
    // The two kinds that have to be refused. For them the child also checks that the object is
    // read-only, has reported an error and does not write.
    const bool refused = bigKind == QLatin1String("line") || bigKind == QLatin1String("short");
    // The digest stands in for the content in the final comparison, so the bytes need not be kept
    // until then.
    const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Sha1);
    QVERIFY(VexaTest::writeFile(userFile(m_name), content));
    // Frees the bytes made by bigFile() before the child starts, so that they do not add to the
    // memory in use while the file is read.
    content.clear();
    content.squeeze();

    // In a child: what fails here may take all memory with it.
    const QString name = m_name;
    // The child's status says which check failed: 2 for too much memory, 3 for a wrong value, 4
    // and 5 for wrong lists of top and nested groups, 6 for a refusal that was not reported, 7 for
    // a sync that should have failed.
    const int status = VexaTest::runInChild([&]() {
        int failed = 0;
        // Reading, looking up and listing the groups, all of it.
        const qint64 growth = peakGrowth([&]() {
            VConfig config(name, VConfig::SimpleConfig);
            VConfigGroup group = config.group(groupPath.first());
            for (int i = 1; i < groupPath.size(); ++i)
                group = group.group(groupPath.at(i));
            if (group.readEntry(key, QString()) != value) {
                failed = 3;
            } else if (!topGroups.isEmpty() && config.groupList() != topGroups) {
                // The list is cut to 200 characters, because a group name in this table can be 50
                // MB long.
                fprintf(stderr, "groups: %s\n", qPrintable(config.groupList().join(QLatin1Char(',')).left(200)));
                failed = 4;
            } else if (groupPath.size() > 1 && config.group(groupPath.first()).groupList() != groupPath.mid(1, 1)) {
                // Needs a path of at least two levels; the first group then has to list exactly
                // the second level as its child.
                failed = 5;
            } else if (refused && (config.accessMode() != VConfig::ReadOnly || config.parseErrors().isEmpty())) {
                failed = 6;
            } else if (refused) {
                // What is written to a file that was not read goes nowhere.
                config.group("G").writeEntry("added", 1);
                if (config.sync())
                    failed = 7;
                // Drops the change that could not be written. Otherwise the destructor would find
                // it pending and try to write it once more.
                config.markAsClean();
            }
        });
        // Three times the file, and some room for what every process
        // allocates on its first use of a path. (A sanitizer's own
        // bookkeeping makes every allocation larger.)
        if (!underSanitizer && growth > 3 * size + 16 * 1024 * 1024) {
            fprintf(stderr, "reading %lld bytes took %lld bytes of memory\n", size, growth);
            return 2;
        }
        return failed;
    });
    const QByteArray after = QCryptographicHash::hash(VexaTest::readFile(userFile(m_name)), QCryptographicHash::Sha1);
    // Removed before the checks, because a failed QVERIFY2 returns at once and would leave up to
    // 300 MB on disk.
    QFile::remove(userFile(m_name));
    QVERIFY2(status == 0, qPrintable(QStringLiteral("the reading child failed at check %1").arg(status)));
    QVERIFY2(after == digest, "the file was changed");
}

// Fifteen rows, from one sixteenth of the file to fifteen. Neither the empty nor the whole file is
// among them.
void VConfigTest::truncatedFile_data()
{
    QTest::addColumn<int>("sixteenths");
    for (int i = 1; i < 16; ++i)
        QTest::newRow(qPrintable(QStringLiteral("cut at %1/16").arg(i))) << i;
}

void VConfigTest::truncatedFile()
{
    QFETCH(int, sixteenths);
    // The sample mixes a comment, a lock on the whole file, escapes, nested groups, marked keys
    // and text of several bytes per character, so the cuts fall into different kinds of content.
    const QByteArray whole("# settings\n"
                           "[$i]\n"
                           "[General]\n"
                           "name=Grüße aus \\s\\x41\\n\n"
                           "list=a\\,b,c\n"
                           "[General][Nested][$i]\n"
                           "locked[$i]=yes\n"
                           "masked[$d]=\n"
                           "[Colors]\n"
                           "Background=255,255,255\n"
                           "Foreground=0,0,0\n"
                           "[Colors][Schema \\x5bdark\\x5d]\n"
                           "Background=10,10,10\n"
                           "Comment=日本語のコメント\n");
    // Multiplying before dividing keeps the cut exact to the byte. It pays no heed to lines or
    // characters, so it can fall in the middle of a UTF-8 sequence.
    const QByteArray cut = whole.left(whole.size() * sixteenths / 16);
    QVERIFY(VexaTest::writeFile(userFile(m_name), cut));
    // The object is made first because its filePath() tells where to write the sample, and
    // reparseConfiguration() then loads it. It serves as the reference, so the expected values
    // need not be typed out.
    VConfig full(QDir::temp().filePath(m_name + QStringLiteral("-whole")), VConfig::SimpleConfig);
    QVERIFY(VexaTest::writeFile(full.filePath(), whole));
    full.reparseConfiguration();

    VConfig config(m_name, VConfig::SimpleConfig);
    // Every key whose line lies whole before the cut reads as in the whole
    // file; the line that was cut is read as what is left of it.
    const QList<QByteArray> lines = whole.split('\n');
    // The offset just behind the current line and its newline. The loop ends at the first line
    // that is not completely inside the cut, newline included.
    int end = 0;
    QString group;
    for (const QByteArray &line : lines) {
        end += line.size() + 1;
        if (end > cut.size())
            break;
        if (line.startsWith('[')) {
            QString header = QString::fromUtf8(line);
            // The lock mark is no part of the path: [General][Nested][$i] becomes
            // [General][Nested]. The header that consists of the mark alone becomes empty and
            // leaves the current group as it is.
            if (header.endsWith(QLatin1String("[$i]")))
                header.chop(4);
            if (!header.isEmpty())
                group = header;
            continue;
        }
        const int eq = line.indexOf('=');
        // Passes over the comment, which has no equals sign, and over keys with a mark, whose
        // names would not be the text before the equals sign.
        if (eq < 0 || line.contains("[$"))
            continue;
        const QString key = QString::fromUtf8(line.left(eq));
        // Taking off the outer brackets and splitting at "][" turns [General][Nested] into General
        // and Nested.
        const QStringList path = group.mid(1, group.size() - 2).split(QStringLiteral("]["));
        VConfigGroup got = config.group(path.first());
        VConfigGroup expected = full.group(path.first());
        for (int i = 1; i < path.size(); ++i) {
            QString name = path.at(i);
            // Only the two escaped brackets occur in the sample's headers, so undoing these is
            // enough: the last group is called "Schema [dark]". A new header with another escape
            // would need it handled here as well.
            name.replace(QLatin1String("\\x5b"), QLatin1String("["))
                .replace(QLatin1String("\\x5d"), QLatin1String("]"));
            got = got.group(name);
            expected = expected.group(name);
        }
        QCOMPARE(got.readEntry(key, QString()), expected.readEntry(key, QString()));
    }
    // A part of the file may hold fewer groups than the whole, but a cut header must not make up
    // an additional one.
    QVERIFY2(config.groupList().size() <= full.groupList().size(),
             qPrintable(QStringLiteral("%1 groups read from a part of a file of %2 groups")
                            .arg(config.groupList().size())
                            .arg(full.groupList().size())));
    QFile::remove(full.filePath());
}

void VConfigTest::unreadableFileIsNeverReplaced()
{
    // A folder where the file should be cannot be read, even by root.
    QVERIFY(QDir().mkpath(userFile(m_name)));
    // The constructor has to cope with the folder: it reports an error and opens read-only,
    // instead of treating the name as a file that is yet to be made.
    VConfig config(m_name, VConfig::SimpleConfig);
    QVERIFY(!config.parseErrors().isEmpty());
    QCOMPARE(config.accessMode(), VConfig::ReadOnly);
    config.group("G").writeEntry("k", 1);
    QVERIFY(!config.sync());
    // A failed sync must not forget the change; the object still counts as having something to
    // write.
    QVERIFY(config.isDirty());
    QVERIFY(QFileInfo(userFile(m_name)).isDir());
    // Gives the pending change up, so that the destructor does not try to write to the folder
    // again.
    config.markAsClean();
}

void VConfigTest::specialFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    // The check has to look at what the link points to, as the link itself is not a FIFO.
    QTest::newRow("link to a FIFO") << "link";
}

void VConfigTest::specialFileIsNotRead()
{
    // Reading a FIFO waits for a writer that never comes; nothing is read
    // from it and nothing is written to it.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // The FIFO is made with the system's mkfifo command, and zero means that it succeeded. A
    // failure here is one of the test's surroundings, not of VConfig.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
    QString path = fifo;
    if (kind == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("x.rc"));
        QVERIFY(QFile::link(fifo, path));
    }
    // This line would never return if the constructor opened the FIFO for reading and waited. What
    // kind of thing the path is has to be found out first.
    VConfig config(path, VConfig::SimpleConfig);
    QVERIFY(!config.parseErrors().isEmpty());
    QVERIFY2(config.parseErrors().first().contains(QLatin1String("not a regular file")),
             qPrintable(config.parseErrors().first()));
    QCOMPARE(config.accessMode(), VConfig::ReadOnly);
    config.group("G").writeEntry("k", 1);
    QVERIFY(!config.sync());
    config.markAsClean();
    const QFileInfo info(fifo);
    // Neither a file nor a folder, yet still there: the FIFO was not replaced by a regular file
    // when the sync was tried.
    QVERIFY(info.exists() && !info.isFile() && !info.isDir());
}

void VConfigTest::unwritableFolderKeepsChanges()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QVERIFY(VexaTest::writeFile(blocker, "not a folder"));
    // The path leads through a regular file, so no folder can be made there. This fails for root
    // as well, unlike a folder that merely lacks the permission to write.
    VConfig config(blocker + QStringLiteral("/sub/x.rc"), VConfig::SimpleConfig);
    config.group("G").writeEntry("k", 1);
    QVERIFY(!config.sync());
    QVERIFY(config.isDirty());
    // After the failed sync the value is still served from memory, and the file in the way is
    // untouched.
    QCOMPARE(config.group("G").readEntry("k", 0), 1);
    QCOMPARE(VexaTest::readFile(blocker), QByteArray("not a folder"));
    config.markAsClean();
}

void VConfigTest::missingFolderIsCreated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not/yet/there/x.rc"));
    {
        VConfig config(path, VConfig::SimpleConfig);
        QVERIFY2(config.parseErrors().isEmpty(), qPrintable(config.parseErrors().join(QLatin1Char('\n'))));
        // A file that does not exist yet is no error: the object starts empty and may be written,
        // even though three levels of folders are missing.
        QCOMPARE(config.accessMode(), VConfig::ReadWrite);
        config.group("G").writeEntry("k", 1);
        QVERIFY(config.sync());
    }
    QVERIFY(QFileInfo(path).isFile());
    // The folders made on the way must not be readable by other users. An empty set of permissions
    // is what is left when the bit is not set.
    QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & QFile::ReadOther, QFile::Permissions());
    VConfig config(path, VConfig::SimpleConfig);
    QCOMPARE(config.group("G").readEntry("k", 0), 1);
}

void VConfigTest::flushOnDestruction()
{
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        config.group("G").writeEntry("k", "v");
        // The change is only in memory at this point and no sync() is called, so the file checked
        // below can only come from the destructor.
        QVERIFY(config.isDirty());
    }
    const QByteArray written = VexaTest::readFile(userFile(m_name));
    QVERIFY2(written.contains("[G]\nk=v\n"), written.constData());
}

void VConfigTest::nonPersistentWritesStayInMemory()
{
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup g(&config, "G");
        g.writeEntry("persistent", 1);
        // The empty set of flags lacks the one for persistent entries, so the value can be read
        // through this object but is left out of the file.
        g.writeEntry("memory", 2, VConfig::WriteConfigFlags());
        QVERIFY(config.sync());
        // Read after the sync on purpose: reading the file again during the merge must not throw
        // the value away.
        QCOMPARE(g.readEntry("memory", 0), 2);
    }
    const QByteArray text = VexaTest::readFile(userFile(m_name));
    QVERIFY2(text.contains("persistent=1") && !text.contains("memory"), text.constData());
}

void VConfigTest::reparseConfiguration()
{
    VConfig config(m_name, VConfig::SimpleConfig);
    config.group("G").writeEntry("mine", 1);
    // Written behind the back of the object, which has already read its still missing file. It
    // therefore does not see the new key until it is told to read again.
    QVERIFY(VexaTest::writeFile(userFile(m_name), "[G]\nexternal=2\n"));
    QCOMPARE(config.group("G").readEntry("external", 0), 0);
    // The pending change has to go to disk before the file is read afresh, and it has to be merged
    // with the external key, not written over it.
    config.reparseConfiguration();
    QCOMPARE(config.group("G").readEntry("external", 0), 2);
    // The pending change was written, not dropped.
    QCOMPARE(config.group("G").readEntry("mine", 0), 1);
    const QByteArray written = VexaTest::readFile(userFile(m_name));
    QVERIFY2(written.contains("mine=1"), written.constData());
}

void VConfigTest::sharedConfig()
{
    VSharedConfig::Ptr a = VSharedConfig::openConfig(m_name, VConfig::NoGlobals);
    VSharedConfig::Ptr b = VSharedConfig::openConfig(m_name, VConfig::NoGlobals);
    // The mode is part of what identifies a shared configuration: the same name with other flags
    // gives a separate object.
    VSharedConfig::Ptr other = VSharedConfig::openConfig(m_name, VConfig::SimpleConfig);
    QCOMPARE(a.data(), b.data());
    QVERIFY(a.data() != other.data());
    VConfigGroup g(a, "G");
    g.writeEntry("k", 5);
    // The value has not been synced, so b sees it only because both pointers lead to the same
    // object.
    QCOMPARE(VConfigGroup(b, "G").readEntry("k", 0), 5);
    // Both pointers to the object are given up, which leaves the group g as its only user in this
    // test.
    a.reset();
    b.reset();
    // The group holds the configuration alive.
    QCOMPARE(g.readEntry("k", 0), 5);
    QVERIFY(g.sync());

    VSharedConfig::Ptr main = VGlobal::config();
    // The main configuration is named after the application with "rc" added, and openConfig()
    // without arguments gives the same object.
    QCOMPARE(main->name(), QCoreApplication::applicationName() + QStringLiteral("rc"));
    QCOMPARE(main.data(), VSharedConfig::openConfig().data());
    // The pointer has to travel through a QVariant and still point to the same object, not to a
    // copy of the configuration.
    QVariant v = QVariant::fromValue(main);
    QCOMPARE(v.value<VSharedConfig::Ptr>().data(), main.data());
}

// The two modes tell exitWriteChild() whether to create a QCoreApplication, as the write at exit
// must not depend on having one.
void VConfigTest::sharedConfigFlushedAtExit_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("with an application object") << QStringLiteral("app");
    QTest::newRow("without one") << QStringLiteral("plain");
}

// A child process writes to its main configuration and ends without syncing.
void VConfigTest::sharedConfigFlushedAtExit()
{
    QFETCH(QString, mode);
    // Two arguments after the program's name make the argc of 3 that main() asks for before it
    // runs exitWriteChild().
    const int rc = VexaTest::runProgram(QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--exit-write"), mode});
    QCOMPARE(rc, 0);
    // Both rows use the same file, named after the component the child sets up. The expected line
    // contains the mode, so what an earlier row left behind cannot satisfy a later one.
    const QByteArray text = VexaTest::readFile(userFile(QStringLiteral("exitwriterrc")));
    QVERIFY2(text.contains("[Written]\nmode=" + mode.toUtf8() + "\n"), text.constData());
}

// Reads the file with Python's configparser, which knows nothing of this class, to show that
// ordinary keys are stored in plain INI form. The names and values hold blanks, colons, equals
// signs and percent signs.
void VConfigTest::configParserReadsPlainKeys()
{
    {
        VConfig config(m_name, VConfig::SimpleConfig);
        VConfigGroup part(&config, "Zazod Part Defaults");
        part.writeEntry("Encoding Prober Type", 1);
        part.writeEntry("Fallback Encoding", "ISO-8859-15");
        VConfigGroup view(&config, "Zazod View Defaults");
        view.writeEntry("Dynamic Word Wrap", true);
        view.writeEntry("URL", "http://example.org/a?b=c:d");
        view.writeEntry("Percent", "100% sure");
        view.writeEntry("Color Background", QColor(255, 255, 255));
        view.writeEntry("Empty", QString());
        VConfigGroup(&config, "Zazod View Defaults").group("Nested").writeEntry("Inner", "x y");
        // The unnamed group gets the header <default> in the file. Without any header configparser
        // would reject its keys, as it accepts none before the first section.
        config.group(QString()).writeEntry("RootKey", "root");
    }
    // interpolation=None keeps "100% sure" from being taken for a reference, strict=True rejects a
    // section or key that appears twice, and optionxform = str keeps the keys' capitals, which
    // would be lowered otherwise.
    const QString script = QStringLiteral("import configparser, json, sys\n"
                                          "p = configparser.ConfigParser(interpolation=None, strict=True)\n"
                                          "p.optionxform = str\n"
                                          "p.read(sys.argv[1], encoding='utf-8')\n"
                                          "print(json.dumps({s: dict(p[s]) for s in p.sections()}, sort_keys=True))\n");
    QByteArray output;
    const int rc = VexaTest::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, userFile(m_name)},
                                        QByteArray(), &output);
    // An exception in the script ends Python with a non-zero code, so a file it cannot parse fails
    // here, with its text in the message.
    QVERIFY2(rc == 0, (VexaTest::readFile(userFile(m_name)) + "\n" + output).constData());
    const QJsonObject sections = QJsonDocument::fromJson(output).object();
    const QJsonObject part = sections.value(QStringLiteral("Zazod Part Defaults")).toObject();
    QCOMPARE(part.value(QStringLiteral("Encoding Prober Type")).toString(), QStringLiteral("1"));
    QCOMPARE(part.value(QStringLiteral("Fallback Encoding")).toString(), QStringLiteral("ISO-8859-15"));
    const QJsonObject view = sections.value(QStringLiteral("Zazod View Defaults")).toObject();
    QCOMPARE(view.value(QStringLiteral("Dynamic Word Wrap")).toString(), QStringLiteral("true"));
    QCOMPARE(view.value(QStringLiteral("URL")).toString(), QStringLiteral("http://example.org/a?b=c:d"));
    QCOMPARE(view.value(QStringLiteral("Percent")).toString(), QStringLiteral("100% sure"));
    QCOMPARE(view.value(QStringLiteral("Color Background")).toString(), QStringLiteral("255,255,255"));
    QCOMPARE(view.value(QStringLiteral("Empty")).toString(), QString());
    QVERIFY2(sections.contains(QStringLiteral("<default>")), output.constData());
    QCOMPARE(sections.value(QStringLiteral("<default>")).toObject().value(QStringLiteral("RootKey")).toString(),
             QStringLiteral("root"));
}

// The child mode of concurrentWritersKeepEachOthersKeys: one sync per key.
static int writeChild(int argc, char **argv)
{
    // Runs as a process of its own and so has no QTest around it; its exit code is all it reports
    // to the parent.
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString group = QStringLiteral("Writer %1").arg(QString::fromLatin1(argv[3]));
    const int rounds = QByteArray(argv[4]).toInt();
    // A new object is made for each key, so each round reads the file, adds one key and writes it
    // back. This gives many chances for the two processes to overlap, which a single sync at the
    // end would not.
    for (int i = 0; i < rounds; ++i) {
        VConfig config(path, VConfig::SimpleConfig);
        config.group(group).writeEntry(QStringLiteral("k%1").arg(i), i);
        if (!config.sync())
            return 1;
    }
    return 0;
}

// The child of sharedConfigFlushedAtExit.
static int exitWriteChild(int argc, char **argv)
{
    const QString mode = QString::fromLatin1(argv[2]);
    // Stays null in the "plain" mode. It is declared before the component, so it is destroyed
    // after it when the function returns.
    std::unique_ptr<QCoreApplication> app;
    if (mode == QLatin1String("app"))
        app.reset(new QCoreApplication(argc, argv));
    // Gives the process its name, which decides the main configuration's file: the parent looks
    // for exitwriterrc.
    VComponentData component("exitwriter");
    // There is no sync() here, so the entry has to reach the file while the process ends, after
    // this function has returned.
    VGlobal::config()->group("Written").writeEntry("mode", mode);
    return 0;
}

// The helper modes are checked before anything else is set up, so the children need no graphical
// application, and QTest never sees their arguments.
int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--write") == 0)
        return writeChild(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--exit-write") == 0)
        return exitWriteChild(argc, argv);
    // The tables contain fonts, and QFont needs a QGuiApplication; a plain QCoreApplication would
    // not do.
    QGuiApplication app(argc, argv);
    VConfigTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "vconfigtest.moc"
