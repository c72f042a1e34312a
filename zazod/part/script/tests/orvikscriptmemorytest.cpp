// Script engines and memory: under an address-space limit a text that takes
// most of the room stays open, and the script engines that the Scripts menu
// and the indenter build after it are not built when there is no room for
// them; the editor goes on without scripts. Each case runs in a child
// process of its own, made before the editor's globals exist.

#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikscript.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "scripttestsupport.h"

#include "vexatest.h"

#include <penna/message.h>

#include <vactioncollection.h>
#include <vurl.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

namespace
{
constexpr qint64 MiB = qint64(1) << 20;

// Limits the child to what it uses now and room more; false when it cannot.
bool limitAddressSpace(qint64 room)
{
    const qint64 inUse = VexaTest::statusBytes("VmSize:");
    const rlimit limit = {rlim_t(inUse + room), rlim_t(inUse + room)};
    return inUse > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

// Writes a file of the line repeated up to size bytes.
bool writeRepeated(const QString &path, const QByteArray &line, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += line;
    for (qint64 written = 0; written < size; written += chunk.size()) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

// A view of the document as a window shows it, without word wrap and with
// the Scripts menu, which loads every command script; null when it could
// not be shown.
ZazodView *showView(ZazodDocument &doc)
{
    ZazodView *view = new ZazodView(&doc, nullptr);
    view->actionCollection();
    view->config()->setDynWordWrap(false);
    view->resize(400, 300);
    view->show();
    if (!QTest::qWaitForWindowExposed(view))
        return nullptr;
    doc.setActiveView(view);
    view->grab();
    return view;
}

// Types a character into the first line of a text of size bytes, paints and
// saves a copy: 0, or 2 when it was not saved, 3 when the copy is not one
// character longer.
int editAndSave(ZazodDocument &doc, ZazodView *view, qint64 size, const QString &copy)
{
    view->setCursorPosition(Penna::Cursor(0, 3));
    doc.typeChars(view, QStringLiteral("x"));
    view->grab();
    if (!doc.saveAs(VUrl::fromLocalFile(copy)))
        return 2;
    return QFileInfo(copy).size() == size + 1 ? 0 : 3;
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

// Writes a journal of path (whose text is fileText) holding one pasted
// transaction of count lines of line, inserted at the start.
bool writePasteJournal(const QString &path, const QByteArray &fileText, const QByteArray &line, int count)
{
    const QFileInfo info(path);
    QFile journal(info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".zazod-swp"));
    if (!journal.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&journal);
    stream << QByteArray("Zazod Swap File 2.0") << QCryptographicHash::hash(fileText, QCryptographicHash::Md5)
           << qint8('S');
    for (int i = 0; i < count; ++i)
        stream << qint8('I') << qint32(i) << qint32(0) << line << qint8('W') << qint32(i) << qint32(line.size());
    stream << qint8('E');
    return journal.flush();
}
}

class ZazodScriptMemoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textTakesTheRoom_data();
    void textTakesTheRoom();
    void roomLeftForEditing();
    void noRoomNoEngine();
    void journalTakesTheRoom_data();
    void journalTakesTheRoom();
};

void ZazodScriptMemoryTest::textTakesTheRoom_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("lineLengthLimit");
    QTest::addColumn<qint64>("textRoom");
    // The room beyond the first engine's is less than the text takes (some
    // three times its size in a file): the text comes first, and the engine of
    // the Scripts menu, made with the view, then finds too little.
    QTest::newRow("a large file") << QByteArray("int main(int argc, char **argv) { return argc; } // 52\n") << 96 * MiB
                                  << 0 << 120 * MiB;
    QTest::newRow("a long non-ASCII line") << QByteArray("\xc3\xa9\xe2\x82\xac\xc3\xbc") << 24 * MiB << -1 << 60 * MiB;
    QTest::newRow("a long plain line") << QByteArray("abcdefghijklmnopqrstuvwxyz012345") << 48 * MiB << -1 << 80 * MiB;
}

void ZazodScriptMemoryTest::textTakesTheRoom()
{
    QFETCH(QByteArray, line);
    QFETCH(qint64, size);
    QFETCH(int, lineLengthLimit);
    QFETCH(qint64, textRoom);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QVERIFY(writeRepeated(path, line, size));
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));

    // 0: opened, painted, typed in and saved; 10: refused with a message.
    const int code = VexaTest::runInChild([&]() -> int {
        if (!limitAddressSpace(qint64(2200) * MiB + textRoom))
            return 77;
        ZazodDocument doc;
        doc.config()->setLineLengthLimit(lineLengthLimit);
        const bool opened = doc.openUrl(VUrl::fromLocalFile(path));
        ZazodView *view = showView(doc);
        if (!view)
            return 77;
        if (!opened)
            return doc.openingError() ? 10 : 1;
        return editAndSave(doc, view, QFileInfo(path).size(), copy);
    });
    if (code == 77)
        QSKIP("the child's view could not be shown or its address space limited");
    QVERIFY2(code == 0 || code == 10,
             qPrintable(QStringLiteral("check %1 failed (1 refused without a message, 2 not saved, 3 saved wrong, "
                                       "-1 the child crashed)")
                            .arg(code)));
}

void ZazodScriptMemoryTest::roomLeftForEditing()
{
    // A long line opened, then a limit that leaves room for the first engine
    // and a little more: an engine built there would leave too little to edit
    // the line and save it, so none is.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.txt"));
    QVERIFY(writeRepeated(path, "abcdefghijklmnopqrstuvwxyz012345", 100 * MiB));
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    const int code = VexaTest::runInChild([&]() -> int {
        try {
            ZazodDocument doc;
            doc.config()->setLineLengthLimit(-1);
            if (!doc.openUrl(VUrl::fromLocalFile(path)))
                return 1;
            if (!limitAddressSpace(qint64(2200 + 128) * MiB))
                return 77;
            ZazodView *view = showView(doc);
            if (!view)
                return 77;
            return editAndSave(doc, view, QFileInfo(path).size(), copy);
        } catch (const std::bad_alloc &) {
            return 4;
        }
    });
    if (code == 77)
        QSKIP("the child's view could not be shown or its address space limited");
    QVERIFY2(code == 0, qPrintable(QStringLiteral("check %1 failed (1 not opened, 2 not saved, 3 saved wrong, 4 out of "
                                                  "memory, -1 the child crashed)")
                                       .arg(code)));
}

void ZazodScriptMemoryTest::noRoomNoEngine()
{
    // Too little room for any engine: scripts are not loaded, the indenter
    // of a script mode falls back to the normal one, the rest works.
    const int code = VexaTest::runInChild([]() -> int {
        if (!limitAddressSpace(256 * MiB))
            return 77;
        ZazodDocument doc;
        doc.setText(QStringLiteral("    a"));
        ZazodView *view = showView(doc);
        if (!view)
            return 77;
        ZazodScript script(QStringLiteral("function f() { return 1; }"), ZazodScript::InputText);
        if (script.load() || !script.stopped())
            return 1;
        doc.config()->setIndentationMode(QStringLiteral("python"));
        if (doc.autoIndent()->modeName() != QLatin1String("python"))
            return 77;
        view->setCursorPosition(Penna::Cursor(0, 5));
        doc.newLine(view);
        doc.typeChars(view, QStringLiteral("b"));
        if (doc.autoIndent()->modeName() != QLatin1String("normal"))
            return 2;
        return doc.text() == QLatin1String("    a\n    b") ? 0 : 3;
    });
    if (code == 77)
        QSKIP("the child's view could not be shown, its address space limited or the Python indenter found");
    QVERIFY2(code == 0, qPrintable(QStringLiteral("check %1 failed (1 a script loaded or not left out, 2 the indenter "
                                                  "kept the script, 3 typing, -1 the child crashed)")
                                       .arg(code)));
}

void ZazodScriptMemoryTest::journalTakesTheRoom_data()
{
    QTest::addColumn<qint64>("textRoom");
    QTest::addColumn<bool>("recovers");
    // The journal's pasted lines take some six times their size once
    // replayed (the lines, and their copies kept for undo).
    QTest::newRow("room for the recovered text") << 480 * MiB << true;
    QTest::newRow("room for some of it") << 96 * MiB << false;
    QTest::newRow("room for little of it") << 48 * MiB << false;
}

void ZazodScriptMemoryTest::journalTakesTheRoom()
{
    // A small file whose journal holds a paste of many lines, opened in a
    // view whose Scripts menu built an engine while there was room; then the
    // text of the journal comes into the room that is left.
    QFETCH(qint64, textRoom);
    QFETCH(bool, recovers);
    const int count = 25000;
    QByteArray line(1024, 'a');
    for (int i = 0; i < line.size(); i += 50)
        line[i] = char('a' + (i / 50) % 26);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pasted.txt"));
    QVERIFY(writeAll(path, "start\n"));
    QVERIFY(writePasteJournal(path, "start\n", line, count));
    const QString journal = dir.filePath(QStringLiteral(".pasted.txt.zazod-swp"));
    const QByteArray journalDigest = digestOf(journal);
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));

    // 0: recovered, painted, typed in and saved; 10: refused with a message,
    // the file's text shown read-only and the recovery still offered.
    const int code = VexaTest::runInChild([&]() -> int {
        try {
            ZazodDocument doc;
            if (!doc.openUrl(VUrl::fromLocalFile(path)))
                return 1;
            ZazodView *view = showView(doc);
            if (!view || !limitAddressSpace(textRoom))
                return 77;
            doc.recoverData();
            view->grab();
            if (doc.lines() == count + 2)
                return editAndSave(doc, view, qint64(count) * (line.size() + 1) + 6, copy);
            bool told = false;
            for (const Penna::Message *message : doc.findChildren<Penna::Message *>())
                told = told || message->text().contains(QLatin1String("memory"));
            if (doc.text() != QLatin1String("start\n") || doc.isReadWrite() || !doc.isDataRecoveryAvailable())
                return 5;
            return told ? 10 : 6;
        } catch (const std::exception &) {
            return 4;
        }
    });
    if (code == 77)
        QSKIP("the child's view could not be shown or its address space limited");
    QVERIFY2(code == (recovers ? 0 : 10),
             qPrintable(QStringLiteral(
                            "check %1 failed (1 not opened, 2 not saved, 3 saved wrong, 4 out of memory or threads, "
                            "5 refused but not back to the file, 6 refused without a message, 0 "
                            "recovered, 10 refused, -1 the child crashed)")
                            .arg(code)));
    if (!recovers)
        QCOMPARE(digestOf(journal), journalDigest);
}

QTEST_MAIN(ZazodScriptMemoryTest)

#include "orvikscriptmemorytest.moc"
