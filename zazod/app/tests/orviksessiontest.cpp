// One editor session and its file: session names to file names and back,
// the stored document count, create, rename, makeAnonymous, the two
// configurations and the order of session lists.

#include "apptestsupport.h"
#include "messagecapture.h"
#include "sessiontestsupport.h"

#include "orviksession.h"
#include "orviksessionmanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace SessionTestSupport;

namespace
{
// With no file name the session is anonymous. Otherwise its name is decoded from the file name,
// and the file itself need not exist.
ZazodSession::Ptr newSession(const QString &fileName = QString())
{
    return ZazodSession::Ptr(new ZazodSession(ZazodSessionManager::self(), fileName));
}

// Whether this process may write into a folder made read-only (not as root).
bool permissionsHold()
{
    // The permission bits of a folder bind an ordinary user but not root (effective user id 0), so
    // only a true result lets a test count on a read-only folder.
    return ::geteuid() != 0;
}
}

// The tests work on session objects made straight from file names and on the files in the sessions
// folder; no session is activated. Qt Test calls init() before each test function and again before
// each data row, so no row sees the files of another. A slot ending in _data fills the table that
// the slot of the same name fetches from.
class OrvikSessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void fileNames_data();
    void fileNames();
    void documentCount_data();
    void documentCount();
    void create_data();
    void create();
    void createWithForceKeepsTheFormerFile();
    void createFailsWhenTheFileCannotBeWritten();
    void rename_data();
    void rename();
    void renameFlushesAndDropsTheConfigurations();
    void renameReportsAFailedMove();
    void makeAnonymousTouchesNoFile();
    void anonymousConfigsAreTheApplications();
    void order_data();
    void order();
};

void OrvikSessionTest::initTestCase()
{
    // documentCount() looks for a message sent at debug level in this category, so the category
    // has to be on whatever its default is.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13001.debug=true"));
    // Later tests write straight into this folder, so its absence is reported here, once, before
    // they run.
    QVERIFY(QFileInfo(sessionsDir()).isDir());
}

void OrvikSessionTest::init()
{
    // A leftover work.orviksession would turn the next create() row into the "existing target"
    // case, and some tests compare the listing of the whole folder.
    clearSessionsDir();
}

void OrvikSessionTest::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    // The file names are those of Python's urllib.parse.quote(name, safe='-_~')
    // with "." turned into "%2E", plus the suffix.
    QTest::newRow("blank and full stop") << "notes 2014.old" << "notes%202014%2Eold.orviksession";
    // An unescaped slash would make the name a path into a subfolder.
    QTest::newRow("slash") << "a/b" << "a%2Fb.orviksession";
    QTest::newRow("blank") << "a b" << "a%20b.orviksession";
    // The percent sign itself becomes %25, so the name "a%20b" and the name "a b" get different
    // files, and decoding once gives each back.
    QTest::newRow("percent sign kept apart from a blank") << "a%20b" << "a%2520b.orviksession";
    // The full stop inside the name is escaped, so the only literal ".orviksession" is the suffix
    // that decoding takes off.
    QTest::newRow("the suffix in the name") << "x.orviksession" << "x%2Eorviksession.orviksession";
    QTest::newRow("kept characters") << "~tilde-_under" << "~tilde-_under.orviksession";
    // Escapes stand for UTF-8 bytes, not characters: ü is C3 BC and ß is C3 9F.
    QTest::newRow("umlauts") << QStringLiteral("Grüße") << "Gr%C3%BC%C3%9Fe.orviksession";
    QTest::newRow("CJK") << QStringLiteral("日本語") << "%E6%97%A5%E6%9C%AC%E8%AA%9E.orviksession";
    // QString holds this character as two UTF-16 units. They have to be encoded together as one
    // code point of four bytes, F0 9F 99 82.
    QTest::newRow("emoji") << QStringLiteral("🙂 emoji") << "%F0%9F%99%82%20emoji.orviksession";
    QTest::newRow("leading full stop: no hidden file") << ".hidden" << "%2Ehidden.orviksession";
    QTest::newRow("two full stops") << ".." << "%2E%2E.orviksession";
    QTest::newRow("ampersand") << "&amp" << "%26amp.orviksession";
}

void OrvikSessionTest::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);

    // Both directions are checked against the literal strings, so an error made alike in encoding
    // and decoding can't cancel itself out.
    QCOMPARE(ZazodSession::fileNameForName(name), fileName);
    QCOMPARE(ZazodSession::nameForFileName(fileName), name);

    // A created session has exactly that file, and a session read from it that name.
    ZazodSession::Ptr session = newSession();
    QVERIFY(session->create(name));
    QCOMPARE(session->sessionFileRelative(), fileName);
    QCOMPARE(session->sessionFile(), sessionPath(fileName));
    QVERIFY(QFileInfo(session->sessionFile()).isFile());
    // Comparing the listing, not just looking for the file, also catches a second file left beside
    // it.
    QCOMPARE(QDir(sessionsDir()).entryList(QDir::Files), QStringList{fileName});
    // A new object knows nothing but the file name, and the created file is empty, so the name can
    // only come from decoding.
    QCOMPARE(newSession(fileName)->sessionName(), name);
}

void OrvikSessionTest::documentCount_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("documents");

    QByteArray five;
    for (int i = 0; i < 5; ++i) {
        five += "[Document " + QByteArray::number(i) + "]\nURL=file:///d" + QByteArray::number(i) + "\n";
    }
    QTest::newRow("stored count") << QByteArray("[Open Documents]\nCount=5\n") + five << true << 5;
    // A count is taken only as far as the file has the documents.
    QTest::newRow("count past the documents") << QByteArray("[Open Documents]\nCount=9\n") + five << true << 5;
    // The count says 5 but there is no document group, so the result is 0.
    QTest::newRow("count without documents") << QByteArray("[Open Documents]\nCount=5\n") << true << 0;
    // The result has to stay at the five groups present; adding to this count in a 32-bit int
    // would overflow.
    QTest::newRow("largest 32-bit count") << QByteArray("[Open Documents]\nCount=2147483647\n") + five << true << 5;
    QTest::newRow("no such group") << QByteArray("[Other]\nCount=5\n") << true << 0;
    QTest::newRow("empty file") << QByteArray() << true << 0;
    // Same contents and result as the empty file; the two rows differ only in the message that
    // documentCount() expects.
    QTest::newRow("missing file") << QByteArray() << false << 0;
    // Unreadable lines before and after the count must not hide it. Five groups are present but
    // Count=3 is lower, so 3 is taken: the smaller of the two holds.
    QTest::newRow("damaged lines around the count")
        << QByteArray("\x01\x02 not a line\n[Open Documents\n[Open Documents]\n=\nCount=3\n[[[\n") + five << true << 3;
}

void OrvikSessionTest::documentCount()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QFETCH(int, documents);

    const QString fileName = QStringLiteral("counted.orviksession");
    if (exists) {
        QVERIFY(writeFile(sessionPath(fileName), contents));
    }
    // Capturing starts before the session is made, so the message is caught whether it comes from
    // the constructor or from a later call.
    VexaTest::MessageCapture capture;
    ZazodSession::Ptr session = newSession(fileName);
    QCOMPARE(session->sessionName(), QStringLiteral("counted"));
    QCOMPARE(session->documents(), documents);
    const QStringList warnings = capture.texts(QtDebugMsg).filter(QStringLiteral("session file not found"));
    // A missing file gives the message exactly once, though both the name and the count were asked
    // for; an existing one, even empty or damaged, gives none.
    QCOMPARE(warnings,
             exists ? QStringList() : QStringList{"Warning, session file not found: \"counted.orviksession\""});
    // Reading a session file never changes it.
    QCOMPARE(readFile(sessionPath(fileName)), contents);
}

void OrvikSessionTest::create_data()
{
    // An empty startFile stands for an anonymous session; nameAfter is the name expected after the
    // call, whether it succeeded or was refused.
    QTest::addColumn<QString>("startFile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("nameAfter");

    QTest::newRow("anonymous, new name") << "" << "work" << false << false << true << "work";
    QTest::newRow("empty name refused") << "" << "" << false << false << false << "";
    QTest::newRow("named session refused without force")
        << "old.orviksession" << "work" << false << false << false << "old";
    QTest::newRow("named session with force") << "old.orviksession" << "work" << true << false << true << "work";
    // Force only lifts the refusal to rename a session that has a name; it does not allow
    // replacing another session's file.
    QTest::newRow("existing target keeps the old name")
        << "old.orviksession" << "work" << true << true << false << "old";
    QTest::newRow("existing target, anonymous") << "" << "work" << false << true << false << "";
}

void OrvikSessionTest::create()
{
    QFETCH(QString, startFile);
    QFETCH(QString, name);
    QFETCH(bool, force);
    QFETCH(bool, targetExists);
    QFETCH(bool, result);
    QFETCH(QString, nameAfter);

    // Its count differs from the 2 in the start file, so the comparison at the end would show if
    // either the new session or the old one had been written over it.
    const QByteArray existing("[Open Documents]\nCount=7\n");
    const QString target = sessionPath(ZazodSession::fileNameForName(name));
    if (targetExists) {
        QVERIFY(writeFile(target, existing));
    }
    if (!startFile.isEmpty()) {
        QVERIFY(writeFile(sessionPath(startFile), "[Open Documents]\nCount=2\n"));
    }
    ZazodSession::Ptr session = newSession(startFile);
    const QString fileBefore = session->sessionFileRelative();
    QString error;
    QCOMPARE(session->create(name, force, &error), result);
    // Holds for the refused rows too: an empty name, a session already named or an existing target
    // returns false without a text. createFailsWhenTheFileCannotBeWritten() covers failures that
    // do give one.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(session->sessionName(), nameAfter);
    if (result) {
        QCOMPARE(session->sessionFileRelative(), ZazodSession::fileNameForName(name));
        // Written at once, empty, with a count of 0.
        QVERIFY(QFileInfo(target).isFile());
        QCOMPARE(QFileInfo(target).size(), qint64(0));
        QCOMPARE(session->documents(), 0);
    } else {
        QCOMPARE(session->sessionFileRelative(), fileBefore);
        if (targetExists) {
            QCOMPARE(readFile(target), existing);
        }
    }
}

void OrvikSessionTest::createWithForceKeepsTheFormerFile()
{
    // Two document groups go with Count=2, since a count is only taken as far as the groups reach.
    const QByteArray former("[Open Documents]\nCount=2\n[Document 0]\nURL=file:///a\n[Document 1]\nURL=file:///b\n");
    QVERIFY(writeFile(sessionPath(QStringLiteral("former.orviksession")), former));
    ZazodSession::Ptr session = newSession(QStringLiteral("former.orviksession"));
    QCOMPARE(session->documents(), 2);
    // Asking for the configuration here makes sure one exists on the former file before create(),
    // so the later path checks prove that it was replaced.
    QCOMPARE(session->configWrite()->filePath(), sessionPath(QStringLiteral("former.orviksession")));
    QVERIFY(session->create(QStringLiteral("copy"), true));
    QCOMPARE(readFile(sessionPath(QStringLiteral("former.orviksession"))), former);
    // The configurations were made anew on the new file.
    QCOMPARE(session->configWrite()->filePath(), sessionPath(QStringLiteral("copy.orviksession")));
    QCOMPARE(session->configRead()->filePath(), sessionPath(QStringLiteral("copy.orviksession")));
    QCOMPARE(session->documents(), 0);
}

void OrvikSessionTest::createFailsWhenTheFileCannotBeWritten()
{
    // A name too long for the file system.
    ZazodSession::Ptr session = newSession();
    QString error;
    // Each é is two UTF-8 bytes, each escaped as three characters: 200 × 2 × 3 = 1200, plus 13 for
    // the suffix. Common file systems allow 255 bytes in a file name.
    QVERIFY(!session->create(QString(200, QChar(0x00e9)), false, &error));
    QVERIFY2(error.contains(sessionsDir()), qPrintable(error));
    // After the failure the session is still anonymous, which is why the same object can be tried
    // again below without force.
    QCOMPARE(session->sessionName(), QString());
    QCOMPARE(session->sessionFileRelative(), QString());

    // The skip stands here, not at the top, so that the check of the long name also runs as root.
    if (!permissionsHold()) {
        QSKIP("running as root: a read-only folder is still writable");
    }
    // A sessions folder that takes no new file.
    QVERIFY(QFile::setPermissions(sessionsDir(), QFile::ReadOwner | QFile::ExeOwner));
    // The result is kept and checked only after the permissions are restored. A failing QVERIFY
    // returns from the function at once and would leave the folder read-only for the tests that
    // follow.
    const bool created = session->create(QStringLiteral("locked"), false, &error);
    QFile::setPermissions(sessionsDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QVERIFY(!created);
    // The variable still held the text of the first failure, so looking for this file name shows
    // that the second call set its own.
    QVERIFY2(error.contains(QStringLiteral("locked.orviksession")), qPrintable(error));
    QCOMPARE(session->sessionFileRelative(), QString());
}

void OrvikSessionTest::rename_data()
{
    QTest::addColumn<QString>("startFile");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("nameAfter");

    QTest::newRow("plain rename") << "old.orviksession" << "new" << false << true << "new";
    // The start file decodes to the name "a%20b"; the new name is stored as
    // "c%25d%20e.orviksession".
    QTest::newRow("file name with percent signs") << "a%2520b.orviksession" << "c%d e" << false << true << "c%d e";
    QTest::newRow("empty name") << "old.orviksession" << "" << false << false << "old";
    QTest::newRow("anonymous session") << "" << "new" << false << false << "";
    // Succeeds without a move: the file already there is the session's own and doesn't count as an
    // existing target.
    QTest::newRow("the current name") << "old.orviksession" << "old" << false << true << "old";
    QTest::newRow("existing target") << "old.orviksession" << "new" << true << false << "old";
}

void OrvikSessionTest::rename()
{
    QFETCH(QString, startFile);
    QFETCH(QString, newName);
    QFETCH(bool, targetExists);
    QFETCH(bool, result);
    QFETCH(QString, nameAfter);

    const QByteArray contents("[Open Documents]\nCount=4\n");
    if (!startFile.isEmpty()) {
        QVERIFY(writeFile(sessionPath(startFile), contents));
    }
    const QString target = sessionPath(ZazodSession::fileNameForName(newName));
    if (targetExists) {
        QVERIFY(writeFile(target, "[Other]\n"));
    }
    ZazodSession::Ptr session = newSession(startFile);
    const QString oldName = session->sessionName();
    QString error;
    QCOMPARE(session->rename(newName, &error), result);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(session->sessionName(), nameAfter);
    // An anonymous session has no file to move, and the refused rename must not create one. The
    // checks below read the session's file, so they don't apply.
    if (startFile.isEmpty()) {
        QCOMPARE(QDir(sessionsDir()).entryList(QDir::Files), QStringList());
        return;
    }
    QCOMPARE(session->sessionFileRelative(), ZazodSession::fileNameForName(nameAfter));
    QCOMPARE(readFile(session->sessionFile()), contents);
    // A successful rename to the current name leaves the start file in place, so the result alone
    // doesn't tell whether it should be gone.
    if (result && newName != oldName) {
        QVERIFY(!QFile::exists(sessionPath(startFile)));
    } else {
        QVERIFY(QFile::exists(sessionPath(startFile)));
    }
    if (targetExists) {
        QCOMPARE(readFile(target), QByteArray("[Other]\n"));
    }
}

void OrvikSessionTest::renameFlushesAndDropsTheConfigurations()
{
    QVERIFY(writeFile(sessionPath(QStringLiteral("before.orviksession")), "[Open Documents]\nCount=1\n"));
    ZazodSession::Ptr session = newSession(QStringLiteral("before.orviksession"));
    // Written but not yet synced: it must end up in the moved file, not in a new old one.
    VConfigGroup(session->configWrite(), QStringLiteral("Pending")).writeEntry("Key", 42);
    // The read configuration is opened before the rename as well, so that both have to be made
    // anew on the moved file.
    QCOMPARE(session->configRead()->filePath(), sessionPath(QStringLiteral("before.orviksession")));
    QVERIFY(session->rename(QStringLiteral("after")));
    // A configuration still tied to the old path would bring this file back when it synced.
    QVERIFY(!QFile::exists(sessionPath(QStringLiteral("before.orviksession"))));
    QCOMPARE(session->configWrite()->filePath(), sessionPath(QStringLiteral("after.orviksession")));
    // The default of 0 differs from the stored 42, so a lost entry can't pass for a kept one.
    QCOMPARE(VConfigGroup(session->configRead(), QStringLiteral("Pending")).readEntry("Key", 0), 42);
    QCOMPARE(VConfigGroup(session->configRead(), QStringLiteral("Open Documents")).readEntry("Count", 0), 1);
}

void OrvikSessionTest::renameReportsAFailedMove()
{
    QVERIFY(writeFile(sessionPath(QStringLiteral("stays.orviksession")), "[Open Documents]\nCount=1\n"));
    ZazodSession::Ptr session = newSession(QStringLiteral("stays.orviksession"));
    QString error;
    QVERIFY(!session->rename(QString(200, QChar(0x00e9)), &error));
    // Unlike the refusals in rename_data(), which leave the text empty, a move that the file
    // system turns down has to give a reason.
    QVERIFY2(!error.isEmpty(), "a failed move names its reason");
    QCOMPARE(session->sessionName(), QStringLiteral("stays"));
    QCOMPARE(session->sessionFileRelative(), QStringLiteral("stays.orviksession"));
    QVERIFY(QFile::exists(session->sessionFile()));
}

void OrvikSessionTest::makeAnonymousTouchesNoFile()
{
    const QByteArray contents("[Open Documents]\nCount=3\n");
    QVERIFY(writeFile(sessionPath(QStringLiteral("kept.orviksession")), contents));
    ZazodSession::Ptr session = newSession(QStringLiteral("kept.orviksession"));
    session->configRead();
    // An entry not yet synced is pending when the session lets go of its file; makeAnonymous() has
    // to drop it, where rename() has to write it.
    VConfigGroup(session->configWrite(), QStringLiteral("Unsaved")).writeEntry("Key", 1);
    session->makeAnonymous();
    QCOMPARE(session->sessionName(), QString());
    QCOMPARE(session->sessionFileRelative(), QString());
    QCOMPARE(session->sessionFile(), QString());
    // Compares pointers: the session hands out the application's own configuration object, not
    // another one on the same file.
    QCOMPARE(session->configWrite(), VGlobal::config().data());
    QCOMPARE(readFile(sessionPath(QStringLiteral("kept.orviksession"))), contents);
    QCOMPARE(QDir(sessionsDir()).entryList(QDir::Files), QStringList{"kept.orviksession"});
}

void OrvikSessionTest::anonymousConfigsAreTheApplications()
{
    ZazodSession::Ptr session = newSession();
    QCOMPARE(session->sessionName(), QString());
    QCOMPARE(session->documents(), 0);
    QCOMPARE(session->configRead(), VGlobal::config().data());
    QCOMPARE(session->configWrite(), VGlobal::config().data());

    // A named session has two configurations of its own on its file.
    ZazodSession::Ptr named = newSession(QStringLiteral("own.orviksession"));
    QVERIFY(named->configRead() != named->configWrite());
    // Repeated calls return the same object, so a caller's pointer isn't replaced by merely asking
    // again.
    QCOMPARE(named->configRead(), named->configRead());
    QCOMPARE(named->configWrite()->filePath(), sessionPath(QStringLiteral("own.orviksession")));
}

void OrvikSessionTest::order_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("before");

    // Compared character by character, "x10" would come first because '1' sorts before '2'; runs
    // of digits are compared as numbers, 2 < 10.
    QTest::newRow("digits by value") << "x2" << "x10" << true;
    QTest::newRow("digits by value, reversed") << "x10" << "x2" << false;
    QTest::newRow("letters") << "alpha" << "beta" << true;
    // False for equal names, as sorting needs a strict order; order() also checks this row with
    // the sides swapped.
    QTest::newRow("equal names") << "same" << "same" << false;
    QTest::newRow("case counts: capital first") << "Work" << "work" << true;
    QTest::newRow("case counts: lower case last") << "work" << "Work" << false;
    // Capitals sort before lower-case letters even when the alphabet says otherwise, so 'B' comes
    // before 'a'.
    QTest::newRow("case counts before letters") << "Beta" << "alpha" << true;
}

void OrvikSessionTest::order()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, before);

    // No files are written here: the names to compare come from the file names alone, which
    // fileNameForName() builds so that they decode to a and b.
    ZazodSession::Ptr first = newSession(ZazodSession::fileNameForName(a));
    ZazodSession::Ptr second = newSession(ZazodSession::fileNameForName(b));
    QCOMPARE(orviksessions_compare_sessions_ptr(first, second), before);
    if (a == b) {
        QVERIFY(!orviksessions_compare_sessions_ptr(second, first));
    }
}

APP_TEST_MAIN(OrvikSessionTest)

#include "orviksessiontest.moc"
