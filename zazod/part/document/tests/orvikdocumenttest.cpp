// The document object: session-bus paths, document names, the read-write
// and modified switches, views and the single-view widget, the browser
// extension, and the order of construction and destruction.

#include "documentfixture.h"
#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikswapfile.h"

#include <penna/movingcursor.h>
#include <plexa/browserextension.h>
#include <vurl.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DocumentFixture;

namespace
{
// A document whose URL a test can set without loading a file, and which
// counts the modified-on-disk prompts its views ask for.
class TestDocument : public ZazodDocument
{
public:
    using ZazodDocument::ZazodDocument;

    // Gives the document a file name without loading anything. updateDocName follows setUrl
    // because it builds the name from the URL; run first, it would still see the previous one.
    void setTestUrl(const QString &path)
    {
        setUrl(VUrl(path));
        updateDocName();
    }

    void slotModifiedOnDisk(Penna::View *) override { ++modifiedOnDiskPrompts; }

    // Starts at 0 for every document, so a test can compare the absolute number of prompts instead
    // of a difference.
    int modifiedOnDiskPrompts = 0;
};

// Asks this very process for the introspection XML of one object path, by calling the connection's
// own unique bus name. A failed call gives an empty string, so a caller that looks for a method in
// the result reads "no such object" and "object without that method" alike.
QString introspect(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = QDBusMessage::createMethodCall(
        bus.baseService(), path, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    QDBusMessage reply = bus.call(call);
    // An error reply, or a reply without arguments, ends here; first() on an empty argument list
    // would assert.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().first().toString();
}
}

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// only supplies rows for the test of the same name. The order therefore matters: a test that
// creates a document ahead of sessionBusPaths would use up the numbers it expects.
class ZazodDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs first: no document existed before in this process.
    void sessionBusPaths();
    void untitledNames();
    void fileNames_data();
    void fileNames();
    void secondDocumentOfAName();
    void readWrite();
    void modifiedSwitch();
    void singleViewWidget_data();
    void singleViewWidget();
    void views();
    void modifiedOnDiskWarningOnNewViews_data();
    void modifiedOnDiskWarningOnNewViews();
    void browserExtension();
    void constructionOrder();
    void destructionOrder();
    void movingObjectsKnowTheDocument();
    void settingsChange_data();
    void settingsChange();
};

void ZazodDocumentTest::initTestCase()
{
    // Debug output has to be on because modifiedSwitch announces debug messages with
    // QTest::ignoreMessage, and Qt Test fails a test whose announced message never comes.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
    // Without a bus, introspect would return empty strings, and the check that a destroyed
    // document has left the bus would pass for the wrong reason. A failure here stops the whole
    // run.
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test runs with its own session bus");
}

void ZazodDocumentTest::sessionBusPaths()
{
    // Held by pointer so that the first document can be destroyed halfway through while the second
    // stays alive.
    auto first = std::make_unique<ZazodDocument>();
    auto second = std::make_unique<ZazodDocument>();
    QCOMPARE(first->dbusObjectPath(), QStringLiteral("/Zazod/Document/1"));
    QCOMPARE(second->dbusObjectPath(), QStringLiteral("/Zazod/Document/2"));

    // The path compared above is only a string held by the document; introspection shows that an
    // object really answers there and exports print.
    const QString xml = introspect(QStringLiteral("/Zazod/Document/1"));
    QVERIFY2(xml.contains(QLatin1String("name=\"print\"")), qPrintable(QStringLiteral("print is exported: ") + xml));

    // The path of a destroyed document is never given again.
    first.reset();
    QVERIFY2(!introspect(QStringLiteral("/Zazod/Document/1")).contains(QLatin1String("\"print\"")),
             "a destroyed document leaves the bus");
    // Number 1 is free again and only number 2 is in use, yet the next document gets 3: the number
    // goes on counting and does not fill gaps.
    ZazodDocument third;
    QCOMPARE(third.dbusObjectPath(), QStringLiteral("/Zazod/Document/3"));
    const QString thirdXml = introspect(QStringLiteral("/Zazod/Document/3"));
    QVERIFY2(thirdXml.contains(QLatin1String("name=\"print\"")), qPrintable(thirdXml));
}

// Name numbers, unlike bus numbers, start over: the documents of sessionBusPaths are gone, so the
// first one here is plain "Untitled" again. The suffix begins at (2), for the second document
// alive with that name.
void ZazodDocumentTest::untitledNames()
{
    ZazodDocument a;
    ZazodDocument b;
    ZazodDocument c;
    QCOMPARE(a.documentName(), QStringLiteral("Untitled"));
    QCOMPARE(b.documentName(), QStringLiteral("Untitled (2)"));
    QCOMPARE(c.documentName(), QStringLiteral("Untitled (3)"));
}

// The directory is dropped and a line break within the file name becomes one space. A carriage
// return followed by a line feed counts as one break, while "a\rb\r.txt" has two separate ones and
// so gets two spaces.
void ZazodDocumentTest::fileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "/tmp/a.txt" << "a.txt";
    QTest::newRow("line feed") << "/tmp/a\nb.txt" << "a b.txt";
    QTest::newRow("carriage return and line feed") << "/tmp/a\r\nb.txt" << "a b.txt";
    QTest::newRow("lone carriage returns") << "/tmp/a\rb\r.txt" << "a b .txt";
}

void ZazodDocumentTest::fileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);

    TestDocument doc;
    // The spy is set up after construction, so the naming as "Untitled" is not counted and exactly
    // one signal belongs to the new URL.
    QSignalSpy changed(&doc, &Penna::Document::documentNameChanged);
    doc.setTestUrl(path);
    QCOMPARE(doc.documentName(), name);
    QCOMPARE(changed.count(), 1);
}

void ZazodDocumentTest::secondDocumentOfAName()
{
    TestDocument first;
    TestDocument second;
    // Only the last part of the path takes part in the comparison: /tmp/one/a.txt and
    // /tmp/two/a.txt are different files but clash as "a.txt". Both documents must be alive for
    // the second to get its suffix.
    first.setTestUrl(QStringLiteral("/tmp/one/a.txt"));
    second.setTestUrl(QStringLiteral("/tmp/two/a.txt"));
    QCOMPARE(first.documentName(), QStringLiteral("a.txt"));
    QCOMPARE(second.documentName(), QStringLiteral("a.txt (2)"));

    // Reopening a file of the same name keeps the name, silently.
    QSignalSpy changed(&second, &Penna::Document::documentNameChanged);
    second.setTestUrl(QStringLiteral("/tmp/three/a.txt"));
    QCOMPARE(second.documentName(), QStringLiteral("a.txt (2)"));
    QCOMPARE(changed.count(), 0);

    // Another name starts its own count.
    second.setTestUrl(QStringLiteral("/tmp/two/b.txt"));
    QCOMPARE(second.documentName(), QStringLiteral("b.txt"));
    // The spy has watched both URL changes; the one signal belongs to the move to b.txt, as the
    // move to /tmp/three/a.txt sent none.
    QCOMPARE(changed.count(), 1);
}

void ZazodDocumentTest::readWrite()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));

    // Leaves something to undo, so that undoAvailable() turning false further down is a real
    // change and not the state of a fresh document.
    type(view, QStringLiteral("x"));
    QSignalSpy changed(&doc, &ZazodDocument::readWriteChanged);

    // A new document is read-write already, so setting the same value sends no signal.
    doc.setReadWrite(true);
    QCOMPARE(changed.count(), 0);

    // Views already follow when the signal comes.
    bool viewFollowed = false;
    // The lambda reads the view while the signal is being sent, not afterwards. It would record
    // false if the document told its own listeners before its views.
    connect(&doc, &ZazodDocument::readWriteChanged, this,
            [&] { viewFollowed = !view->isEditable() && !view->undoAvailable(); });
    doc.setReadWrite(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY2(viewFollowed, "each view had slotUpdateUndo and slotReadWriteChanged before readWriteChanged");
    QVERIFY(!doc.isReadWrite());
    doc.setReadWrite(false);
    QCOMPARE(changed.count(), 1);
}

// Counts the modified signal over a full cycle: typing "a" makes it 1, saving makes it 2, and then
// typing and undoing "b" leads back to the saved, unmodified state.
void ZazodDocumentTest::modifiedSwitch()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QSignalSpy changed(&doc, &Penna::Document::modifiedChanged);
    type(view, QStringLiteral("a"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(view->undoAvailable());
    save(doc);
    QCOMPARE(changed.count(), 2);
    view->setCursorPosition(Penna::Cursor(0, 0));
    type(view, QStringLiteral("b"));
    // Announced before the undo, since Qt Test matches messages as they arrive. The expression
    // leaves the number open here; the redo below checks an exact one.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    QVERIFY(!doc.isModified());
    // Taken after the undo, whose own signals would otherwise be blamed on setModified(false).
    const int before = changed.count();

    // Not modified already: no signal, but the undo manager learns the
    // state, which the next redo shows.
    doc.setModified(false);
    QCOMPARE(changed.count(), before);
    QTest::ignoreMessage(QtDebugMsg, "Pattern: 66");
    doc.redo();
    QVERIFY(doc.isModified());
}

void ZazodDocumentTest::singleViewWidget_data()
{
    QTest::addColumn<bool>("singleView");
    QTest::newRow("several views") << false;
    QTest::newRow("single view") << true;
}

void ZazodDocumentTest::singleViewWidget()
{
    QFETCH(bool, singleView);

    ZazodDocument doc(singleView);
    // In single-view mode the first call makes the view and later calls return the same one.
    // Otherwise the result is null and no view comes into being.
    QWidget *first = doc.widget();
    if (!singleView) {
        QCOMPARE(first, static_cast<QWidget *>(nullptr));
        QCOMPARE(doc.views().size(), 0);
        return;
    }
    QVERIFY(qobject_cast<ZazodView *>(first));
    QCOMPARE(doc.widget(), first);
    QCOMPARE(doc.views().size(), 1);

    // With a parent widget the constructor makes the view itself.
    QWidget parent;
    // The parent is declared first and so destroyed last; the other way round it would delete the
    // view, its child, while the document still lists it. The number of views is checked before
    // widget() is called, because widget() could create the missing view itself.
    ZazodDocument embedded(true, false, false, &parent);
    QCOMPARE(embedded.views().size(), 1);
    QCOMPARE(embedded.widget(), static_cast<QWidget *>(embedded.views().first()));
    QCOMPARE(embedded.widget()->parentWidget(), &parent);
}

void ZazodDocumentTest::views()
{
    ZazodDocument doc;
    QSignalSpy created(&doc, &Penna::Document::viewCreated);
    Penna::View *a = doc.createView(nullptr);
    Penna::View *b = doc.createView(nullptr);
    QCOMPARE(created.count(), 2);
    // The second argument of viewCreated is the new view, so entry 1 of the spy must carry b.
    QCOMPARE(created.at(1).at(1).value<Penna::View *>(), b);
    QCOMPARE(doc.views(), (QList<Penna::View *>{a, b}));
    QCOMPARE(doc.activeView(), b);

    doc.removeView(static_cast<ZazodView *>(b));
    // Removing the active view leaves none active; the document does not fall back to a.
    QCOMPARE(doc.activeView(), static_cast<Penna::View *>(nullptr));
    QCOMPARE(doc.views(), QList<Penna::View *>{a});
    // Removing again, or nothing, does no harm.
    doc.removeView(static_cast<ZazodView *>(b));
    doc.removeView(nullptr);
    QCOMPARE(doc.views(), QList<Penna::View *>{a});
    // removeView only takes the view off the list, so deleting it remains to be done here, and the
    // destructor must cope with a view the document no longer knows.
    delete b;
    QCOMPARE(doc.views(), QList<Penna::View *>{a});
}

void ZazodDocumentTest::modifiedOnDiskWarningOnNewViews_data()
{
    QTest::addColumn<bool>("warning");
    QTest::newRow("warning on") << true;
    QTest::newRow("warning off") << false;
}

void ZazodDocumentTest::modifiedOnDiskWarningOnNewViews()
{
    QFETCH(bool, warning);

    TestDocument doc;
    doc.setModifiedOnDiskWarning(warning);
    Penna::View *view = doc.createView(nullptr);
    // The signal is sent by hand, which spares the test a visible window with real keyboard focus.
    // The view was created after the setting changed, so the row checks that a new view takes the
    // setting over.
    emit view->focusIn(view);
    QCOMPARE(doc.modifiedOnDiskPrompts, warning ? 1 : 0);
}

void ZazodDocumentTest::browserExtension()
{
    ZazodDocument doc;
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(&doc);
    QVERIFY(extension);
    QCOMPARE(extension->objectName(), QStringLiteral("orvikpartbrowserextension"));
    QVERIFY(extension->isActionEnabled("print"));
    QCOMPARE(doc.browserExtension(), extension);
    // The slot is looked up by its name at run time, so a rename would still compile; indexOfSlot
    // gives -1 when it is missing.
    QVERIFY2(extension->metaObject()->indexOfSlot("print()") >= 0, "the browser extension has no print() slot");
}

void ZazodDocumentTest::constructionOrder()
{
    ZazodDocument doc;
    // QObject lists children in the order in which they got their parent, which makes their
    // positions a record of construction. indexOf gives -1 for a missing child. Only the undo
    // manager is tested for that, as each later index must be greater than the one before it and
    // so cannot be -1 either.
    const QObjectList children = doc.children();
    const int undo = children.indexOf(doc.undoManager());
    const int buffer = children.indexOf(&doc.buffer());
    const int indenter = children.indexOf(doc.autoIndent());
    const int swap = children.indexOf(doc.swapFile());
    const int extension = children.indexOf(doc.zazodBrowserExtension());
    QVERIFY2(undo >= 0, "the undo manager is not a child of the document");
    QVERIFY2(undo < buffer, "the undo manager comes before the buffer");
    QVERIFY2(buffer < indenter, "the buffer comes before the indenter");
    QVERIFY2(indenter < swap, "the indenter comes before the swap file");
    QVERIFY2(swap < extension, "the swap file comes before the browser extension");
    QVERIFY2(
        ZazodGlobal::self()->zazodDocuments().contains(&doc),
        qPrintable(
            QStringLiteral("not among the %1 registered documents").arg(ZazodGlobal::self()->zazodDocuments().size())));
    QVERIFY(!doc.isProgressInfoEnabled());
    QVERIFY(!doc.isOnTheFlySpellCheckingEnabled());
    QCOMPARE(doc.editableMarks(), 1u);
}

void ZazodDocumentTest::destructionOrder()
{
    auto *doc = new ZazodDocument;
    QStringList events;
    QList<Penna::View *> views{doc->createView(nullptr), doc->createView(nullptr), doc->createView(nullptr)};
    doc->addMark(0, 1);
    for (int i = 0; i < views.size(); ++i) {
        // The lambda runs while the document is being destroyed, so it uses the pointer only as a
        // key into the registry. An exclamation mark is added if the document is no longer
        // registered at that moment; i is copied, since the loop variable is gone by then.
        connect(views.at(i), &QObject::destroyed, this, [&events, doc, i] {
            const bool registered = ZazodGlobal::exists() && ZazodGlobal::self()->zazodDocuments().contains(doc);
            events.append(QStringLiteral("view%1%2").arg(i).arg(registered ? QString() : QStringLiteral("!")));
        });
    }
    connect(doc, &ZazodDocument::aboutToDeleteMovingInterfaceContent, this,
            [&events] { events.append(QStringLiteral("moving")); });
    // The number of views is read during the signal, so "close3" means that the three views still
    // exist when aboutToClose is sent.
    connect(doc, &Penna::Document::aboutToClose, this,
            [&events, doc] { events.append(QStringLiteral("close%1").arg(doc->views().size())); });
    delete doc;
    // The moving content is announced first, then the closing, then the views go in the order of
    // their creation. No entry has an exclamation mark, so the document leaves the registry only
    // after its last view.
    QCOMPARE(events.join(QLatin1Char(' ')), QStringLiteral("moving close3 view0 view1 view2"));
    QVERIFY2(!ZazodGlobal::exists() || !ZazodGlobal::self()->zazodDocuments().contains(doc),
             "a deleted document is still registered");
}

void ZazodDocumentTest::movingObjectsKnowTheDocument()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    // Declared after the document and so destroyed before it; the cursor never outlives the text
    // it belongs to.
    std::unique_ptr<Penna::MovingCursor> cursor(doc.newMovingCursor(Penna::Cursor(0, 1)));
    QVERIFY(cursor);
    QCOMPARE(cursor->document(), static_cast<Penna::Document *>(&doc));
}

void ZazodDocumentTest::settingsChange_data()
{
    QTest::addColumn<bool>("onTheFly");
    QTest::newRow("without a checker") << false;
    QTest::newRow("with a checker") << true;
}

void ZazodDocumentTest::settingsChange()
{
    QFETCH(bool, onTheFly);

    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.onTheFlySpellCheckingEnabled(onTheFly);
    QCOMPARE(doc.isOnTheFlySpellCheckingEnabled(), onTheFly);
    QCOMPARE(view->isOnTheFlySpellCheckShown(), onTheFly);
    // The checker object exists just as long as the feature is on; switched off, the pointer is
    // null.
    QCOMPARE(doc.onTheFlyChecker() != nullptr, onTheFly);

    QStringList events;
    connect(&doc, &ZazodDocument::undoChanged, this, [&events] { events.append(QStringLiteral("undo")); });
    // Records the mode name at the moment of the signal, which shows that the indenter has already
    // taken over the new setting when configChanged is sent.
    connect(&doc, &ZazodDocument::configChanged, this,
            [&events, &doc] { events.append(QStringLiteral("config:") + doc.autoIndent()->modeName()); });

    // One batch of changes tells the document once, at its end.
    doc.config()->configStart();
    doc.config()->setIndentationMode(QStringLiteral("nosuchstyle"));
    doc.config()->setTabWidth(4);
    QVERIFY2(events.isEmpty(), qPrintable(events.join(QLatin1Char('|'))));
    // Two settings changed within the batch, yet the list then holds one "undo" and one "config"
    // entry, in that order.
    doc.config()->configEnd();
    // No script is named "nosuchstyle": the indenter falls back to normal
    // mode while the setting keeps the name.
    QCOMPARE(events.join(QLatin1Char(' ')), QStringLiteral("undo config:normal"));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("nosuchstyle"));
}

// The moc output is included below because the Q_OBJECT class is declared in a .cpp file; without
// it the meta-object code would be missing when linking.
QTEST_MAIN(ZazodDocumentTest)
#include "orvikdocumenttest.moc"
