// The document manager with the real editor component: reuse of the start
// document, closing (signal order, refusals, the replacement document,
// temporary files), disk-change records, the close query, the meta-information
// store and the open-document list of a session.

#include "apptestmain.h"
#include "orvikapp.h"
#include "orvikappadaptor.h"
#include "orvikdocmanager.h"
#include "orvikdocument.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"
#include "orvikview.h"
#include "orvikviewbar.h"

#include <zazod/documentmanager.h>

#include "vexatest.h"

#include <penna/document.h>
#include <penna/modificationinterface.h>
#include <penna/view.h>
#include <vcmdlineargs.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using Responder = VDialogResponder;

namespace
{
ZazodDocManager *manager()
{
    return ZazodDocManager::self();
}

// A file under the home folder: the editor leaves files of the temporary
// folder out of session and meta-information groups.
QString homeFile(const QString &name, const QByteArray &bytes)
{
    // The cases write below the home folder and reuse some names, such as kept.txt, so each writes
    // its own content before opening. A failed write gives an empty path.
    const QString path = QDir::home().filePath(QStringLiteral("files/") + name);
    return VexaTest::writeFile(path, bytes) ? path : QString();
}

// The lower-case hexadecimal digest, 32 characters long, of the bytes on disk at this moment. It
// is worked out apart from the manager, as the value to hold the stored "MD5" entry against. It
// opens the file, which matters where opens are counted.
QByteArray md5Hex(const QString &path)
{
    return QCryptographicHash::hash(VexaTest::readFile(path), QCryptographicHash::Md5).toHex();
}

// Makes a new VConfig at each call, so that the store is looked at afresh after the manager has
// written to it. The former object is deleted on the way, so a pointer or group from an earlier
// call must not be used after the next one.
VConfig *metaInfos()
{
    static VConfig *config = nullptr;
    delete config;
    config = new VConfig(QStringLiteral("metainfos"), VConfig::NoGlobals, "appdata");
    return config;
}

// Sets a file's modification time into the past, so that a rewrite within
// the same second still counts as a change.
// Lets the progress window of a restore pass, as it asks nothing; any other
// dialog stops the test.
class ProgressPassingResponder : public VScriptedDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        // Answered here without a queued expect(), so a restore may show its progress window with
        // no preparation in the test. Other requests go to the base class and need a scripted
        // answer.
        if (request.variant == QLatin1String("VProgressDialog")) {
            return Answer();
        }
        return VScriptedDialogResponder::respond(request);
    }
};

// Moves the modification time back by that many seconds. With 60, a file written just now looks a
// minute old, and a rewrite straight afterwards gets a clearly later time even where times are
// kept in whole seconds.
void ageFile(const QString &path, int seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// Counts the opens of one file while it lives.
class OpenCounter
{
public:
    // IN_NONBLOCK makes read() fail at once when no event is waiting, which is what ends the loop
    // in take(); a blocking descriptor would hang there.
    explicit OpenCounter(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK))
    {
        // The watch is tied to the file that exists now, so the file must be written before its
        // counter is made.
        if (m_fd >= 0)
            // Closes too: the system folds an event into an unread one just like it.
            inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
    }
    ~OpenCounter()
    {
        // Closing the descriptor removes its watch as well.
        if (m_fd >= 0)
            close(m_fd);
    }
    bool isValid() const { return m_fd >= 0; }
    // The opens since the last call.
    int take()
    {
        // Reading takes the events out of the queue, so each call counts from where the last one
        // stopped. A call whose result is ignored serves as a reset.
        int count = 0;
        // The records are read in place through a cast pointer, so the buffer needs the alignment
        // of inotify_event.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->mask & IN_OPEN)
                    ++count;
                // A record is its header plus len bytes of name, and the next one begins right
                // behind. For a watch on a single file there is no name, so len is 0 and the step
                // is the 16 bytes of the header; one read can then bring up to 256 events.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
};
}

// The cases share the application's one ZazodDocManager, so init() brings it back to a single
// untitled document before each of them. The two cases that look at what a manager does with the
// store over its own lifetime, metaInfosMissingDigest and metaInfosExpiry, build a separate one.
class ZazodDocManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void startDocumentReused();
    void newDocumentInstead_data();
    void newDocumentInstead();
    void alreadyOpenUrl_data();
    void alreadyOpenUrl();
    void documentIndexes();
    void lookupsAgreeWithTheList_data();
    void lookupsAgreeWithTheList();
    void closeSignalOrder();
    void closeEmptyList();
    void closeStopsAtRefusal();
    void closeLastCreatesReplacement();
    void closeOtherDocuments();
    void temporaryFile_data();
    void temporaryFile();
    void temporaryFileBesideOtherDocuments_data();
    void temporaryFileBesideOtherDocuments();
    void modifiedOnDiskRecord();
    void modifiedNotificationOption_data();
    void modifiedNotificationOption();
    void reloadAllSkipsFlagged();
    void queryCloseUntitled_data();
    void queryCloseUntitled();
    void queryCloseNewDocumentAborts();
    void metaInfosRoundTrip();
    void metaInfosOpenedFromDialogKeepsEncoding();
    void metaInfosChangedFileDeletesEntry();
    void metaInfosModifiedDocumentLeavesEntry();
    void metaInfosFileReadOnce_data();
    void metaInfosFileReadOnce();
    void metaInfosMissingDigest_data();
    void metaInfosMissingDigest();
    void metaInfosSwitchedOff();
    void metaInfosExpiry_data();
    void metaInfosExpiry();
    void documentListWritten();
    void documentListRestored();
    void documentListBadCount_data();
    void documentListBadCount();
    void documentListCountIsWhatTheFileHolds_data();
    void documentListCountIsWhatTheFileHolds();
    void documentListRestoredInTurns();
    void closingAllStopsARestore();
    void documentListErrorsSummary();
    void viewBarsInTheMainWindow();

private:
    // Leaves one empty, untitled document.
    void reset();
};

void ZazodDocManagerTest::reset()
{
    // Clears the modified flags first, because closing a modified document asks the user and there
    // is no scripted answer here.
    for (Penna::Document *doc : manager()->documentList()) {
        doc->setModified(false);
    }
    manager()->closeAllDocuments(false);
    // Closing the last document makes the manager create an empty one, so one is left and not
    // none.
    QCOMPARE(manager()->documents(), 1u);
    QVERIFY2(manager()->document(0)->url().isEmpty(), qPrintable(manager()->document(0)->url().toString()));
    // Puts back the settings that some cases change: the store in use, and a lifetime of 0, with
    // which entries do not expire.
    manager()->setMetaInfosEnabled(true);
    manager()->setMetaInfosLifetimeDays(0);
}

void ZazodDocManagerTest::init()
{
    reset();
}

void ZazodDocManagerTest::startDocumentReused()
{
    const QString path = homeFile(QStringLiteral("reuse.txt"), "reused\n");
    Penna::Document *start = manager()->document(0);
    // Two signals tell the outcomes apart: initialDocumentReplaced for loading into the start
    // document, documentCreated for a new one. An open that reuses the start document sends the
    // first and not the second.
    QSignalSpy replaced(manager(), &ZazodDocManager::initialDocumentReplaced);
    QSignalSpy created(manager(), &ZazodDocManager::documentCreated);

    Penna::Document *doc = manager()->openUrl(VUrl::fromPath(path));
    QCOMPARE(doc, start);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(created.count(), 0);
    QCOMPARE(doc->text(), QStringLiteral("reused\n"));

    // An empty URL into the lone untitled document is the same reuse.
    reset();
    // Read again, because reset() closed the document that start pointed to.
    start = manager()->document(0);
    QCOMPARE(manager()->openUrl(VUrl()), start);
    // The spies have been counting since the top: one replacement from the first open and one from
    // this call make 2.
    QCOMPARE(replaced.count(), 2);
    QCOMPARE(created.count(), 1); // the reset's replacement document
}

// Three ways for the start document to stop being free. Each alone has to be enough to make
// openUrl create a new document.
void ZazodDocManagerTest::newDocumentInstead_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("start document modified") << "modified";
    QTest::newRow("start document has a URL") << "titled";
    QTest::newRow("two documents") << "two";
}

void ZazodDocManagerTest::newDocumentInstead()
{
    QFETCH(QString, situation);
    Penna::Document *start = manager()->document(0);
    if (situation == QLatin1String("modified")) {
        start->setText(QStringLiteral("typed"));
        QVERIFY(start->isModified());
    } else if (situation == QLatin1String("titled")) {
        // This open goes into the start document itself, which is how it gets its URL.
        manager()->openUrl(VUrl::fromPath(homeFile(QStringLiteral("titled.txt"), "t\n")));
        QVERIFY(!start->url().isEmpty());
    } else {
        manager()->createDoc();
    }
    // Counted after the preparation, which in the "two" row has already added a document: there
    // before is 2 and the open must give 3, in the other rows 1 and 2. The spies are made after it
    // for the same reason.
    const uint before = manager()->documents();
    QSignalSpy replaced(manager(), &ZazodDocManager::initialDocumentReplaced);
    QSignalSpy created(manager(), &ZazodDocManager::documentCreated);

    Penna::Document *doc = manager()->openUrl(VUrl::fromPath(homeFile(QStringLiteral("other.txt"), "o\n")));
    QVERIFY(doc != start);
    QCOMPARE(manager()->documents(), before + 1);
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(created.count(), 1);
}

// Three spellings of one path, which must all lead to the document opened under the first.
void ZazodDocManagerTest::alreadyOpenUrl_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("as opened") << "files/open.txt";
    QTest::newRow("with ./") << "files/./open.txt";
    QTest::newRow("with ../") << "files/sub/../open.txt";
}

void ZazodDocManagerTest::alreadyOpenUrl()
{
    QFETCH(QString, spelling);
    const QString path = homeFile(QStringLiteral("open.txt"), "open\n");
    manager()->createDoc(); // no reuse
    // The encoding tells whether the second open, which asks for UTF-8, loaded the file again: it
    // must stay at ISO-8859-15.
    Penna::Document *doc = manager()->openUrl(VUrl::fromPath(path), QStringLiteral("ISO-8859-15"));
    QCOMPARE(doc->encoding(), QStringLiteral("ISO-8859-15"));
    const uint count = manager()->documents();

    // Put together from text, so that the row's spelling goes into the URL as written. The test
    // does not create files/sub, so the "../" has to be resolved in the path's text and not by
    // looking at the disk.
    const VUrl again(QStringLiteral("file://") + QDir::homePath() + QLatin1Char('/') + spelling);
    QCOMPARE(manager()->openUrl(again, QStringLiteral("UTF-8")), doc);
    QCOMPARE(manager()->documents(), count);
    QCOMPARE(doc->encoding(), QStringLiteral("ISO-8859-15"));
    QCOMPARE(manager()->findDocument(again), doc);
    QVERIFY(manager()->isOpen(again));
}

void ZazodDocManagerTest::documentIndexes()
{
    Penna::Document *second = manager()->createDoc();
    QCOMPARE(manager()->document(1), second);
    QCOMPARE(manager()->findDocument(second), 1);
    // Past the end: no document, and closing "the others" of it closes nothing.
    QCOMPARE(manager()->document(2), static_cast<Penna::Document *>(nullptr));
    // uint(-1) is 4294967295, the index that results when a "not found" of -1 is passed on
    // unchecked.
    QCOMPARE(manager()->document(uint(-1)), static_cast<Penna::Document *>(nullptr));
    // The suffix picks the overload that takes an index; with two documents there is no index 7.
    QVERIFY(!manager()->closeOtherDocuments(7u));
    QCOMPARE(manager()->documents(), 2u);
    QVERIFY(manager()->documentInfo(second));
    // An address that no document has. It must be compared with the known ones and not followed,
    // as reading through it would crash.
    QVERIFY(!manager()->documentInfo(reinterpret_cast<Penna::Document *>(0x10)));
}

// The lookups by URL and by document answer what a walk of the document
// list answers, after every step of opening, closing, saving under another
// name, renaming, reloading and opening one file twice, with untitled
// documents among them.
namespace
{
// A folder of their own keeps these one-letter files apart from those of the other cases.
VUrl fileUrl(const QString &name)
{
    return VUrl::fromPath(QDir::home().filePath(QStringLiteral("files/lookup/") + name));
}

// The reference for findDocument: a plain walk in which the first match in list order wins. This
// settles the answer when two documents share a URL, as they do after "saveas b a".
Penna::Document *walkFind(const VUrl &url)
{
    VUrl u(url);
    // Cleaned on a copy, so that "sub/../a" is compared as "a", as the manager is expected to do.
    u.cleanPath();
    for (Penna::Document *doc : manager()->documentList()) {
        if (doc->url() == u) {
            return doc;
        }
    }
    return nullptr;
}
}

// A step is a verb, then the file whose document it works on or the word "untitled", then a second
// file where one is needed. "saveas a d" saves the document of a under the name d; "openin a b"
// loads b into the document of a.
void ZazodDocManagerTest::lookupsAgreeWithTheList_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("open and close") << QStringList{"open a", "open b", "open c", "close b", "close a", "open b"};
    QTest::newRow("the same file twice") << QStringList{"open a", "open b", "open a", "open ./a", "close a", "open a"};
    QTest::newRow("save as") << QStringList{"open a", "open b", "saveas a d", "open a", "saveas b e", "close d"};
    // After "saveas b a" two documents have the URL of a. The first "close a" takes one away and
    // the lookup must go on to find the other; after the second it must find none.
    QTest::newRow("save as an open file's name: two share it")
        << QStringList{"open a", "open b", "saveas b a", "close a", "close a"};
    QTest::newRow("renamed on disk and reopened") << QStringList{"open a", "open b", "rename a f", "open a", "close f"};
    QTest::newRow("reloaded") << QStringList{"open a", "open b", "reload a", "reload b", "close a", "reload b"};
    // "openin a b" loads b into a's document while another document already has b open. Two
    // documents then share b, hence the two closes before the last open.
    QTest::newRow("opened into by the document itself")
        << QStringList{"new", "openin untitled c", "open a", "open b", "openin a b", "close b", "close b", "open c"};
    QTest::newRow("untitled documents") << QStringList{
        "new",        "open a",        "new", "new", "close untitled", "saveas untitled g", "close untitled",
        "closeurl a", "close untitled"};
    QTest::newRow("everything closed") << QStringList{"open a", "open b", "new", "closeall", "open c", "closeall"};
}

void ZazodDocManagerTest::lookupsAgreeWithTheList()
{
    QFETCH(QStringList, steps);
    const QStringList names = {"a", "b", "c", "d", "e", "f", "g"};
    for (const QString &name : names) {
        // Rewritten for each row, because steps such as rename and saveas change these files.
        VexaTest::writeFile(fileUrl(name).toLocalFile(), name.toUtf8() + "\n");
    }
    // Four awkward queries next to the seven files: an empty URL, a malformed one, a file that was
    // not written, and a spelling of a that needs cleaning.
    QList<VUrl> queries = {VUrl(), VUrl(QStringLiteral("http://[::1")), fileUrl(QStringLiteral("missing")),
                           VUrl::fromPath(QDir::home().filePath(QStringLiteral("files/lookup/sub/../a")))};
    for (const QString &name : names) {
        queries << fileUrl(name);
    }
    QList<Penna::Document *> everListed;

    for (const QString &step : qAsConst(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &what = words.at(0);
        // The document a step works on: by its file, or the last untitled one.
        Penna::Document *doc = nullptr;
        if (words.size() > 1) {
            if (words.at(1) == QLatin1String("untitled")) {
                for (Penna::Document *listed : manager()->documentList()) {
                    if (listed->url().isEmpty()) {
                        doc = listed;
                    }
                }
            } else {
                // Picked by the walk and not by findDocument, so that a wrong lookup cannot choose
                // the document it is then checked with. For "open" the result is replaced below.
                doc = walkFind(fileUrl(words.at(1)));
            }
        }
        if (what == QLatin1String("open")) {
            doc = manager()->openUrl(fileUrl(words.at(1)));
        } else if (what == QLatin1String("new")) {
            doc = manager()->createDoc();
        } else if (what == QLatin1String("closeall")) {
            QVERIFY(manager()->closeAllDocuments(false));
        } else {
            // The verbs from here on need an existing document; the message names the step, since
            // one row runs many.
            QVERIFY2(doc, qPrintable(step));
            if (what == QLatin1String("close")) {
                // Without this, closing a changed document would ask a question that nothing here
                // answers.
                doc->setModified(false);
                QVERIFY(manager()->closeDocument(doc));
                // The document has been closed and its pointer is stale, so it must not be entered
                // in the list below.
                doc = nullptr;
            } else if (what == QLatin1String("saveas")) {
                QVERIFY(doc->saveAs(fileUrl(words.at(2))));
            } else if (what == QLatin1String("rename")) {
                // The target was written with the other files at the start, and QFile::rename does
                // not overwrite an existing file.
                QFile::remove(fileUrl(words.at(2)).toLocalFile());
                QVERIFY(QFile::rename(doc->url().toLocalFile(), fileUrl(words.at(2)).toLocalFile()));
                // This calls the document and not the manager, which has to notice the new URL by
                // itself. The old name is then filled with a new file, so that a later "open a"
                // must give a different document and not the renamed one.
                QVERIFY(doc->openUrl(fileUrl(words.at(2))));
                VexaTest::writeFile(fileUrl(words.at(1)).toLocalFile(), "again\n");
            } else if (what == QLatin1String("reload")) {
                QVERIFY(doc->documentReload());
            } else if (what == QLatin1String("openin")) {
                QVERIFY(doc->openUrl(fileUrl(words.at(2))));
            } else if (what == QLatin1String("closeurl")) {
                QVERIFY(doc->closeUrl());
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
        if (doc && !everListed.contains(doc)) {
            everListed << doc;
        }

        // Checked after each step and not just at the end, so a lookup that goes wrong for a while
        // and recovers is still caught.
        for (const VUrl &url : qAsConst(queries)) {
            QVERIFY2(manager()->findDocument(url) == walkFind(url),
                     qPrintable(step + QStringLiteral(": ") + url.toString()));
            QCOMPARE(manager()->isOpen(url), walkFind(url) != nullptr);
        }
        for (Penna::Document *listed : manager()->documentList()) {
            if (!everListed.contains(listed)) {
                everListed << listed;
            }
        }
        // Pointers of closed documents serve for comparison only.
        for (Penna::Document *known : qAsConst(everListed)) {
            // indexOf gives -1 for a closed document, and findDocument has to do the same. Should
            // a later document get the address of a closed one, both sides find that later
            // document and still agree.
            QVERIFY2(manager()->findDocument(known) == manager()->documentList().indexOf(known), qPrintable(step));
        }
    }
}

void ZazodDocManagerTest::closeSignalOrder()
{
    Penna::Document *doc = manager()->createDoc();
    // The adaptor names a document by its address written as a signed decimal number. For an
    // address of 0x1000 the token would be "4096".
    const QString token = QString::number(qint64(reinterpret_cast<quintptr>(doc)));
    QStringList events;
    ZazodAppAdaptor *adaptor = ZazodApp::self()->findChild<ZazodAppAdaptor *>();
    QVERIFY(adaptor);
    Zazod::DocumentManager *facade = manager()->documentManager();
    QList<QMetaObject::Connection> connections;
    connections << connect(adaptor, &ZazodAppAdaptor::documentClosed, this,
                           [&](const QString &t) { events << QStringLiteral("documentClosed ") + t; });
    connections << connect(facade, &Zazod::DocumentManager::documentWillBeDeleted, this,
                           [&](Penna::Document *d) { events << (d == doc ? "facade willBeDeleted" : "other"); });
    connections << connect(manager(), &ZazodDocManager::documentDeleted, this,
                           [&](Penna::Document *d) { events << (d == doc ? "manager deleted" : "other"); });
    // The document may already be destroyed when the deleted signals arrive, so its address is
    // compared and nothing is read from it.
    connections << connect(facade, &Zazod::DocumentManager::documentDeleted, this,
                           [&](Penna::Document *d) { events << (d == doc ? "facade deleted" : "other"); });

    QVERIFY(manager()->closeDocument(doc));
    // The lambdas write into a list on this function's stack, while their context object, the
    // test, lives on. A connection left standing would write into a dead list when a later case
    // closes a document.
    for (const auto &c : connections) {
        disconnect(c);
    }
    // The adaptor's signal comes first, then the facade's warning, then the two notices of the
    // deletion, with the manager's ahead of the facade's. Listeners that still need the document
    // have to act on one of the first two.
    QCOMPARE(events, QStringList() << QStringLiteral("documentClosed ") + token << "facade willBeDeleted"
                                   << "manager deleted"
                                   << "facade deleted");
}

void ZazodDocManagerTest::closeEmptyList()
{
    // These two signals frame a close on the facade. A request with nothing to close must send
    // neither, and a null document counts as such a request.
    QSignalSpy about(manager()->documentManager(), &Zazod::DocumentManager::aboutToDeleteDocuments);
    QSignalSpy deleted(manager()->documentManager(), &Zazod::DocumentManager::documentsDeleted);
    QVERIFY(!manager()->closeDocuments(QList<Penna::Document *>()));
    QVERIFY(!manager()->closeDocument(nullptr));
    QCOMPARE(about.count(), 0);
    QCOMPARE(deleted.count(), 0);
}

void ZazodDocManagerTest::closeStopsAtRefusal()
{
    Penna::Document *first = manager()->document(0);
    Penna::Document *second = manager()->createDoc();
    Penna::Document *third = manager()->createDoc();
    // Setting text marks the document as modified. Of the three it is the only one the editor asks
    // about, so one scripted answer is enough.
    second->setText(QStringLiteral("unsaved"));
    QSignalSpy deleted(manager()->documentManager(), &Zazod::DocumentManager::documentsDeleted);
    QSignalSpy created(manager(), &ZazodDocManager::documentCreated);

    // The editor asks about the unsaved second document; the user cancels.
    VScriptedDialogResponder responder;
    responder.expect(Responder::MessageBox, VMessageBox::Cancel);
    QVERIFY(!manager()->closeDocuments(QList<Penna::Document *>() << first << second << third));
    QCOMPARE(responder.pendingAnswers(), 0);
    // Documents are closed one after another in the order given. The first is gone and does not
    // come back, the second refused, and the third was not tried.
    QCOMPARE(manager()->documentList(), QList<Penna::Document *>() << second << third);
    // The closing signal and the replacement document belong to a close that went through, so a
    // refused one brings neither.
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(created.count(), 0);
}

void ZazodDocManagerTest::closeLastCreatesReplacement()
{
    Penna::Document *only = manager()->document(0);
    QStringList events;
    auto c1 = connect(manager()->documentManager(), &Zazod::DocumentManager::documentsDeleted, this,
                      [&](const QList<Penna::Document *> &) { events << QStringLiteral("documentsDeleted"); });
    auto c2 = connect(manager(), &ZazodDocManager::documentCreated, this,
                      [&](Penna::Document *) { events << QStringLiteral("documentCreated"); });
    QVERIFY(manager()->closeDocument(only));
    disconnect(c1);
    disconnect(c2);
    // The replacement is created after documentsDeleted has been sent, so listeners finish with
    // the old documents before they hear of the new one.
    QCOMPARE(events, QStringList() << "documentsDeleted" << "documentCreated");
    QCOMPARE(manager()->documents(), 1u);
    QVERIFY2(manager()->document(0)->url().isEmpty(), qPrintable(manager()->document(0)->url().toString()));
}

void ZazodDocManagerTest::closeOtherDocuments()
{
    Penna::Document *keep = manager()->createDoc();
    manager()->createDoc();
    // Of the three documents, the start document and the unnamed one go. As one remains, no
    // replacement is needed.
    QVERIFY(manager()->closeOtherDocuments(keep));
    QCOMPARE(manager()->documentList(), QList<Penna::Document *>() << keep);

    // A document that is not listed: everything goes, one fresh document stays,
    // and views can be activated again afterwards.
    // The fresh document may reuse the closed one's address, so the closed
    // one is watched rather than compared.
    QPointer<Penna::Document> kept(keep);
    manager()->createDoc();
    // The made-up address matches no document, so none is spared. It is compared and not followed.
    QVERIFY(manager()->closeOtherDocuments(reinterpret_cast<Penna::Document *>(0x10)));
    QCOMPARE(manager()->documents(), 1u);
    QVERIFY(kept.isNull());
    ZazodViewManager *viewManager = ZazodApp::self()->activeMainWindow()->viewManager();
    Penna::Document *fresh = manager()->createDoc();
    QVERIFY(viewManager->activateView(fresh));
    QCOMPARE(viewManager->activeView()->document(), fresh);
}

// The answer is looked at only in the rows where the file changed; the 0 of the first row is a
// filler.
void ZazodDocManagerTest::temporaryFile_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("unchanged: deleted without a question") << false << 0 << true;
    QTest::newRow("changed, Yes: deleted") << true << int(VMessageBox::Yes) << true;
    QTest::newRow("changed, No: kept") << true << int(VMessageBox::No) << false;
}

void ZazodDocManagerTest::temporaryFile()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    const QString path = homeFile(QStringLiteral("temporary.txt"), "temporary\n");
    // Aged before it is opened, so that the rewrite further down falls a minute after the time the
    // manager saw and counts as a change.
    ageFile(path, 60);
    // The last argument marks the file as temporary, to be deleted when its document is closed.
    // The start document is free, so the file is loaded into it.
    Penna::Document *doc = manager()->openUrl(VUrl::fromPath(path), QString(), true);
    QCOMPARE(doc, manager()->document(0));
    if (changed) {
        QVERIFY(VexaTest::writeFile(path, "changed by someone\n"));
    }

    VScriptedDialogResponder responder;
    // An answer is queued only where a question is due. In the unchanged row a question would have
    // no answer waiting, and the deletion has to come without one.
    if (changed) {
        responder.expect(Responder::MessageBox, answer, QStringLiteral("questionYesNo"));
    }
    QVERIFY(manager()->closeDocument(doc));
    QCOMPARE(responder.pendingAnswers(), 0);
    if (changed) {
        const Responder::Request request = responder.requests().first();
        QCOMPARE(request.caption, QStringLiteral("Delete File?"));
        QCOMPARE(request.text, QStringLiteral("The supposedly temporary file %1 has been modified. "
                                              "Do you want to delete it anyway?")
                                   .arg(path));
    }
    if (deleted) {
        // The deletion may come after closeDocument() has returned, so the test waits for it. For
        // a file that is to be kept, the 50 ms below give a late deletion the chance to show
        // itself.
        QTRY_VERIFY(!QFile::exists(path));
    } else {
        QTest::qWait(50);
        QVERIFY(QFile::exists(path));
    }
}

void ZazodDocManagerTest::temporaryFileBesideOtherDocuments_data()
{
    QTest::addColumn<bool>("titled");
    QTest::newRow("beside a document with a file") << true;
    QTest::newRow("beside a modified new document") << false;
}

void ZazodDocManagerTest::temporaryFileBesideOtherDocuments()
{
    QFETCH(bool, titled);
    // The start document is not free, so the temporary file gets a new
    // document (a second file on the command line, a hand-over from another
    // instance); closing it deletes the file all the same.
    Penna::Document *start = manager()->document(0);
    if (titled) {
        // The document opens the file itself, which gives it a URL and so makes it unfit for
        // reuse.
        start->openUrl(VUrl::fromPath(homeFile(QStringLiteral("kept.txt"), "kept\n")));
    } else {
        start->setText(QStringLiteral("typed"));
        QVERIFY(start->isModified());
    }
    const QString path = homeFile(QStringLiteral("handed-over.txt"), "temporary\n");
    ageFile(path, 60);
    Penna::Document *doc = manager()->openUrl(VUrl::fromPath(path), QString(), true);
    QVERIFY(doc != start);
    QCOMPARE(manager()->documents(), 2u);

    VScriptedDialogResponder responder;
    QVERIFY(manager()->closeDocument(doc));
    QTRY_VERIFY(!QFile::exists(path));
    // The file was not touched after it was opened, so it must go without a question.
    QCOMPARE(responder.requests().size(), 0);
    start->setModified(false);
}

void ZazodDocManagerTest::modifiedOnDiskRecord()
{
    Penna::Document *doc = manager()->createDoc();
    auto *iface = qobject_cast<Penna::ModificationInterface *>(doc);
    QVERIFY(iface);
    // Sets the state on the document as a disk watcher would. The manager has to carry the change
    // over into its record.
    iface->setModifiedOnDisk(Penna::ModificationInterface::OnDiskDeleted);
    const ZazodDocumentInfo *info = manager()->documentInfo(doc);
    QVERIFY(info->modifiedOnDisk);
    QCOMPARE(int(info->modifiedOnDiskReason), int(Penna::ModificationInterface::OnDiskDeleted));
    iface->setModifiedOnDisk(Penna::ModificationInterface::OnDiskUnmodified);
    // The record is updated in place: the pointer fetched after the first change is read again
    // here and must show the second.
    QVERIFY(!info->modifiedOnDisk);
    // The reason must go back together with the flag, or a later reader would find a stale
    // "deleted".
    QCOMPARE(int(info->modifiedOnDiskReason), 0);
}

// An invalid QVariant stands for a key that is not in the configuration at all, which must act
// like an explicit "off".
void ZazodDocManagerTest::modifiedNotificationOption_data()
{
    QTest::addColumn<QVariant>("option");
    QTest::addColumn<bool>("documentWarns");
    QTest::newRow("not set: the document warns") << QVariant() << true;
    QTest::newRow("off: the document warns") << QVariant(false) << true;
    QTest::newRow("on: the application's dialog instead") << QVariant(true) << false;
}

void ZazodDocManagerTest::modifiedNotificationOption()
{
    QFETCH(QVariant, option);
    QFETCH(bool, documentWarns);
    VConfigGroup general(VGlobal::config(), QStringLiteral("General"));
    if (option.isValid()) {
        general.writeEntry("Modified Notification", option.toBool());
    } else {
        general.deleteEntry("Modified Notification");
    }
    auto *doc = qobject_cast<ZazodDocument *>(manager()->createDoc());
    // The option is read when a document is created, so the key can go as soon as createDoc() has
    // returned and does not reach the other cases. The check below comes after this, on a document
    // made under the option.
    general.deleteEntry("Modified Notification");
    QVERIFY(doc);
    QCOMPARE(doc->isModifiedOnDiskWarning(), documentWarns);
}

void ZazodDocManagerTest::reloadAllSkipsFlagged()
{
    const QString plainPath = homeFile(QStringLiteral("plain.txt"), "old plain\n");
    const QString flaggedPath = homeFile(QStringLiteral("flagged.txt"), "old flagged\n");
    // With a second document present the start document is not reused, so both files get documents
    // of their own.
    manager()->createDoc();
    Penna::Document *plain = manager()->openUrl(VUrl::fromPath(plainPath));
    Penna::Document *flagged = manager()->openUrl(VUrl::fromPath(flaggedPath));
    // Set straight in the record, so that the case depends only on how reloadAll() reads the flag
    // and not on how the flag gets there.
    manager()->documentInfo(flagged)->modifiedOnDisk = true;
    QVERIFY(VexaTest::writeFile(plainPath, "new plain\n"));
    QVERIFY(VexaTest::writeFile(flaggedPath, "new flagged\n"));

    // The flagged document is left to the window's disk-change dialog, which lists it alone.
    VScriptedDialogResponder responder;
    // Starts at a count the dialog cannot have, so the later 1 also proves that the callback ran.
    int listed = -1;
    Responder::Answer ignore;
    // The callback runs while the dialog is open, which is when its list can still be counted.
    ignore.interact = [&listed](QWidget *dialog) {
        listed = dialog->findChild<QTreeWidget *>()->topLevelItemCount();
        return 4;
    };
    responder.expect(Responder::Dialog, ignore, QStringLiteral("ZazodMwModOnHdDialog"));
    manager()->reloadAll();
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(listed, 1);
    QCOMPARE(plain->text(), QStringLiteral("new plain\n"));
    QCOMPARE(flagged->text(), QStringLiteral("old flagged\n"));
    // Taken back so that the flag does not bring the dialog up again after this case.
    manager()->documentInfo(flagged)->modifiedOnDisk = false;
}

// A result of false means that closing is called off. This holds for a cancel at any stage: at the
// first question, in the file dialog, or when asked about overwriting.
void ZazodDocManagerTest::queryCloseUntitled_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveTo");
    QTest::addColumn<bool>("result");
    // 0: no file there yet; else the answer to the question about overwriting it.
    QTest::addColumn<int>("overwrite");
    QTest::newRow("discard") << int(VMessageBox::No) << false << true << 0;
    QTest::newRow("cancel") << int(VMessageBox::Cancel) << false << false << 0;
    QTest::newRow("save, no file chosen") << int(VMessageBox::Yes) << false << false << 0;
    QTest::newRow("save into a file") << int(VMessageBox::Yes) << true << true << 0;
    QTest::newRow("save over a file") << int(VMessageBox::Yes) << true << true << int(VMessageBox::Continue);
    QTest::newRow("save over a file, not overwritten")
        << int(VMessageBox::Yes) << true << false << int(VMessageBox::Cancel);
}

void ZazodDocManagerTest::queryCloseUntitled()
{
    QFETCH(int, answer);
    QFETCH(bool, saveTo);
    QFETCH(bool, result);
    QFETCH(int, overwrite);
    Penna::Document *doc = manager()->document(0);
    doc->setText(QStringLiteral("never saved\n"));
    const QString name = doc->documentName();
    const QString target = QDir::home().filePath(QStringLiteral("files/saved-as.txt"));
    QFile::remove(target);
    if (overwrite) {
        // The old bytes show later whether the file was replaced or left alone.
        QVERIFY(VexaTest::writeFile(target, "old\n"));
    }

    VScriptedDialogResponder responder;
    // The answers are queued in the order the dialogs have to come: the question about saving,
    // then the file dialog, then the question about overwriting.
    responder.expect(Responder::MessageBox, answer, QStringLiteral("warningYesNoCancel"));
    // Only Yes leads on to the file dialog. An answer queued for a dialog that does not come would
    // be left over and fail the pendingAnswers() check.
    if (answer == VMessageBox::Yes) {
        Responder::Answer chosen;
        chosen.result = QDialog::Accepted;
        if (saveTo) {
            chosen.value = QStringList() << target;
        } else {
            chosen.result = QDialog::Rejected;
        }
        responder.expect(Responder::EncodingFileDialog, chosen);
    }
    // The dialog asks nothing about a file that is there: the question
    // comes once, from the manager.
    if (overwrite) {
        responder.expect(Responder::MessageBox, overwrite, QStringLiteral("warningContinueCancel"));
    }
    ZazodMainWindow *window = ZazodApp::self()->activeMainWindow();
    // This asks and saves but does not close: the document is still open afterwards and is used
    // again at the end.
    QCOMPARE(manager()->queryCloseDocuments(window), result);
    QCOMPARE(responder.pendingAnswers(), 0);
    const QList<Responder::Request> requests = responder.requests();
    QCOMPARE(requests.first().caption, QStringLiteral("Close Document"));
    QCOMPARE(requests.first().text, QStringLiteral("<p>The document '%1' has been modified, but not saved.</p>"
                                                   "<p>Do you want to save your changes or discard them?</p>")
                                        .arg(name));
    if (answer == VMessageBox::Yes) {
        QCOMPARE(requests.at(1).caption, QStringLiteral("Save As"));
    }
    if (overwrite) {
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(2).caption, QStringLiteral("Overwrite File?"));
        QCOMPARE(requests.at(2).text,
                 QStringLiteral("A file named \"saved-as.txt\" already exists. Are you sure you want to overwrite it?"));
    }
    // Where an old file was put in place it exists whatever happens, so this check alone does not
    // settle those rows. The content below does: "old" after the cancel, the new text after the
    // overwrite.
    QCOMPARE(QFile::exists(target), saveTo);
    if (saveTo) {
        QCOMPARE(VexaTest::readFile(target),
                 QByteArray(overwrite == VMessageBox::Cancel ? "old\n" : "never saved\n"));
    }
    QFile::remove(target);
    // Left modified, the document would be asked about again on the next attempt to close it.
    doc->setModified(false);
}

void ZazodDocManagerTest::queryCloseNewDocumentAborts()
{
    manager()->document(0)->setText(QStringLiteral("unsaved\n"));
    VScriptedDialogResponder responder;
    Responder::Answer discard;
    // While the question is open, something opens another document.
    discard.interact = [](QWidget *) {
        ZazodDocManager::self()->createDoc();
        return int(VMessageBox::No);
    };
    responder.expect(Responder::MessageBox, discard, QStringLiteral("warningYesNoCancel"));
    responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
    // Answering No would by itself let the close go ahead, as the "discard" row above shows. The
    // false comes from the document that was added meanwhile.
    QVERIFY(!manager()->queryCloseDocuments(ZazodApp::self()->activeMainWindow()));
    QCOMPARE(responder.pendingAnswers(), 0);
    const Responder::Request info = responder.requests().last();
    QCOMPARE(info.text, QStringLiteral("New file opened while trying to close Zazod, closing aborted."));
    QCOMPARE(info.caption, QStringLiteral("Closing Aborted"));
}

void ZazodDocManagerTest::metaInfosRoundTrip()
{
    const QString path = homeFile(QStringLiteral("meta.txt"), "meta information\n");
    const VUrl url = VUrl::fromPath(path);
    // A second document keeps the file from being loaded into the start document, and keeps the
    // close below from being a close of the last one.
    manager()->createDoc();
    Penna::Document *doc = manager()->openUrl(url, QStringLiteral("ISO-8859-15"));
    // The mode is a value that the file's content would not lead to by itself, so finding it after
    // the second open proves that it came from the store. It must be one of the types that
    // prepareTestApplication() writes.
    QVERIFY(doc->setMode(QStringLiteral("Session A")));
    // Closing the document is what writes its entry.
    QVERIFY(manager()->closeDocument(doc));

    // The group's name is the readable form of the URL, the same key that the lookup at opening
    // uses.
    const VConfigGroup group = metaInfos()->group(url.prettyUrl());
    QCOMPARE(group.readEntry("MD5", QString()).toLatin1(), md5Hex(path));
    QCOMPARE(group.readEntry("MD5", QString()).size(), 32);
    QVERIFY(group.readEntry("Time", QDateTime()).isValid());
    QCOMPARE(group.readEntry("Mode", QString()), QStringLiteral("Session A"));

    manager()->createDoc();
    // No encoding is given, so the stored one has to apply, along with the stored mode.
    Penna::Document *again = manager()->openUrl(url);
    QCOMPARE(again->mode(), QStringLiteral("Session A"));
    QCOMPARE(again->encoding(), QStringLiteral("ISO-8859-15"));
    QCOMPARE(again->text(), QStringLiteral("meta information\n"));
}

void ZazodDocManagerTest::metaInfosOpenedFromDialogKeepsEncoding()
{
    const QString path = homeFile(QStringLiteral("dialog.txt"), "dialog\n");
    const VUrl url = VUrl::fromPath(path);
    manager()->createDoc();
    Penna::Document *doc = manager()->openUrl(url, QStringLiteral("ISO-8859-15"));
    QVERIFY(doc->setMode(QStringLiteral("Session B")));
    QVERIFY(manager()->closeDocument(doc));

    ZazodDocumentInfo fromDialog;
    // Says that the user picked the encoding in the open dialog, which makes it stronger than the
    // stored one.
    fromDialog.openedFromDialog = true;
    manager()->createDoc();
    Penna::Document *again = manager()->openUrl(url, QStringLiteral("UTF-8"), false, fromDialog);
    QCOMPARE(again->encoding(), QStringLiteral("UTF-8"));
    // The flag protects just the encoding; the rest of the entry, such as the mode, is still
    // applied.
    QCOMPARE(again->mode(), QStringLiteral("Session B"));
}

void ZazodDocManagerTest::metaInfosChangedFileDeletesEntry()
{
    const QString path = homeFile(QStringLiteral("changing.txt"), "first\n");
    const VUrl url = VUrl::fromPath(path);
    manager()->createDoc();
    Penna::Document *doc = manager()->openUrl(url);
    QVERIFY(doc->setMode(QStringLiteral("Session A")));
    QVERIFY(manager()->closeDocument(doc));
    // Confirms that an entry was written, as its absence at the end would otherwise prove nothing.
    QVERIFY(metaInfos()->hasGroup(url.prettyUrl()));

    // With other bytes the stored digest no longer matches, and what was remembered may not fit
    // the new content.
    QVERIFY(VexaTest::writeFile(path, "second, by another program\n"));
    manager()->createDoc();
    Penna::Document *again = manager()->openUrl(url);
    QVERIFY(again->mode() != QLatin1String("Session A"));
    QCOMPARE(again->text(), QStringLiteral("second, by another program\n"));
    // The entry is gone as soon as the file has been opened, without waiting for the document to
    // be closed.
    QVERIFY(!metaInfos()->hasGroup(url.prettyUrl()));
}

void ZazodDocManagerTest::metaInfosModifiedDocumentLeavesEntry()
{
    const QString path = homeFile(QStringLiteral("kept.txt"), "kept\n");
    const VUrl url = VUrl::fromPath(path);
    manager()->createDoc();
    Penna::Document *doc = manager()->openUrl(url);
    QVERIFY(doc->setMode(QStringLiteral("Session A")));
    QVERIFY(manager()->closeDocument(doc));
    // Copied into a map, because the next metaInfos() call deletes the object it was read from.
    const QMap<QString, QString> before = metaInfos()->entryMap(url.prettyUrl());

    manager()->createDoc();
    doc = manager()->openUrl(url);
    QVERIFY(doc->setMode(QStringLiteral("Session B")));
    // Makes the document differ from the file. An entry describes the file as it is on disk, so
    // the state of a modified document, here the new mode, must not get into it.
    doc->insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
    // Called directly, as closing the modified document would bring up a question first.
    manager()->saveMetaInfos(QList<Penna::Document *>() << doc);
    QCOMPARE(metaInfos()->entryMap(url.prettyUrl()), before);
    doc->setModified(false);
}

// extraOpens is what the store may cost on top of a plain open. The aim is 0: the load works out a
// digest anyway, and the entry can be judged by that afterwards.
void ZazodDocManagerTest::metaInfosFileReadOnce_data()
{
    QTest::addColumn<QString>("firstEncoding");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("fromDialog");
    QTest::addColumn<int>("extraOpens");
    QTest::addColumn<QString>("encoding");
    // The stored encoding is the one the file is loaded with in any case, so nothing has to be
    // known before the load.
    QTest::newRow("unchanged file") << QString() << false << false << 0 << "UTF-8";
    // The stored encoding differs, but the one from the dialog wins, so here too the entry can
    // wait until after the load.
    QTest::newRow("unchanged file, from the open dialog") << "ISO-8859-15" << false << true << 0 << "UTF-8";
    QTest::newRow("file changed since") << QString() << true << false << 0 << "UTF-8";
    // The stored encoding must be in place before the load: the file is
    // digested first.
    QTest::newRow("entry with another encoding") << "ISO-8859-15" << false << false << 1 << "ISO-8859-15";
}

// Opening a file the store knows opens it no more often than opening one it
// does not know (the document's own digest of the load decides), and closing
// it does not read it again for the entry.
void ZazodDocManagerTest::metaInfosFileReadOnce()
{
    QFETCH(QString, firstEncoding);
    QFETCH(bool, changed);
    QFETCH(bool, fromDialog);
    QFETCH(int, extraOpens);
    QFETCH(QString, encoding);
    const QString path = homeFile(QStringLiteral("once.txt"), "read once\n");
    const VUrl url = VUrl::fromPath(path);
    // Made after the file was written, since the watch needs an existing file.
    OpenCounter opens(path);
    QVERIFY(opens.isValid());
    // The rows share one path, so the entry of the row before has to go first.
    metaInfos()->deleteGroup(url.prettyUrl());
    QVERIFY(metaInfos()->sync());
    ZazodDocumentInfo info;
    info.openedFromDialog = fromDialog;
    const QString secondEncoding = fromDialog ? QStringLiteral("UTF-8") : QString();

    // What the open costs without an entry, opened as the last open below.
    manager()->setMetaInfosEnabled(false);
    manager()->createDoc();
    Penna::Document *plain = manager()->openUrl(url, secondEncoding, false, info);
    // The plain cost is measured and not assumed, as it depends on how the document loads a file.
    const int unknownOpens = opens.take();
    QVERIFY2(unknownOpens > 0, qPrintable(QStringLiteral("the file was opened %1 times").arg(unknownOpens)));
    QVERIFY(manager()->closeDocument(plain));
    manager()->setMetaInfosEnabled(true);

    manager()->createDoc();
    Penna::Document *doc = manager()->openUrl(url, firstEncoding);
    // Throws away the opens of this load, so that the next count covers the close alone.
    opens.take();
    QVERIFY(doc->setMode(QStringLiteral("Session A")));
    QVERIFY(manager()->closeDocument(doc));
    // The digest for the entry comes from the document, which has it from the load, and not from
    // reading the file again.
    QCOMPARE(opens.take(), 0);
    QCOMPARE(metaInfos()->group(url.prettyUrl()).readEntry("MD5", QString()).toLatin1(), md5Hex(path));
    if (changed) {
        QVERIFY(VexaTest::writeFile(path, "changed by another program\n"));
    }
    opens.take(); // the test's own reads
    manager()->createDoc();
    Penna::Document *again = manager()->openUrl(url, secondEncoding, false, info);
    // If the plain open took n opens, three rows must take n again, and the row with another
    // stored encoding n + 1, for the digest ahead of the load.
    QCOMPARE(opens.take(), unknownOpens + extraOpens);
    QCOMPARE(again->url(), url);
    QCOMPARE(again->text(), QString::fromLatin1(VexaTest::readFile(path)));
    // An entry that fits is used and stays; after a change to the file it is neither applied nor
    // kept. The expected value is the reverse of changed both here and for the group below.
    QCOMPARE(again->mode() == QLatin1String("Session A"), !changed);
    QCOMPARE(again->encoding(), encoding);
    QCOMPARE(metaInfos()->hasGroup(url.prettyUrl()), !changed);
    QVERIFY(manager()->closeDocument(again));
}

// Three URLs for which no digest can be had: one that is not local, one with no file behind it,
// and a folder.
void ZazodDocManagerTest::metaInfosMissingDigest_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("remote") << "http://127.0.0.1:1/remote.txt";
    QTest::newRow("missing file") << QString(QStringLiteral("file://") + QDir::homePath() + "/files/none.txt");
    QTest::newRow("folder") << QString(QStringLiteral("file://") + QDir::homePath() + "/files");
}

void ZazodDocManagerTest::metaInfosMissingDigest()
{
    QFETCH(QString, url);
    QByteArray digest;
    QVERIFY(!manager()->computeUrlMD5(VUrl(url), digest));
    QVERIFY(!manager()->computeUrlMD5(VUrl(), digest));

    // An entry for it is neither used nor deleted.
    VConfig *store = metaInfos();
    const QString name = VUrl(url).prettyUrl();
    store->group(name).writeEntry("MD5", "0123456789abcdef0123456789abcdef");
    store->group(name).writeEntry("Mode", "Session A");
    // Written out to disk, because the manager created next reads the store through its own
    // object.
    QVERIFY(store->sync());

    // A manager of its own takes the application's documents out of the matter, and it can be
    // destroyed within the case.
    std::unique_ptr<ZazodDocManager> fresh(new ZazodDocManager(nullptr));
    Penna::Document *doc = fresh->createDoc();
    QVERIFY(!fresh->loadMetaInfos(doc, VUrl(url)));
    QVERIFY(doc->mode() != QLatin1String("Session A"));
    // Destroyed before the entry is read again, so that whatever it does with the store when it
    // ends has already happened.
    fresh.reset();
    // "No digest" must not be taken for "wrong digest": a changed file loses its entry, but one
    // that cannot be read just now keeps it.
    QCOMPARE(metaInfos()->group(name).readEntry("MD5", QString()), QStringLiteral("0123456789abcdef0123456789abcdef"));
    metaInfos()->deleteGroup(name);
}

void ZazodDocManagerTest::metaInfosSwitchedOff()
{
    const QString path = homeFile(QStringLiteral("off.txt"), "off\n");
    manager()->setMetaInfosEnabled(false);
    manager()->saveMetaInfos(manager()->documentList()); // settle the store file first
    const QString storePath = metaInfos()->filePath();
    // The whole file is compared byte by byte, so an entry written for some other document would
    // be noticed as well.
    const QByteArray before = VexaTest::readFile(storePath);

    manager()->createDoc();
    Penna::Document *doc = manager()->openUrl(VUrl::fromPath(path));
    QVERIFY(doc->setMode(QStringLiteral("Session B")));
    QVERIFY(manager()->closeDocument(doc));
    QCOMPARE(VexaTest::readFile(storePath), before);
    // The document got a mode and was closed, which with the store switched on would have left an
    // entry.
    QVERIFY(!metaInfos()->hasGroup(VUrl::fromPath(path).prettyUrl()));
}

void ZazodDocManagerTest::metaInfosExpiry_data()
{
    QTest::addColumn<int>("lifetime");
    QTest::addColumn<QStringList>("kept");
    // In alphabetical order, because the groups that are found are sorted before the comparison.
    const QStringList all = {"days-0", "days-30", "days-31", "no-time"};
    QTest::newRow("30 days") << 30 << QStringList{"days-0", "days-30"};
    QTest::newRow("no expiry") << 0 << all;
}

void ZazodDocManagerTest::metaInfosExpiry()
{
    QFETCH(int, lifetime);
    QFETCH(QStringList, kept);
    {
        VConfig store(QStringLiteral("metainfos"), VConfig::NoGlobals, "appdata");
        const QDateTime now = QDateTime::currentDateTime();
        // Entries that other cases left behind would upset the comparison with the exact list of
        // groups.
        for (const QString &name : store.groupList()) {
            store.deleteGroup(name);
        }
        store.group("days-0").writeEntry("Time", now);
        // The two sides of the limit: with a lifetime of 30, an entry that is 30 days old stays
        // and one of 31 days goes.
        store.group("days-30").writeEntry("Time", now.addDays(-30));
        store.group("days-31").writeEntry("Time", now.addDays(-31));
        // An entry without a time has no known age. It goes when a lifetime is set and stays when
        // the lifetime is 0.
        store.group("no-time").writeEntry("MD5", "0123456789abcdef0123456789abcdef");
        QVERIFY(store.sync());
    }
    std::unique_ptr<ZazodDocManager> fresh(new ZazodDocManager(nullptr));
    // The lifetime is set after the manager was built and the groups are read after it is gone, so
    // the clearing has to happen in between, at the latest in the destructor.
    fresh->setMetaInfosLifetimeDays(lifetime);
    fresh.reset();
    QStringList groups = metaInfos()->groupList();
    groups.sort();
    QCOMPARE(groups, kept);
}

void ZazodDocManagerTest::documentListWritten()
{
    const QString a = homeFile(QStringLiteral("list-a.txt"), "a\n");
    const QString b = homeFile(QStringLiteral("list-b.txt"), "b\n");
    // This goes into the start document, so the two opens give two documents and not three.
    manager()->openUrl(VUrl::fromPath(a));
    manager()->openUrl(VUrl::fromPath(b));
    const QString sessionPath = QDir::home().filePath(QStringLiteral("written.session"));
    QFile::remove(sessionPath);
    VConfig session(sessionPath, VConfig::SimpleConfig);
    // Groups a former, longer save left behind are ignored.
    session.group("Document 5").writeEntry("URL", "file:///left/behind");
    manager()->saveDocumentList(&session);
    QCOMPARE(session.group("Open Documents").readEntry("Count", 0), 2);
    QCOMPARE(VUrl(session.group("Document 0").readEntry("URL", QString())), VUrl::fromPath(a));
    QCOMPARE(VUrl(session.group("Document 1").readEntry("URL", QString())), VUrl::fromPath(b));

    reset();
    VScriptedDialogResponder responder;
    responder.expect(Responder::Dialog, 0, QStringLiteral("VProgressDialog"));
    manager()->restoreDocumentList(&session);
    // The first entry is loaded into the start document and the second gets a new one. A third
    // document here would mean that the left-behind group had been read.
    QCOMPARE(manager()->documents(), 2u);
    QCOMPARE(manager()->document(1)->url(), VUrl::fromPath(b));
}

void ZazodDocManagerTest::documentListRestored()
{
    const QStringList paths = {homeFile(QStringLiteral("r0.txt"), "zero\n"),
                               homeFile(QStringLiteral("r1.txt"), "one\n"),
                               homeFile(QStringLiteral("r2.txt"), "two\n")};
    const QString sessionPath = QDir::home().filePath(QStringLiteral("restored.session"));
    QFile::remove(sessionPath);
    VConfig session(sessionPath, VConfig::SimpleConfig);
    // The session is written by hand and not by saveDocumentList(), so that this case rests on the
    // reading side alone.
    session.group("Open Documents").writeEntry("Count", 3);
    for (int i = 0; i < 3; ++i) {
        session.group(QStringLiteral("Document %1").arg(i)).writeEntry("URL", VUrl::fromPath(paths.at(i)).url());
    }
    Penna::Document *first = manager()->document(0);
    QSignalSpy created(manager(), &ZazodDocManager::documentCreated);

    VScriptedDialogResponder responder;
    responder.expect(Responder::Dialog, 0, QStringLiteral("VProgressDialog"));
    manager()->restoreDocumentList(&session);
    QCOMPARE(responder.pendingAnswers(), 0);
    const Responder::Request progress = responder.requests().first();
    QCOMPARE(progress.caption, QStringLiteral("Starting Up"));
    QCOMPARE(progress.text, QStringLiteral("Reopening files from the last session..."));
    // No buttons means that the user cannot break off the restore from this window. The value
    // below it is the number of documents to be restored.
    QCOMPARE(progress.buttons, QStringList());
    QCOMPARE(progress.initialValue.toInt(), 3);

    // Three files but two new documents, as the first file is loaded into the start document.
    QCOMPARE(created.count(), 2);
    QCOMPARE(manager()->documents(), 3u);
    QCOMPARE(manager()->document(0), first);
    // The order of the session must be kept: each file is expected at the index of its group.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(manager()->document(uint(i))->url(), VUrl::fromPath(paths.at(i)));
    }
    QCOMPARE(manager()->document(2)->text(), QStringLiteral("two\n"));
    QTest::qWait(20); // no summary: nothing failed
}

void ZazodDocManagerTest::documentListBadCount_data()
{
    QTest::addColumn<QString>("count");
    // A null string, which the test takes as "write no count at all", unlike a count that is
    // present but useless.
    QTest::newRow("missing") << QString();
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-2";
    QTest::newRow("not a number") << "three";
}

void ZazodDocManagerTest::documentListBadCount()
{
    QFETCH(QString, count);
    const QString sessionPath = QDir::home().filePath(QStringLiteral("bad.session"));
    QFile::remove(sessionPath);
    VConfig session(sessionPath, VConfig::SimpleConfig);
    if (!count.isNull()) {
        session.group("Open Documents").writeEntry("Count", count);
    }
    // An entry is there to be restored, so only the count can be what stops it.
    session.group("Document 0").writeEntry("URL", "file:///nowhere.txt");
    VScriptedDialogResponder responder; // any dialog would stop the test
    manager()->restoreDocumentList(&session);
    // Time for a dialog that would come from the event loop, such as the summary of failed files.
    QTest::qWait(20);
    QCOMPARE(manager()->documents(), 1u);
    QVERIFY2(manager()->document(0)->url().isEmpty(), qPrintable(manager()->document(0)->url().toString()));
}

// The number restored is the smaller of the count and the groups present, and where nothing is
// restored the start document remains. A count of 4 with 3 groups gives 3; 100000 with none gives
// 1.
void ZazodDocManagerTest::documentListCountIsWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("documents");

    QTest::newRow("as many as held") << "3" << 3 << 3;
    QTest::newRow("one past the groups") << "4" << 3 << 3;
    QTest::newRow("fewer than held: the rest is left over") << "2" << 3 << 2;
    // Taking this count at its word would create 99997 empty documents beyond the three that are
    // described.
    QTest::newRow("100000") << "100000" << 3 << 3;
    QTest::newRow("largest 32-bit") << "2147483647" << 3 << 3;
    // Too large for an int, so it counts as unreadable and nothing is restored, while the largest
    // 32-bit value is read and then limited to the 3 groups.
    QTest::newRow("largest 64-bit: no number") << "9223372036854775807" << 3 << 1;
    QTest::newRow("smallest 32-bit") << "-2147483648" << 3 << 1;
    QTest::newRow("no groups at all") << "100000" << 0 << 1;
}

void ZazodDocManagerTest::documentListCountIsWhatTheFileHolds()
{
    QFETCH(QString, count);
    QFETCH(int, groups);
    QFETCH(int, documents);
    const QString sessionPath = QDir::home().filePath(QStringLiteral("counted.session"));
    QFile::remove(sessionPath);
    VConfig session(sessionPath, VConfig::SimpleConfig);
    session.group("Open Documents").writeEntry("Count", count);
    // Untitled documents: each reports completion at once.
    for (int i = 0; i < groups; ++i) {
        session.group(QStringLiteral("Document %1").arg(i)).writeEntry("URL", QString());
    }
    ProgressPassingResponder responder; // any other dialog would stop the test
    manager()->restoreDocumentList(&session);
    // Part of a restore may be left to the event loop, so the documents are counted once none is
    // pending.
    QTRY_COMPARE(manager()->pendingRestores(), 0);
    QCOMPARE(manager()->documents(), uint(documents));
    session.markAsClean();
}

void ZazodDocManagerTest::documentListRestoredInTurns()
{
    // A large list: the first documents at once, the rest from the event
    // loop, so that the windows answer meanwhile.
    const int count = 300;
    VConfig session(QDir::home().filePath(QStringLiteral("large.session")), VConfig::SimpleConfig);
    session.group("Open Documents").writeEntry("Count", count);
    for (int i = 0; i < count; ++i) {
        VConfigGroup group = session.group(QStringLiteral("Document %1").arg(i));
        group.writeEntry("URL", QString());
        // A key made up for this test. It can turn up in a saved session only if the entries still
        // waiting are copied as they were read.
        group.writeEntry("Marker", i);
    }
    ProgressPassingResponder responder;
    QSignalSpy created(manager(), &ZazodDocManager::documentCreated);
    manager()->restoreDocumentList(&session);
    const int now = int(manager()->documents());
    // Both ends matter: some documents are opened before the call returns, but not all of them.
    QVERIFY2(now > 1 && now < count, qPrintable(QString::number(now)));
    // Opened and pending documents add up to the whole list: if 50 were open now, 250 would be
    // waiting.
    QCOMPARE(manager()->pendingRestores(), count - now);

    // Saved meanwhile, the list is whole: the documents still to come as they were read.
    VConfig saved(QDir::home().filePath(QStringLiteral("saved-early.session")), VConfig::SimpleConfig);
    // Saving in the middle of a restore must not shorten the session to the documents that happen
    // to be open.
    manager()->saveDocumentList(&saved);
    QCOMPARE(saved.group("Open Documents").readEntry("Count", 0), count);
    QCOMPARE(saved.group(QStringLiteral("Document %1").arg(count - 1)).readEntry("Marker", -1), count - 1);
    // Counting from 0, the open documents fill the groups up to now - 1, so group now is the first
    // one still waiting. Together with the last group, checked above, this would show a shift by
    // one at either end.
    QCOMPARE(saved.group(QStringLiteral("Document %1").arg(now)).readEntry("Marker", -1), now);

    QTRY_COMPARE(manager()->documents(), uint(count));
    QCOMPARE(manager()->pendingRestores(), 0);
    // One fewer than the list, as the first entry went into the start document.
    QCOMPARE(created.count(), count - 1);
    saved.markAsClean();
    session.markAsClean();
}

void ZazodDocManagerTest::closingAllStopsARestore()
{
    const int count = 300;
    VConfig session(QDir::home().filePath(QStringLiteral("stopped.session")), VConfig::SimpleConfig);
    session.group("Open Documents").writeEntry("Count", count);
    for (int i = 0; i < count; ++i) {
        session.group(QStringLiteral("Document %1").arg(i)).writeEntry("URL", QString());
    }
    ProgressPassingResponder responder;
    manager()->restoreDocumentList(&session);
    // If nothing were pending here, the rest of the case would pass without proving anything.
    QVERIFY(manager()->pendingRestores() > 0);
    QVERIFY(manager()->closeAllDocuments());
    QCOMPARE(manager()->pendingRestores(), 0);
    // Gives the event loop time to go on with the restore, if closing had only cleared the number
    // and not stopped the work.
    QTest::qWait(100);
    // The one document is the empty replacement that follows a complete close.
    QCOMPARE(manager()->documents(), 1u);
    session.markAsClean();
}

void ZazodDocManagerTest::documentListErrorsSummary()
{
    const QString good = homeFile(QStringLiteral("good.txt"), "good\n");
    const QString missing1 = QDir::home().filePath(QStringLiteral("files/missing-1.txt"));
    const QString missing2 = QDir::home().filePath(QStringLiteral("files/missing-2.txt"));
    const QString sessionPath = QDir::home().filePath(QStringLiteral("errors.session"));
    QFile::remove(sessionPath);
    VConfig session(sessionPath, VConfig::SimpleConfig);
    session.group("Open Documents").writeEntry("Count", 3);
    // A good file between two missing ones shows that a failure does not end the restore and that
    // the messages keep the order of the documents.
    session.group("Document 0").writeEntry("URL", VUrl::fromPath(missing1).url());
    session.group("Document 1").writeEntry("URL", VUrl::fromPath(good).url());
    session.group("Document 2").writeEntry("URL", VUrl::fromPath(missing2).url());

    VScriptedDialogResponder responder;
    responder.expect(Responder::Dialog, 0, QStringLiteral("VProgressDialog"));
    responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
    manager()->restoreDocumentList(&session);
    // The summary comes from the event loop, once.
    QCOMPARE(responder.requests().size(), 1);
    QTRY_COMPARE(responder.requests().size(), 2);
    const Responder::Request summary = responder.requests().last();
    QCOMPARE(summary.caption, QStringLiteral("Errors/Warnings while opening documents"));
    const QString first = manager()->document(0)->openingErrorMessage();
    const QString second = manager()->document(2)->openingErrorMessage();
    QVERIFY(!first.isEmpty());
    // Each message has one line break before it and two after it. The two messages stand in list
    // order, and the document that opened well adds nothing between them.
    QCOMPARE(summary.text, QStringLiteral("\n") + first + "\n\n" + "\n" + second + "\n\n");
    QVERIFY(!manager()->documentInfo(manager()->document(0))->openSucceeded);
    QVERIFY(manager()->documentInfo(manager()->document(1))->openSucceeded);
    QVERIFY(!manager()->documentInfo(manager()->document(2))->openSucceeded);

    Penna::Document *goodDoc = manager()->document(1);
    // Closes the documents whose openSucceeded is false, here the first and the third.
    manager()->closeOrphaned();
    QCOMPARE(manager()->documentList(), QList<Penna::Document *>() << goodDoc);
    QTest::qWait(20);
    // Still the progress window and the one summary: neither the close nor the wait brought
    // another dialog.
    QCOMPARE(responder.requests().size(), 2);
}

// Two file types of our own for the meta-information round trips.
static void prepareTestApplication()
{
    // The two types are defined here so that the cases do not depend on which types the editor
    // comes with. They must be on disk before a test calls setMode() with one of these names.
    VConfig modes(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    modes.group(QStringLiteral("Session A")).writeEntry(QStringLiteral("Section"), QStringLiteral("Tests"));
    modes.group(QStringLiteral("Session B")).writeEntry(QStringLiteral("Section"), QStringLiteral("Tests"));
    modes.sync();
}

ORVIK_APP_TEST_MAIN(ZazodDocManagerTest)

// The editor component's own views place their bars in the window's view-bar
// area through the application's container.
void ZazodDocManagerTest::viewBarsInTheMainWindow()
{
    ZazodMainWindow *window = ZazodApp::self()->activeMainWindow();
    QVERIFY(window);
    // Makes a new view on the document, so that its bars are created while this window is there to
    // take them.
    QVERIFY(window->viewManager()->createView(manager()->document(0)));
    auto *view = qobject_cast<ZazodView *>(window->viewManager()->activeView());
    QVERIFY(view);
    // If the editor had not asked the container, or had been given null, the bars would have
    // another parent than the window's areas.
    QCOMPARE(view->bottomViewBar()->parentWidget(), window->viewBarContainer(Penna::ViewBarContainer::BottomBar));
    QCOMPARE(view->topViewBar()->parentWidget(), window->viewBarContainer(Penna::ViewBarContainer::TopBar));
}

#include "orvikdocmanagertest.moc"
