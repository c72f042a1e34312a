// The session manager over the fake editor component: the sessions folder
// and its list, switching sessions (other instances, the close query, saving,
// closing, documents and windows), saving a session, giveSession, the
// start-up choice and the name prompt. Every dialog is answered by script.

#include "apptestsupport.h"
#include "fakeeditor.h"
#include "fakeinstance.h"
#include "messagecapture.h"
#include "sessiontestsupport.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksession.h"
#include "orviksessionchooser.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"

#include <penna/document.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace SessionTestSupport;

namespace
{
// The groups of a configuration file, read from disk.
QStringList groupsOnDisk(const QString &path)
{
    return VConfig(path, VConfig::SimpleConfig).groupList();
}

VConfigGroup general()
{
    return VConfigGroup(VGlobal::config(), QStringLiteral("General"));
}

// A window layout of `spaces` empty panes side by side under the group, so
// that a window's pane count tells which group it was restored from.
void writeLayout(VConfig *config, const QString &group, int spaces)
{
    QStringList children;
    for (int i = 0; i < spaces; ++i) {
        const QString space = QStringLiteral("%1-ViewSpace %2").arg(group).arg(i);
        VConfigGroup(config, space).writeEntry("Count", 0);
        children << space;
    }
    VConfigGroup(config, group + QStringLiteral("-Splitter 0")).writeEntry("Children", children);
    VConfigGroup(config, group).writeEntry("Active ViewSpace", 0);
}

QList<int> paneCounts()
{
    QList<int> counts;
    ZazodApp *app = ZazodApp::self();
    for (int i = 0; i < app->mainWindows(); ++i) {
        counts << app->mainWindow(i)->viewManager()->viewSpaceCount();
    }
    return counts;
}

QStringList documentUrls()
{
    QStringList urls;
    ZazodDocManager *docs = ZazodDocManager::self();
    for (uint i = 0; i < docs->documents(); ++i) {
        urls << docs->document(i)->url().url();
    }
    return urls;
}

bool permissionsHold()
{
    return ::geteuid() != 0;
}

// One scripted answer: an accepted text, or a cancelled prompt for "<cancel>".
VDialogResponder::Answer textAnswer(const QString &text)
{
    VDialogResponder::Answer answer;
    answer.result = text == QLatin1String("<cancel>") ? QDialog::Rejected : QDialog::Accepted;
    answer.value = text;
    return answer;
}

// What a recorded request was, for comparing whole sequences.
QString describe(const VDialogResponder::Request &request)
{
    switch (request.kind) {
    case VDialogResponder::InputDialog:
        return QStringLiteral("input[%1|%2|%3]").arg(request.caption, request.text, request.initialValue.toString());
    case VDialogResponder::MessageBox: {
        // A text naming a session file is compared up to the path, which ends with the system's reason.
        const int path = request.text.indexOf(manager()->sessionsDir());
        return QStringLiteral("%1[%2|%3]").arg(request.variant, request.caption, request.text.left(path));
    }
    default:
        return QStringLiteral("%1[%2]").arg(request.variant, request.caption);
    }
}

QStringList describeAll(const QList<VDialogResponder::Request> &requests)
{
    QStringList list;
    for (const VDialogResponder::Request &request : requests) {
        list << describe(request);
    }
    return list;
}
}

class OrvikSessionManagerTest : public QObject
{
    Q_OBJECT
private:
    AppTestSupport::RestoringResponder m_responder;
    QTemporaryDir m_files;

    // A local file with a line of text, opened as a document of the manager.
    Penna::Document *openFile(const QString &name)
    {
        const QString path = m_files.filePath(name);
        writeFile(path, name.toUtf8() + '\n');
        return ZazodDocManager::self()->openUrl(VUrl::fromPath(path));
    }
    QString fileUrl(const QString &name) const { return VUrl::fromPath(m_files.filePath(name)).url(); }
    // A session file listing these documents.
    void writeSessionFile(const QString &fileName, const QStringList &documents, const QByteArray &more = {})
    {
        QByteArray contents = "[Open Documents]\nCount=" + QByteArray::number(documents.size()) + "\n";
        for (int i = 0; i < documents.size(); ++i) {
            contents += "[Document " + QByteArray::number(i) + "]\nURL=" + fileUrl(documents.at(i)).toUtf8() + "\n";
        }
        QVERIFY(writeFile(sessionPath(fileName), contents + more));
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void constructionMakesTheFolder();
    void sessionList_data();
    void sessionList();
    void giveSession_data();
    void giveSession();
    void switchSavesClosesAndRestores();
    void refusedCloseKeepsTheSession();
    void activatingTheActiveSessionAgain();
    void otherInstances_data();
    void otherInstances();
    void windows_data();
    void windows();
    void windowCountsFromTheFile_data();
    void windowCountsFromTheFile();
    void savedGroups_data();
    void savedGroups();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void damagedFileKeepsWhatItCannotRead();
    void lastSessionNamingNoFile();
    void chooseSession_data();
    void chooseSession();
    void nameprompt_data();
    void nameprompt();
    void saveAsAnonymousWithATakenName();
};

void OrvikSessionManagerTest::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13001.debug=true"));
    FakeEditor::install()->sessionDocuments = true;
    QVERIFY(m_files.isValid());
}

void OrvikSessionManagerTest::init()
{
    m_responder.clear();
    clearSessionsDir();
    AppTestSupport::setSessionName(QString());
}

void OrvikSessionManagerTest::cleanup()
{
    QVERIFY2(m_responder.pendingAnswers() == 0, "every scripted answer was asked for");
    m_responder.clear();
    AppTestSupport::deleteAllWindows();
    AppTestSupport::closeAllDocuments();
    AppTestSupport::setSessionName(QString());
    VConfig *config = VGlobal::config().data();
    for (const QString &group : config->groupList()) {
        config->deleteGroup(group);
    }
    config->sync();
    VMessageBox::enableAllMessages();
    clearSessionsDir();
}

void OrvikSessionManagerTest::constructionMakesTheFolder()
{
    const QString dir = manager()->sessionsDir();
    QVERIFY2(dir.endsWith(QStringLiteral("zazod/sessions")), qPrintable(dir));
    QVERIFY(QDir().rmdir(dir));

    VexaTest::MessageCapture capture;
    const mode_t mask = ::umask(0022);
    ::umask(mask);
    {
        ZazodSessionManager second(nullptr);
        QCOMPARE(second.sessionsDir(), dir);
        QVERIFY(second.activeSession());
        QCOMPARE(second.activeSession()->sessionName(), QString());
        QCOMPARE(second.sessionList().size(), 0);
    }
    const QStringList debug = capture.texts(QtDebugMsg);
    QVERIFY2(debug.contains(QStringLiteral("LOCAL SESSION DIR: \"%1\"").arg(dir)), qPrintable(debug.join('\n')));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(dir).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(int(st.st_mode & 0777), int(0755 & ~mask));
}

void OrvikSessionManagerTest::sessionList_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty folder") << QStringList() << QStringList();
    QTest::newRow("natural order") << QStringList{"x10.orviksession", "x2.orviksession", "b.orviksession"}
                                   << QStringList{"b", "x2", "x10"};
    QTest::newRow("suffix in any letter case")
        << QStringList{"Upper.ORVIKSESSION", "mixed.OrvikSession", "lower.orviksession"}
        << QStringList{"Upper", "lower", "mixed"};
    QTest::newRow("other files and hidden ones left out")
        << QStringList{"notes.txt", ".hidden.orviksession", "kept.orviksession", "orviksession"} << QStringList{"kept"};
    QTest::newRow("encoded names") << QStringList{"a%2Fb.orviksession", "a%20b.orviksession"}
                                   << QStringList{"a b", "a/b"};
}

void OrvikSessionManagerTest::sessionList()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);

    for (const QString &file : files) {
        QVERIFY(writeFile(sessionPath(file), QByteArray()));
    }
    manager()->updateSessionList();
    QStringList listed;
    for (const ZazodSession::Ptr &session : manager()->sessionList()) {
        listed << session->sessionName();
    }
    QCOMPARE(listed, names);

    // The active session is listed as itself, with what it holds now.
    if (!names.isEmpty()) {
        const ZazodSession::Ptr active = manager()->sessionList().first();
        QVERIFY(manager()->activateSession(active, false, false, false));
        manager()->updateSessionList();
        QCOMPARE(manager()->sessionList().first(), active);
        for (int i = 1; i < manager()->sessionList().size(); ++i) {
            QVERIFY2(manager()->sessionList().at(i) != active, qPrintable(QStringLiteral("listed again at %1").arg(i)));
        }
    }
}

void OrvikSessionManagerTest::giveSession_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("empty name: anonymous") << "" << false << "";
    QTest::newRow("a listed name") << "Work" << true << "Work.orviksession";
    QTest::newRow("another letter case is another session") << "work" << false << "work.orviksession";
    QTest::newRow("a new name gets its file at once") << "new one" << false << "new%20one.orviksession";
}

void OrvikSessionManagerTest::giveSession()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QFETCH(QString, fileName);

    QVERIFY(writeFile(sessionPath(QStringLiteral("Work.orviksession")),
                      "[Open Documents]\nCount=3\n[Document 0]\nURL=\n[Document 1]\nURL=\n[Document 2]\nURL=\n"));
    manager()->updateSessionList();
    const QList<ZazodSession::Ptr> before = manager()->sessionList();
    // Added after the listing: only a new listing sees it.
    QVERIFY(writeFile(sessionPath(QStringLiteral("later.orviksession")), QByteArray()));

    const ZazodSession::Ptr session = manager()->giveSession(name);
    QVERIFY(session);
    QCOMPARE(session->sessionName(), name);
    QCOMPARE(session->sessionFileRelative(), fileName);
    if (name.isEmpty()) {
        QCOMPARE(manager()->sessionList(), before);
        return;
    }
    QCOMPARE(manager()->sessionList().size(), 2);
    QCOMPARE(manager()->sessionList().contains(session), listed);
    QCOMPARE(session->documents(), listed ? 3 : 0);
    QVERIFY(QFileInfo(session->sessionFile()).isFile());
}

void OrvikSessionManagerTest::switchSavesClosesAndRestores()
{
    AppTestSupport::setSessionName(QStringLiteral("first"));
    ZazodApp::self()->newMainWindow();
    openFile(QStringLiteral("a.txt"));
    openFile(QStringLiteral("b.txt"));
    writeSessionFile(QStringLiteral("second.orviksession"), {QStringLiteral("c.txt"), QStringLiteral("d.txt")});
    writeFile(m_files.filePath(QStringLiteral("c.txt")), "c\n");
    writeFile(m_files.filePath(QStringLiteral("d.txt")), "d\n");

    QSignalSpy changed(manager(), &ZazodSessionManager::sessionChanged);
    const ZazodSession::Ptr second = manager()->giveSession(QStringLiteral("second"));
    QVERIFY(manager()->activateSession(second, true, true, true));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager()->activeSession(), second);

    // Saved before its documents were closed; not remembered as the last one.
    VConfig saved(sessionPath(QStringLiteral("first.orviksession")), VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&saved, QStringLiteral("Open Documents")).readEntry("Count", 0), 2);
    QCOMPARE(VConfigGroup(&saved, QStringLiteral("Document 1")).readEntry("URL", QString()), fileUrl("b.txt"));
    QCOMPARE(VConfigGroup(&saved, QStringLiteral("Open MainWindows")).readEntry("Count", 0), 1);
    QCOMPARE(general().readEntry("Last Session", QString()), QString());

    QCOMPARE(documentUrls(), QStringList() << fileUrl("c.txt") << fileUrl("d.txt"));
    QCOMPARE(ZazodApp::self()->mainWindows(), 1);

    // Back again: the first session's documents return.
    QVERIFY(manager()->activateSession(manager()->giveSession(QStringLiteral("first")), true, true, true));
    QCOMPARE(documentUrls(), QStringList() << fileUrl("a.txt") << fileUrl("b.txt"));
}

void OrvikSessionManagerTest::refusedCloseKeepsTheSession()
{
    AppTestSupport::setSessionName(QStringLiteral("kept"));
    const QByteArray stored = readFile(sessionPath(QStringLiteral("kept.orviksession")));
    ZazodApp::self()->newMainWindow();
    Penna::Document *doc = openFile(QStringLiteral("modified.txt"));
    static_cast<FakeDocument *>(doc)->setModified(true);
    const ZazodSession::Ptr active = manager()->activeSession();

    // The save-modified dialog is cancelled.
    m_responder.expect(VDialogResponder::Dialog, QDialog::Rejected);
    QSignalSpy changed(manager(), &ZazodSessionManager::sessionChanged);
    QVERIFY(!manager()->activateSession(manager()->giveSession(QStringLiteral("other")), true, true, true));
    QCOMPARE(manager()->activeSession(), active);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(documentUrls(), QStringList{fileUrl("modified.txt")});
    QCOMPARE(readFile(sessionPath(QStringLiteral("kept.orviksession"))), stored);
    static_cast<FakeDocument *>(doc)->setModified(false);
}

void OrvikSessionManagerTest::activatingTheActiveSessionAgain()
{
    AppTestSupport::setSessionName(QStringLiteral("again"));
    // Open in another instance too: no question, since it is the active object.
    FakeInstance other(QStringLiteral("org.vexa.zazod-900001"), QStringLiteral("again"));
    QVERIFY(other.registered());
    const ZazodSession::Ptr active = manager()->activeSession();
    // Read while the file is still empty: the reload must see what is saved now.
    QCOMPARE(VConfigGroup(active->configRead(), QStringLiteral("Open Documents")).readEntry("Count", -1), -1);
    openFile(QStringLiteral("again.txt"));

    QSignalSpy changed(manager(), &ZazodSessionManager::sessionChanged);
    QVERIFY(manager()->activateSession(active, true, true, true));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager()->activeSession(), active);
    // Saved, closed and loaded again.
    QCOMPARE(VConfigGroup(active->configRead(), QStringLiteral("Open Documents")).readEntry("Count", 0), 1);
    QCOMPARE(documentUrls(), QStringList{fileUrl("again.txt")});
    QCOMPARE(other.activations(), 0);
    QCOMPARE(m_responder.requests().size(), 0);
}

void OrvikSessionManagerTest::otherInstances_data()
{
    QTest::addColumn<QStringList>("otherSessions");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("activations");

    const QString question = QStringLiteral(
        "questionYesNo[|Session 'shared' is already opened in another zazod instance, change there instead of "
        "reopening?]");
    QTest::newRow("not open elsewhere") << QStringList{"other"} << "shared" << 0 << false << QStringList() << true << 0;
    QTest::newRow("open elsewhere, Yes") << QStringList{"shared"} << "shared" << int(VMessageBox::Yes) << false
                                         << QStringList{question} << false << 1;
    QTest::newRow("open elsewhere, No") << QStringList{"shared"} << "shared" << int(VMessageBox::No) << false
                                        << QStringList{question} << true << 0;
    QTest::newRow("Yes remembered") << QStringList{"shared"} << "shared" << int(VMessageBox::Yes) << true
                                    << QStringList() << false << 1;
    QTest::newRow("two instances with one session")
        << QStringList{"shared", "shared"} << "shared" << 0 << false
        << QStringList{"error[|Internal error: there is more than one instance open for a given session.]"} << false
        << 0;
    QTest::newRow("anonymous target: no check")
        << QStringList{"shared", "shared"} << "" << 0 << false << QStringList() << true << 0;
}

void OrvikSessionManagerTest::otherInstances()
{
    QFETCH(QStringList, otherSessions);
    QFETCH(QString, target);
    QFETCH(int, answer);
    QFETCH(bool, remembered);
    QFETCH(QStringList, requests);
    QFETCH(bool, result);
    QFETCH(int, activations);

    QList<QSharedPointer<FakeInstance>> others;
    for (int i = 0; i < otherSessions.size(); ++i) {
        others << QSharedPointer<FakeInstance>::create(QStringLiteral("org.vexa.zazod-%1").arg(910000 + i),
                                                       otherSessions.at(i));
        QVERIFY(others.last()->registered());
    }
    if (remembered) {
        VMessageBox::saveDontShowAgainYesNo(QStringLiteral("orviksessionmanager_switch_instance"),
                                            VMessageBox::ButtonCode(answer));
    } else if (!requests.isEmpty()) {
        m_responder.expect(VDialogResponder::MessageBox, answer);
    }

    const ZazodSession::Ptr before = manager()->activeSession();
    const ZazodSession::Ptr session = manager()->giveSession(target);
    QCOMPARE(manager()->activateSession(session, true, true, true), result);
    QCOMPARE(manager()->activeSession(), result ? session : before);
    QCOMPARE(describeAll(m_responder.requests()), requests);
    if (!requests.isEmpty() && requests.first().startsWith(QLatin1String("questionYesNo"))) {
        QCOMPARE(m_responder.requests().first().dontAskAgainName,
                 QStringLiteral("orviksessionmanager_switch_instance"));
    }
    int called = 0;
    for (const auto &other : qAsConst(others)) {
        called += other->activations();
    }
    QCOMPARE(called, activations);
}

void OrvikSessionManagerTest::windows_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("sessionHasWindows");
    QTest::addColumn<int>("count"); // -1: no "Count" key
    QTest::addColumn<int>("windowsBefore");
    QTest::addColumn<QList<int>>("panes");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<bool>("settingsRead");

    // Stored layouts: the session's MainWindow0..2 have 2, 3 and 4 panes, the
    // application configuration's MainWindow0 and 1 have 5 and 6.
    QTest::newRow("restore off: windows untouched")
        << false << true << 3 << 2 << QList<int>{1, 1} << QList<int>() << false;
    QTest::newRow("Count 0: nothing read, built or deleted")
        << true << true << 0 << 2 << QList<int>{1, 1} << QList<int>() << false;
    QTest::newRow("no Count: one window") << true << true << -1 << 2 << QList<int>{2} << QList<int>{1} << true;
    QTest::newRow("Count 1 with three windows") << true << true << 1 << 3 << QList<int>{2} << QList<int>{2, 1} << true;
    QTest::newRow("Count 3 with one window: two built")
        << true << true << 3 << 1 << QList<int>{2, 3, 4} << QList<int>() << true;
    QTest::newRow("Count 2 with no window: both built")
        << true << true << 2 << 0 << QList<int>{2, 3} << QList<int>() << true;
    QTest::newRow("no windows in the session: the application's")
        << true << false << 2 << 1 << QList<int>{5, 6} << QList<int>() << false;
}

void OrvikSessionManagerTest::windows()
{
    QFETCH(bool, restore);
    QFETCH(bool, sessionHasWindows);
    QFETCH(int, count);
    QFETCH(int, windowsBefore);
    QFETCH(QList<int>, panes);
    QFETCH(QList<int>, deleted);
    QFETCH(bool, settingsRead);

    ZazodApp *app = ZazodApp::self();
    QList<int> deletedOrder;
    QObject listening; // the connections end with this case
    for (int i = 0; i < windowsBefore; ++i) {
        ZazodMainWindow *window = app->newMainWindow();
        QCOMPARE(window->viewManager()->viewSpaceCount(), 1);
        connect(window, &QObject::destroyed, &listening, [&deletedOrder, i]() { deletedOrder << i; });
    }

    general().writeEntry("Restore Window Configuration", restore);
    VConfig *appConfig = VGlobal::config().data();
    VConfigGroup(appConfig, QStringLiteral("Open MainWindows")).writeEntry("Count", 2);
    writeLayout(appConfig, QStringLiteral("MainWindow0"), 5);
    writeLayout(appConfig, QStringLiteral("MainWindow1"), 6);

    {
        VConfig file(sessionPath(QStringLiteral("windows.orviksession")), VConfig::SimpleConfig);
        VConfigGroup(&file, QStringLiteral("Open Documents")).writeEntry("Count", 0);
        if (sessionHasWindows) {
            VConfigGroup group(&file, QStringLiteral("Open MainWindows"));
            if (count >= 0) {
                group.writeEntry("Count", count);
            } else {
                group.writeEntry("Other", 1);
            }
        }
        for (int i = 0; i < 3; ++i) {
            writeLayout(&file, QStringLiteral("MainWindow%1").arg(i), i + 2);
            VConfigGroup(&file, QStringLiteral("MainWindow%1 Settings").arg(i))
                .writeEntry("WindowState", int(Qt::WindowMaximized));
        }
        QVERIFY(file.sync());
    }

    QVERIFY(manager()->activateSession(manager()->giveSession(QStringLiteral("windows")), false, false, true));
    QCOMPARE(paneCounts(), panes);
    QCOMPARE(deletedOrder, deleted);
    for (int i = 0; i < app->mainWindows(); ++i) {
        QCOMPARE(bool(app->mainWindow(i)->windowState() & Qt::WindowMaximized), settingsRead);
    }
}

void OrvikSessionManagerTest::windowCountsFromTheFile_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("windows");

    QTest::addColumn<bool>("read");

    // One window is open before; window i of the file has i % 3 + 2 panes.
    // Unless read, the windows keep their one pane.
    QTest::newRow("as many as held") << QByteArray("3") << 3 << 3 << true;
    QTest::newRow("one past the groups") << QByteArray("4") << 3 << 3 << true;
    QTest::newRow("fewer than held") << QByteArray("2") << 3 << 2 << true;
    QTest::newRow("100000") << QByteArray("100000") << 3 << 3 << true;
    QTest::newRow("largest 32-bit") << QByteArray("2147483647") << 3 << 3 << true;
    QTest::newRow("largest 64-bit: no number, one window") << QByteArray("9223372036854775807") << 3 << 1 << true;
    QTest::newRow("not a number: one window") << QByteArray("all") << 3 << 1 << true;
    QTest::newRow("no groups: one window") << QByteArray("100000") << 0 << 1 << true;
    QTest::newRow("zero: the open window stays") << QByteArray("0") << 3 << 1 << false;
    QTest::newRow("negative: the open window stays") << QByteArray("-1") << 3 << 1 << false;
    QTest::newRow("smallest 32-bit: the open window stays") << QByteArray("-2147483648") << 3 << 1 << false;
    QTest::newRow("more than a session brings back") << QByteArray("100000") << 70 << 64 << true;
}

void OrvikSessionManagerTest::windowCountsFromTheFile()
{
    QFETCH(QByteArray, count);
    QFETCH(int, groups);
    QFETCH(int, windows);
    QFETCH(bool, read);

    ZazodApp *app = ZazodApp::self();
    app->newMainWindow();
    QByteArray contents = "[Open Documents]\nCount=0\n[Open MainWindows]\nCount=" + count + "\n";
    QVERIFY(writeFile(sessionPath(QStringLiteral("crafted.orviksession")), contents));
    {
        VConfig file(sessionPath(QStringLiteral("crafted.orviksession")), VConfig::SimpleConfig);
        for (int i = 0; i < groups; ++i) {
            writeLayout(&file, QStringLiteral("MainWindow%1").arg(i), i % 3 + 2);
        }
        QVERIFY(file.sync());
    }
    QVERIFY(manager()->activateSession(manager()->giveSession(QStringLiteral("crafted")), false, false, true));
    QCOMPARE(app->mainWindows(), windows);
    const QList<int> panes = paneCounts();
    for (int i = 0; i < panes.size(); ++i) {
        QCOMPARE(panes.at(i), read && i < groups ? i % 3 + 2 : 1);
    }
}

void OrvikSessionManagerTest::savedGroups_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<bool>("restore");

    QTest::newRow("named, windows restored") << "saved" << true;
    QTest::newRow("named, windows not restored") << "saved" << false;
    QTest::newRow("anonymous") << "" << true;
}

void OrvikSessionManagerTest::savedGroups()
{
    QFETCH(QString, session);
    QFETCH(bool, restore);

    general().writeEntry("Restore Window Configuration", restore);
    AppTestSupport::setSessionName(session);
    ZazodApp *app = ZazodApp::self();
    app->newMainWindow();
    app->newMainWindow();
    openFile(QStringLiteral("one.txt"));
    openFile(QStringLiteral("two.txt"));

    QVERIFY(manager()->saveActiveSession(true));
    const QString file = session.isEmpty() ? VGlobal::config()->filePath() : manager()->activeSession()->sessionFile();
    const QStringList groups = groupsOnDisk(file);
    QStringList expected{"Open Documents",   "Document 0",  "Document 1",
                         "Open MainWindows", "MainWindow0", "MainWindow1"};
    if (restore) {
        expected << "MainWindow0 Settings" << "MainWindow1 Settings";
    }
    for (const QString &group : expected) {
        QVERIFY2(groups.contains(group), qPrintable(group + QStringLiteral(" missing in ") + groups.join(',')));
    }
    if (!restore) {
        QVERIFY2(!groups.contains(QStringLiteral("MainWindow0 Settings")), qPrintable(groups.join(',')));
    }
    VConfig onDisk(file, VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&onDisk, QStringLiteral("Open MainWindows")).readEntry("Count", 0), 2);
    QCOMPARE(VConfigGroup(&onDisk, QStringLiteral("Open Documents")).readEntry("Count", 0), 2);
    // Remembered at once: the relative file name, empty when anonymous.
    VConfig appOnDisk(VGlobal::config()->filePath(), VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&appOnDisk, QStringLiteral("General")).readEntry("Last Session", QStringLiteral("unset")),
             session.isEmpty() ? QString() : ZazodSession::fileNameForName(session));

    // Another INI reader takes the file as it is.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser, sys\n"
                                 "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                                 "c.optionxform = str\n"
                                 "c.read(sys.argv[1], encoding='utf-8')\n"
                                 "print(c['Open MainWindows']['Count'], c['Open Documents']['Count'])\n"),
                  file});
    if (!python.waitForStarted()) {
        QSKIP("no python3 to read the file with");
    }
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("2 2"));
}

void OrvikSessionManagerTest::failedSaveIsReported_data()
{
    QTest::addColumn<bool>("readOnly"); // else a folder stands where the file should be

    QTest::newRow("read-only file in a read-only folder") << true;
    QTest::newRow("a folder in the file's place") << false;
}

void OrvikSessionManagerTest::failedSaveIsReported()
{
    QFETCH(bool, readOnly);
    if (readOnly && !permissionsHold()) {
        QSKIP("running as root: read-only files are still writable");
    }
    AppTestSupport::setSessionName(QStringLiteral("unwritable"));
    openFile(QStringLiteral("doc.txt"));
    const QString file = manager()->activeSession()->sessionFile();
    const QString dir = manager()->sessionsDir();
    if (readOnly) {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    }

    m_responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    const bool saved = manager()->saveActiveSession(true);
    // Saving from the menu reports the failure the same way and asks for no name.
    m_responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    manager()->sessionSave();

    if (readOnly) {
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        // The old file is whole.
        QCOMPARE(readFile(file), QByteArray());
    }
    QVERIFY(!saved);
    QCOMPARE(m_responder.requests().size(), 2);
    QCOMPARE(m_responder.requests().first().caption, QStringLiteral("Saving Session Failed"));
    QVERIFY2(m_responder.requests().first().text.contains(file), qPrintable(m_responder.requests().first().text));
    // Nothing was remembered.
    QCOMPARE(general().readEntry("Last Session", QString()), QString());
    if (!readOnly) {
        // What could not be written is dropped with the session, not written elsewhere.
        AppTestSupport::setSessionName(QString());
        QVERIFY(QDir().rmdir(file));
    }
}

void OrvikSessionManagerTest::damagedFileKeepsWhatItCannotRead()
{
    writeFile(m_files.filePath(QStringLiteral("a.txt")), "a\n");
    writeSessionFile(QStringLiteral("damaged.orviksession"), {QStringLiteral("a.txt")},
                     "a line that is no key\n[broken header\n\x01\x02\n");
    QVERIFY(manager()->activateSession(manager()->giveSession(QStringLiteral("damaged")), false, false, true));
    QCOMPARE(documentUrls(), QStringList{fileUrl("a.txt")});
    openFile(QStringLiteral("b.txt"));
    QVERIFY(manager()->saveActiveSession(false));
    const QByteArray saved = readFile(sessionPath(QStringLiteral("damaged.orviksession")));
    QVERIFY2(saved.contains("a line that is no key"), saved.constData());
    QVERIFY2(saved.contains("[broken header"), saved.constData());
    VConfig onDisk(sessionPath(QStringLiteral("damaged.orviksession")), VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&onDisk, QStringLiteral("Open Documents")).readEntry("Count", 0), 2);
}

void OrvikSessionManagerTest::lastSessionNamingNoFile()
{
    general().writeEntry("Startup Session", QStringLiteral("last"));
    general().writeEntry("Last Session", QStringLiteral("gone%20away.orviksession"));
    VexaTest::MessageCapture capture;
    QVERIFY(manager()->chooseSession());
    const ZazodSession::Ptr active = manager()->activeSession();
    QCOMPARE(active->sessionName(), QStringLiteral("gone away"));
    QCOMPARE(active->documents(), 0);
    const QStringList debug = capture.texts(QtDebugMsg);
    QVERIFY2(debug.contains(QStringLiteral("Warning, session file not found: \"gone%20away.orviksession\"")),
             qPrintable(debug.join('\n')));
    // Nothing restored: the one untitled document stays.
    QCOMPARE(documentUrls(), QStringList{QString()});
    QVERIFY(!QFile::exists(active->sessionFile()));
}

void OrvikSessionManagerTest::chooseSession_data()
{
    QTest::addColumn<QString>("startup");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QList<int>>("results"); // one per run of the chooser
    QTest::addColumn<QString>("select"); // the row made current before each result; "-" none
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("activeName");
    QTest::addColumn<QStringList>("activeDocuments");
    QTest::addColumn<QString>("startupAfter");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList b{"b.txt"};
    const QString openMessage = QStringLiteral("error[No Session Selected|No session selected to open.]");
    const QString copyMessage = QStringLiteral("error[No Session Selected|No session selected to copy.]");

    QTest::newRow("last") << "last" << "b.orviksession" << QList<int>() << "" << false << true << "b" << b << "last"
                          << none;
    QTest::newRow("last, none stored") << "last" << "" << QList<int>() << "" << false << true << "" << none << "last"
                                       << none;
    QTest::newRow("new") << "new" << "b.orviksession" << QList<int>() << "" << false << true << "" << none << "new"
                         << none;
    QTest::newRow("quit") << "manual" << "" << QList<int>{0} << "" << false << false << "" << none << "manual" << none;
    QTest::newRow("open") << "manual" << "" << QList<int>{1} << "b" << false << true << "b" << b << "manual" << none;
    QTest::newRow("open, always") << "manual" << "" << QList<int>{1} << "b" << true << true << "b" << b << "last"
                                  << none;
    QTest::newRow("open without a row, then quit") << "manual" << "" << QList<int>{1, 0} << "-" << false << false << ""
                                                   << none << "manual" << QStringList{openMessage};
    QTest::newRow("new session, always") << "other" << "" << QList<int>{2} << "b" << true << true << "" << none << "new"
                                         << none;
    QTest::newRow("copy, always leaves the choice")
        << "manual" << "" << QList<int>{4} << "b" << true << true << "" << b << "manual" << none;
    QTest::newRow("copy without a row, then new") << "manual" << "" << QList<int>{4, 2} << "-" << false << true << ""
                                                  << none << "manual" << QStringList{copyMessage};
    QTest::newRow("closed without a button")
        << "manual" << "" << QList<int>{3} << "b" << true << true << "" << none << "manual" << none;
    QTest::newRow("any other result") << "manual" << "" << QList<int>{7} << "b" << false << true << "" << none
                                      << "manual" << none;
}

void OrvikSessionManagerTest::chooseSession()
{
    QFETCH(QString, startup);
    QFETCH(QString, last);
    QFETCH(QList<int>, results);
    QFETCH(QString, select);
    QFETCH(bool, always);
    QFETCH(bool, success);
    QFETCH(QString, activeName);
    QFETCH(QStringList, activeDocuments);
    QFETCH(QString, startupAfter);
    QFETCH(QStringList, messages);

    writeFile(m_files.filePath(QStringLiteral("b.txt")), "b\n");
    writeSessionFile(QStringLiteral("b.orviksession"), {QStringLiteral("b.txt")});
    writeSessionFile(QStringLiteral("c.orviksession"), {});
    general().writeEntry("Startup Session", startup);
    general().writeEntry("Last Session", last);

    for (int i = 0; i < results.size(); ++i) {
        VDialogResponder::Answer answer;
        const int result = results.at(i);
        answer.interact = [select, always, result](QWidget *dialog) {
            auto *list = dialog->findChild<QTreeWidget *>();
            if (select == QLatin1String("-")) {
                list->setCurrentItem(nullptr);
            } else if (!select.isEmpty()) {
                list->setCurrentItem(list->findItems(select, Qt::MatchExactly).value(0));
            }
            dialog->findChild<QCheckBox *>()->setChecked(always);
            return result;
        };
        m_responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("ZazodSessionChooser"));
        if (i < messages.size()) {
            m_responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
        }
    }

    QSignalSpy changed(manager(), &ZazodSessionManager::sessionChanged);
    QCOMPARE(manager()->chooseSession(), success);
    QStringList shownMessages = describeAll(m_responder.requests()).filter(QStringLiteral("error["));
    QCOMPARE(shownMessages, messages);
    if (success) {
        QCOMPARE(manager()->activeSession()->sessionName(), activeName);
        QStringList expectedUrls;
        for (const QString &doc : activeDocuments) {
            expectedUrls << fileUrl(doc);
        }
        QCOMPARE(documentUrls(), expectedUrls.isEmpty() ? QStringList{QString()} : expectedUrls);
        // A copy is activated, then made anonymous: two changes.
        QCOMPARE(changed.count(), results.value(results.size() - 1) == 4 ? 2 : 1);
    }
    // What "&Always use this choice" stored is on disk.
    VConfig appOnDisk(VGlobal::config()->filePath(), VConfig::SimpleConfig);
    const QString stored = VConfigGroup(&appOnDisk, QStringLiteral("General")).readEntry("Startup Session", QString());
    QCOMPARE(stored.isEmpty() ? startup : stored, startupAfter);
    QCOMPARE(general().readEntry("Startup Session", QString()), startupAfter);
    // The copied session's file is left as it was.
    const QByteArray copied = readFile(sessionPath(QStringLiteral("b.orviksession")));
    QVERIFY2(copied.contains("b.txt"), copied.constData());
}

void OrvikSessionManagerTest::nameprompt_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("nameAfter");

    const QString caption = QStringLiteral("Specify New Name for Current Session");
    const QString plain = QStringLiteral("input[%1|Session name:|%2]").arg(caption);
    const QString taken = QStringLiteral("input[%1|There is already an existing session with your chosen name.\n"
                                         "Please choose a different one\nSession name:|%2]")
                              .arg(caption);
    const QString missing = QStringLiteral("sorry[Missing Session Name|To save a session, you must specify a name.]");
    const QString failed = QStringLiteral("error[Saving Session Failed|The session file could not be created: ]");
    const QString tooLong(200, QChar(0x00e9));

    QTest::newRow("a new name") << QStringList{"fresh"} << QStringList{plain.arg("")} << true << "fresh";
    QTest::newRow("cancelled") << QStringList{"<cancel>"} << QStringList{plain.arg("")} << false << "";
    QTest::newRow("empty, then a name") << QStringList{"", "fresh"}
                                        << QStringList{plain.arg(""), missing, plain.arg("")} << true << "fresh";
    QTest::newRow("taken, kept in the entry, then cancelled")
        << QStringList{"taken", "<cancel>"} << QStringList{plain.arg(""), taken.arg("taken")} << false << "";
    QTest::newRow("taken twice, then a name")
        << QStringList{"taken", "taken", "fresh"} << QStringList{plain.arg(""), taken.arg("taken"), taken.arg("taken")}
        << true << "fresh";
    QTest::newRow("file cannot be made: told, asked again")
        << QStringList{tooLong, "<cancel>"} << QStringList{plain.arg(""), failed, plain.arg(tooLong)} << false << "";
}

void OrvikSessionManagerTest::nameprompt()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, requests);
    QFETCH(bool, result);
    QFETCH(QString, nameAfter);

    QVERIFY(writeFile(sessionPath(QStringLiteral("taken.orviksession")), "[Open Documents]\nCount=9\n"));
    int answer = 0;
    for (const QString &request : requests) {
        if (request.startsWith(QLatin1String("input"))) {
            m_responder.expect(VDialogResponder::InputDialog, textAnswer(answers.at(answer++)));
        } else {
            m_responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok);
        }
    }
    QCOMPARE(manager()->newSessionName(), result);
    QCOMPARE(describeAll(m_responder.requests()), requests);
    QCOMPARE(manager()->activeSession()->sessionName(), nameAfter);
    QCOMPARE(readFile(sessionPath(QStringLiteral("taken.orviksession"))), QByteArray("[Open Documents]\nCount=9\n"));
    if (result) {
        QVERIFY(QFileInfo(manager()->activeSession()->sessionFile()).isFile());
    }
}

void OrvikSessionManagerTest::saveAsAnonymousWithATakenName()
{
    QVERIFY(writeFile(sessionPath(QStringLiteral("taken.orviksession")), "[Open Documents]\nCount=9\n"));
    openFile(QStringLiteral("kept.txt"));
    m_responder.expect(VDialogResponder::InputDialog, textAnswer(QStringLiteral("taken")));
    m_responder.expect(VDialogResponder::InputDialog, textAnswer(QStringLiteral("fresh")));
    QSignalSpy changed(manager(), &ZazodSessionManager::sessionChanged);
    manager()->sessionSaveAs();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_responder.requests().at(1).text,
             QStringLiteral("There is already an existing session with your chosen name.\nPlease choose a different "
                            "one\nSession name:"));
    QCOMPARE(manager()->activeSession()->sessionName(), QStringLiteral("fresh"));
    VConfig saved(sessionPath(QStringLiteral("fresh.orviksession")), VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&saved, QStringLiteral("Document 0")).readEntry("URL", QString()), fileUrl("kept.txt"));
    QCOMPARE(readFile(sessionPath(QStringLiteral("taken.orviksession"))), QByteArray("[Open Documents]\nCount=9\n"));

    // Saving the named session asks for nothing and writes its file.
    openFile(QStringLiteral("more.txt"));
    manager()->sessionSave();
    QCOMPARE(m_responder.requests().size(), 2);
    VConfig again(sessionPath(QStringLiteral("fresh.orviksession")), VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&again, QStringLiteral("Open Documents")).readEntry("Count", 0), 2);
}

APP_TEST_MAIN(OrvikSessionManagerTest)

#include "orviksessionmanagertest.moc"
