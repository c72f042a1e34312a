// The view's encoding menu (scripts in order, the current encoding marked,
// a choice reloading the document once with the chosen encoding, names
// without codec) and its clipboard-history menu (order, labels, pasting).

#include "orvikpastemenu.h"
#include "orvikviewencodingaction.h"
#include "viewfixture.h"

#include <vcharsets.h>
#include <vglobal.h>
#include <vmenu.h>
#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <QTextCodec>

using namespace ViewFixture;

namespace
{
// The first entry of the menu whose name stands for the codec of mib.
QAction *entryFor(ZazodViewEncodingAction *action, int mib)
{
    // Going through action->menu() also fills the menu on first use, so the lookup works on an
    // action whose menu has not been opened yet.
    for (QAction *script : action->menu()->actions()) {
        if (!script->menu())
            continue;
        for (QAction *entry : script->menu()->actions()) {
            bool known = false;
            // The known flag decides before the codec is looked at, so a name that does not
            // resolve is skipped. Matching by MIB instead of by text lets a test find an entry
            // however the menu spells the encoding.
            QTextCodec *codec = VGlobal::charsets()->codecForName(entry->text(), known);
            if (known && codec->mibEnum() == mib)
                return entry;
        }
    }
    // Null means that no entry stands for this MIB. The callers check for it before they use the
    // result.
    return nullptr;
}

// Reads the labels in menu order and builds nothing itself. The paste menu is filled on
// aboutToShow, so a test emits that signal before it calls this.
QStringList labels(ZazodPasteMenu *menu)
{
    QStringList list;
    for (QAction *entry : menu->menu()->actions())
        list << entry->text();
    return list;
}
}

// Drives the two menus without showing a window: a test emits the menu's aboutToShow by hand, then
// triggers entries and looks at the document. Signal counters are connected before the step they
// watch, since a count of 0 is often the result wanted. Tests that need a file of known bytes
// build their own document from a temporary directory, the others use the shared fixture. The
// clipboard history belongs to the ZazodGlobal singleton and is not reset between tests, so the
// paste tests look at the newest entries.
class ViewMenusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void scriptsAreSorted();
    void entriesMadeOnFirstUse_data();
    void entriesMadeOnFirstUse();
    void reloadMarksBadBytes();
    void mibForName_data();
    void mibForName();
    void invalidName();
    void openingMarksCurrentEncoding();
    void choosingReloadsOnce_data();
    void choosingReloadsOnce();
    void entryWithoutCodec();

    void pasteMenuOrderAndSize();
    void pasteMenuLabels_data();
    void pasteMenuLabels();
    void pasteMenuPastes();

private:
    // Set by the tests that need a plain document and view, and dropped in cleanup(). The actions
    // in those tests are locals, so they are gone before the document and view they point to.
    std::unique_ptr<Fixture> f;
};

// Qt Test runs this after each test function and each data row, also after a failed one, so no row
// sees the document of the row before it.
void ViewMenusTest::cleanup()
{
    f.reset();
}

void ViewMenusTest::scriptsAreSorted()
{
    f.reset(new Fixture(numberedLines(2)));
    ZazodViewEncodingAction action(f->doc.get(), f->view, QStringLiteral("E&ncoding"), nullptr);
    QCOMPARE(action.toolBarMode(), VSelectAction::MenuMode);

    QStringList titles;
    int entries = 0;
    for (QAction *script : action.menu()->actions()) {
        QVERIFY(script->menu());
        titles << script->text();
        entries += script->menu()->actions().size();
    }
    // A list of one or no titles would pass the order check below without proving anything, so
    // several scripts are required first.
    QVERIFY2(titles.size() > 3, qPrintable(titles.join(QLatin1Char('|'))));
    QStringList sorted = titles;
    // QString's own operator compares code units, so the order expected here does not depend on
    // the locale.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(titles, sorted);

    int expected = 0;
    // The first string of each list is the script's name and the rest are its encodings: a list of
    // one title and three encodings adds 3.
    for (const QStringList &script : VGlobal::charsets()->encodingsByScript())
        expected += script.size() - 1;
    QCOMPARE(entries, expected);
}

void ViewMenusTest::entriesMadeOnFirstUse_data()
{
    QTest::addColumn<bool>("byOpening");
    QTest::newRow("the menu opens") << true;
    QTest::newRow("the menu is asked for") << false;
}

void ViewMenusTest::entriesMadeOnFirstUse()
{
    QFETCH(bool, byOpening);
    f.reset(new Fixture(numberedLines(2)));
    QVERIFY(f->doc->config()->setEncoding(QStringLiteral("KOI8-R")));
    // This is the action the view made for itself, found by its name in the view, not a local one
    // as in the other tests. That way the state of a freshly built view is tested.
    auto *viewAction = qobject_cast<ZazodViewEncodingAction *>(f->view->action(QStringLiteral("set_encoding")));
    QVERIFY(viewAction);
    // Seen as a plain action, as hosts and menus see it.
    QAction *plain = viewAction;
    // Asking through the QAction pointer does not fill the menu, while asking through the
    // ZazodViewEncodingAction pointer does. The rest of the test relies on this difference, so
    // reads that must not fill the menu go through plain.
    QVERIFY2(plain->menu()->actions().isEmpty(), "a new view's encoding menu already has its entries");

    // What the platform's registry gives, in the menu's order.
    QList<QPair<QString, QStringList>> expected;
    for (const QStringList &script : VGlobal::charsets()->encodingsByScript()) {
        if (!script.isEmpty())
            expected.append({script.first(), script.mid(1)});
    }
    // Sorts by script name alone. Being stable, it leaves scripts of equal name in registry order,
    // and the encodings inside a script are not sorted at all.
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const QPair<QString, QStringList> &a, const QPair<QString, QStringList> &b) { return a.first < b.first; });
    const auto entriesOf = [plain]() {
        QList<QPair<QString, QStringList>> found;
        for (QAction *script : plain->menu()->actions()) {
            QStringList names;
            // A script without a submenu is listed with no names, so it shows up as a difference
            // in the comparison and not as a crash.
            if (script->menu()) {
                for (QAction *entry : script->menu()->actions())
                    names << entry->text();
            }
            found.append({script->text(), names});
        }
        return found;
    };

    // The two ways to fill the menu. In the second row the call to viewAction->menu() is itself
    // the trigger, and it must hand back the very menu that plain already had.
    if (byOpening)
        emit plain->menu()->aboutToShow();
    else
        QCOMPARE(viewAction->menu(), plain->menu());
    QCOMPARE(entriesOf(), expected);
    // The action pointers are kept as well as the labels: a menu cleared and rebuilt with the same
    // texts would pass a comparison of labels but not one of pointers.
    const QList<QAction *> scripts = plain->menu()->actions();
    // Only opening has to mark the current encoding, so the other row checks the mark after the
    // aboutToShow below. entryFor() fills the menu too, which is why it runs after the entries
    // were compared.
    if (byOpening) {
        QAction *entry = entryFor(viewAction, 2084);
        QVERIFY2(entry && entry->isChecked(), "opening did not mark the document's encoding");
        QCOMPARE(viewAction->currentCodecMib(), 2084);
    }

    // Opened and asked for again: nothing is made twice.
    emit plain->menu()->aboutToShow();
    viewAction->menu();
    QCOMPARE(plain->menu()->actions(), scripts);
    QCOMPARE(entriesOf(), expected);
    QCOMPARE(viewAction->currentCodecMib(), 2084);
}

void ViewMenusTest::mibForName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mib");

    QTest::newRow("UTF-8") << "UTF-8" << 106;
    QTest::newRow("ISO-8859-1") << "ISO-8859-1" << 4;
    QTest::newRow("ISO-8859-15") << "ISO-8859-15" << 111;
    QTest::newRow("KOI8-R") << "KOI8-R" << 2084;
    QTest::newRow("Shift_JIS") << "Shift_JIS" << 17;
    QTest::newRow("windows-1252") << "windows-1252" << 2252;
    // Menu texts may carry a description around the codec's name; the name in parentheses must
    // still resolve to the same MIB as the bare "KOI8-R".
    QTest::newRow("descriptive name") << "Cyrillic ( KOI8-R )" << 2084;
}

void ViewMenusTest::mibForName()
{
    QFETCH(QString, name);
    QFETCH(int, mib);

    f.reset(new Fixture(numberedLines(2)));
    ZazodViewEncodingAction action(f->doc.get(), f->view, QStringLiteral("E&ncoding"), nullptr);
    // Starts as false so that the true checked below can only come from the call. invalidName()
    // starts with true for the same reason.
    bool ok = false;
    QCOMPARE(action.mibForName(name, &ok), mib);
    QVERIFY(ok);
    QCOMPARE(action.codecForMib(mib)->mibEnum(), mib);
    // 2 is the value mibForName() returns for an unknown name, and codecForMib() answers it with
    // the codec of the locale.
    QCOMPARE(action.codecForMib(2), QTextCodec::codecForLocale());
}

void ViewMenusTest::invalidName()
{
    f.reset(new Fixture(numberedLines(2)));
    ZazodViewEncodingAction action(f->doc.get(), f->view, QStringLiteral("E&ncoding"), nullptr);
    // Has to come before the call that warns. Qt Test also fails the test if the announced message
    // does not arrive, so this checks the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid codec name: \"no-such-codec\"")));
    bool ok = true;
    QCOMPARE(action.mibForName(QStringLiteral("no-such-codec"), &ok), 2);
    QVERIFY(!ok);
}

void ViewMenusTest::openingMarksCurrentEncoding()
{
    f.reset(new Fixture(numberedLines(2)));
    QVERIFY(f->doc->config()->setEncoding(QStringLiteral("KOI8-R")));
    ZazodViewEncodingAction action(f->doc.get(), f->view, QStringLiteral("E&ncoding"), nullptr);
    int reloads = 0;
    connect(f->doc.get(), &Penna::Document::reloaded, f->view, [&reloads]() { ++reloads; });
    int chosen = 0;
    // triggered is overloaded, so QOverload picks the one that carries the codec.
    connect(&action, QOverload<QTextCodec *>::of(&ZazodViewEncodingAction::triggered), f->view,
            [&chosen]() { ++chosen; });

    emit action.menu()->aboutToShow();
    QCOMPARE(action.currentCodecMib(), 2084);
    QCOMPARE(action.currentCodec()->mibEnum(), 2084);
    QAction *entry = entryFor(&action, 2084);
    QVERIFY(entry && entry->isChecked());
    QAction *other = entryFor(&action, 106);
    QVERIFY(other && !other->isChecked());
    // Marking an entry must not look like a choice: no reload, no signal, and no encoding noted
    // for the next reload.
    QCOMPARE(reloads, 0);
    QCOMPARE(chosen, 0);
    QVERIFY(!f->doc->userSetEncodingForNextReload());
}

void ViewMenusTest::choosingReloadsOnce_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("mib");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("before");

    // The file is first read as "before" (an encoding that decodes every
    // byte), so that the loader's own guess never is the entry chosen.
    QTest::newRow("ISO-8859-1") << "ISO-8859-1" << 4 << QString::fromUtf8("Grüße aus Köln") << 2084;
    // The euro sign tells this pair apart: ISO-8859-15 stores it as byte 0xA4, which ISO-8859-1
    // reads as the currency sign. If the second reload kept the old encoding, the text would
    // differ from the sample.
    QTest::newRow("ISO-8859-15") << "ISO-8859-15" << 111 << QString::fromUtf8("Preis: 5 € für Œuvres") << 4;
    QTest::newRow("KOI8-R") << "KOI8-R" << 2084 << QString::fromUtf8("Привет, мир") << 4;
    // The encoding column is passed to iconv, while the menu entry is found by MIB, so its
    // spelling need not match the menu's.
    QTest::newRow("Shift_JIS") << "SHIFT_JIS" << 17 << QString::fromUtf8("日本語のテキスト") << 4;
    QTest::newRow("windows-1252") << "WINDOWS-1252" << 2252 << QString::fromUtf8("„Zitat“ – café") << 4;
}

void ViewMenusTest::choosingReloadsOnce()
{
    QFETCH(QString, encoding);
    QFETCH(int, mib);
    QFETCH(QString, sample);
    QFETCH(int, before);

    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    if (iconv.isEmpty())
        QSKIP("iconv is not installed");

    // The sample, converted by a program of its own, in the chosen encoding.
    QTemporaryDir dir;
    // The directory is declared before the document, so it is removed after the document is gone.
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample.txt"));
    QProcess convert;
    convert.start(iconv, {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), encoding});
    QVERIFY(convert.waitForStarted());
    convert.write(sample.toUtf8());
    // Tells iconv that its input has ended. Without this it would keep waiting for more, and
    // waitForFinished() would run into its timeout.
    convert.closeWriteChannel();
    QVERIFY(convert.waitForFinished());
    // iconv fails on a character the target encoding lacks, so a sample that does not suit its row
    // is caught here and not as a wrong text later.
    QCOMPARE(convert.exitCode(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(convert.readAllStandardOutput());
    file.close();

    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    auto *view = new ZazodView(&doc, nullptr);
    ZazodViewEncodingAction action(&doc, view, QStringLiteral("E&ncoding"), nullptr);
    int reloads = 0;
    connect(&doc, &Penna::Document::reloaded, view, [&reloads]() { ++reloads; });
    QList<int> chosen;
    // A null codec is noted as -1, so it would show in the list compared below.
    connect(&action, QOverload<QTextCodec *>::of(&ZazodViewEncodingAction::triggered), view,
            [&chosen](QTextCodec *codec) { chosen << (codec ? codec->mibEnum() : -1); });

    emit action.menu()->aboutToShow();
    QAction *first = entryFor(&action, before);
    QVERIFY(first);
    first->trigger();
    // Runs the event loop until the count is reached, so the reload may come later than the
    // trigger. Since the entry in use reloads nothing, reaching 1 also shows that the file was not
    // already being read as "before".
    QTRY_COMPARE(reloads, 1);
    QCOMPARE(doc.config()->codec()->mibEnum(), before);

    // Opened again so that the mark follows the encoding now in use before the next choice is
    // made.
    emit action.menu()->aboutToShow();
    QAction *entry = entryFor(&action, mib);
    QVERIFY(entry);
    entry->trigger();
    QTRY_COMPARE(reloads, 2);
    // One signal per choice and in order: the ISO-8859-1 row gives 2084, then 4.
    QCOMPARE(chosen, QList<int>({before, mib}));
    QCOMPARE(doc.text(), sample);
    QCOMPARE(doc.config()->codec()->mibEnum(), mib);
    QCOMPARE(action.currentCodecMib(), mib);
    // The choice held for that reload only.
    QVERIFY(!doc.userSetEncodingForNextReload());

    // The entry in use reloads nothing.
    entry->trigger();
    // Gives a reload that was merely queued the chance to arrive before the counts are compared.
    QCoreApplication::processEvents();
    QCOMPARE(reloads, 2);
    QCOMPARE(chosen.size(), 2);
}

// A Latin-1 file reloaded as UTF-8: every byte that is no UTF-8 shows as the
// replacement character, and the document stays safe from a save.
void ViewMenusTest::reloadMarksBadBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("latin1.txt"));
    // A hex escape takes in every hex digit that follows it. Here a space and an "m" end the two
    // escapes; a letter from a to f in that place would become part of the number.
    const QByteArray bytes("caf\xe9 cr\xe8me\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    // The first load gets the accents right, so the marks found later come from the reload as
    // UTF-8.
    QCOMPARE(doc.line(0), QString::fromUtf8("café crème"));
    auto *view = new ZazodView(&doc, nullptr);
    ZazodViewEncodingAction action(&doc, view, QStringLiteral("E&ncoding"), nullptr);
    int reloads = 0;
    connect(&doc, &Penna::Document::reloaded, view, [&reloads]() { ++reloads; });
    emit action.menu()->aboutToShow();
    QAction *utf8 = entryFor(&action, 106);
    QVERIFY(utf8);
    utf8->trigger();
    QTRY_COMPARE(reloads, 1);

    QCOMPARE(doc.config()->codec()->mibEnum(), 106);
    // 0xE9 and 0xE8 each open a three-byte sequence in UTF-8, but a space and an "m" follow them.
    // Each bad byte becomes one replacement character, and the character after it is kept.
    QCOMPARE(doc.line(0), QStringLiteral("caf\uFFFD cr\uFFFDme"));
    QVERIFY2(!doc.line(0).contains(QChar(0)),
             qPrintable(QStringLiteral("NUL at column %1").arg(doc.line(0).indexOf(QChar(0)))));
    // Read-only with its warning, as for any load with undecodable bytes:
    // saving asks for a place and keeps the file when that is cancelled.
    QVERIFY(!doc.isReadWrite());
    QVERIFY(doc.openingError());
    VScriptedDialogResponder responder;
    // Set up before the save, which would otherwise ask without a scripted answer. The 0 stands
    // for the cancelled dialog, so documentSave() returns false.
    responder.expect(VDialogResponder::EncodingFileDialog, 0, QStringLiteral("getSaveUrlAndEncoding"));
    QVERIFY(!doc.documentSave());
    // Nothing left pending means the dialog really was asked for, so the save did not fail for
    // some other reason before it.
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void ViewMenusTest::entryWithoutCodec()
{
    f.reset(new Fixture(numberedLines(2)));
    ZazodViewEncodingAction action(f->doc.get(), f->view, QStringLiteral("E&ncoding"), nullptr);
    // The menu has to be filled before first() is taken, which action.menu() does here.
    auto *script = qobject_cast<VSelectAction *>(action.menu()->actions().first());
    QVERIFY(script);
    QAction *entry = script->addAction(QStringLiteral("no-such-codec"));
    int emitted = 0;
    connect(&action, QOverload<QTextCodec *>::of(&ZazodViewEncodingAction::triggered), f->view,
            [&emitted]() { ++emitted; });
    // Both overloads count into the same number, so neither the codec nor the text may be
    // announced for a name without codec.
    connect(&action, QOverload<const QString &>::of(&VSelectAction::triggered), f->view, [&emitted]() { ++emitted; });
    int reloads = 0;
    // Listens to the start of a reload, so one that began but did not finish would be counted too.
    connect(f->doc.get(), &Penna::Document::aboutToReload, f->view, [&reloads]() { ++reloads; });

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid codec name: \"no-such-codec\"")));
    entry->trigger();
    QCOMPARE(emitted, 0);
    QCOMPARE(reloads, 0);
    QVERIFY(!f->doc->userSetEncodingForNextReload());
}

// The history holds ten texts, newest first. Of the twelve copied, "text 0" and "text 1" fall out,
// and anything left by earlier tests goes with them.
void ViewMenusTest::pasteMenuOrderAndSize()
{
    f.reset(new Fixture({QString()}));
    ZazodPasteMenu menu(QStringLiteral("Clipboard &History"), f->view);
    for (int i = 0; i < 12; ++i)
        ZazodGlobal::self()->copyToClipboard(QStringLiteral("text %1").arg(i));

    emit menu.menu()->aboutToShow();
    const QStringList shown = labels(&menu);
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown.first(), QStringLiteral("text 11"));
    QCOMPARE(shown.last(), QStringLiteral("text 2"));
    // An entry carries its index in the history, and pasting goes by that index and not by the
    // label.
    QCOMPARE(menu.menu()->actions().at(3)->data().toInt(), 3);

    // Each opening builds the menu anew.
    ZazodGlobal::self()->copyToClipboard(QStringLiteral("newest"));
    emit menu.menu()->aboutToShow();
    QCOMPARE(labels(&menu).size(), 10);
    QCOMPARE(labels(&menu).first(), QStringLiteral("newest"));
}

void ViewMenusTest::pasteMenuLabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");

    const QString text48 = QString(48, QLatin1Char('x'));
    QTest::newRow("48 characters") << text48 << text48;
    // 48 characters is the longest text shown whole. One more and the label is the first 48 plus
    // three dots, so 51 characters long.
    QTest::newRow("49 characters") << text48 + QLatin1Char('y') << text48 + QStringLiteral("...");
    QTest::newRow("line feeds") << "one\ntwo\n" << "one two ";
    // A single ampersand in a menu text marks the shortcut letter, so it is doubled to be shown as
    // itself.
    QTest::newRow("ampersand") << "a & b" << "a && b";
}

void ViewMenusTest::pasteMenuLabels()
{
    QFETCH(QString, text);
    QFETCH(QString, label);

    f.reset(new Fixture({QString()}));
    ZazodPasteMenu menu(QStringLiteral("Clipboard &History"), f->view);
    ZazodGlobal::self()->copyToClipboard(text);
    emit menu.menu()->aboutToShow();
    // The history may still hold texts from other rows, so only the newest entry is compared.
    QCOMPARE(labels(&menu).first(), label);
}

void ViewMenusTest::pasteMenuPastes()
{
    // The document starts as one empty line, so after pasting its text is exactly what was pasted.
    f.reset(new Fixture({QString()}));
    ZazodPasteMenu menu(QStringLiteral("Clipboard &History"), f->view);
    ZazodGlobal::self()->copyToClipboard(QStringLiteral("first & line\nsecond"));
    ZazodGlobal::self()->copyToClipboard(QStringLiteral("newer"));
    emit menu.menu()->aboutToShow();

    // Entry 1 is the older text. It must arrive with its single ampersand and its line break, not
    // in the form its label has.
    menu.menu()->actions().at(1)->trigger();
    QCOMPARE(f->doc->text(), QStringLiteral("first & line\nsecond"));

    // An index past the history pastes nothing.
    QAction *stale = menu.menu()->actions().at(0);
    // Valid indexes run from 0 to size - 1, so size is the first one past the end.
    stale->setData(ZazodGlobal::self()->clipboardHistory().size());
    stale->trigger();
    QCOMPARE(f->doc->text(), QStringLiteral("first & line\nsecond"));
}

// The menus are widgets and need the application object this macro creates. The .moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ViewMenusTest)
#include "orvikviewmenustest.moc"
