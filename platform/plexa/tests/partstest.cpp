// Read-only and read-write parts: opening local and remote URLs, saving and
// uploading, the close question, and every failure reported as one.

#include "testhttpserver.h"
#include "vexatest.h"

#include <conduit/job.h>
#include <plexa/browserextension.h>
#include <plexa/liveconnectextension.h>
#include <plexa/readwritepart.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A part whose document is a byte array.
class TextPart : public Plexa::ReadWritePart
{
    Q_OBJECT
public:
    using Plexa::ReadWritePart::ReadWritePart;
    QByteArray content;
    // One entry for each successful openFile(), showing which arguments were in force when the
    // file was read.
    QStringList openedMimeTypes;
    // Makes saveFile() fail before it touches the disk.
    bool failSave = false;

protected:
    bool openFile() override
    {
        QFile file(localFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        content = file.readAll();
        openedMimeTypes << arguments().mimeType();
        return true;
    }

    bool saveFile() override
    {
        if (failSave) {
            return false;
        }
        QFile file(localFilePath());
        // Comparing the count also catches a short write, and an error, for which write() returns
        // -1.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }
};

// Waits for the part to report the end of a load or save.
bool waitForEnd(QSignalSpy &completed, QSignalSpy &canceled)
{
    // At most 600 rounds of 50 ms, about 30 seconds. The inner wait watches completed() alone; a
    // canceled() is noticed when its round ends. An end reported before the call skips the loop.
    for (int i = 0; i < 600 && completed.isEmpty() && canceled.isEmpty(); ++i) {
        completed.wait(50);
    }
    return !completed.isEmpty() || !canceled.isEmpty();
}
}

// Runs the parts against a real HTTP server and a temporary directory. Both are shared by the
// tests, so a test that changes the server's PUT status has to put it back.
class PartsTest : public QObject
{
    Q_OBJECT

private:
    VexaTest::HttpServer m_server;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy can record the job argument of started() only if its type is registered.
        qRegisterMetaType<Conduit::Job *>();
        QVERIFY(m_server.listen());
        m_server.setResource("/remote.txt", "remote content\n");
        m_server.setResource("/refused.txt", "no", 403);
    }

    void openLocal()
    {
        const QString file = m_dir.filePath(QStringLiteral("local.txt"));
        QVERIFY(VexaTest::writeFile(file, "local content"));
        TextPart part;
        QSignalSpy started(&part, &Plexa::ReadOnlyPart::started);
        QSignalSpy completed(&part, &Plexa::ReadOnlyPart::completed);
        Plexa::OpenUrlArguments args;
        // The encoding suffix must come through unchanged, and the arguments must survive the
        // closeUrl() inside openUrl().
        args.setMimeType(QStringLiteral("text/plain;ISO-8859-15"));
        part.setArguments(args);
        QVERIFY(part.openUrl(VUrl::fromPath(file)));
        QCOMPARE(part.content, QByteArray("local content"));
        QCOMPARE(part.openedMimeTypes, QStringList{QStringLiteral("text/plain;ISO-8859-15")});
        QCOMPARE(started.count(), 1);
        // A null job tells a host that there is no transfer to show progress for.
        QCOMPARE(started.first().first().value<Conduit::Job *>(), static_cast<Conduit::Job *>(nullptr));
        QCOMPARE(completed.count(), 1);
        // A local file is opened in place, without a temporary copy.
        QCOMPARE(part.localFilePath(), file);
        QVERIFY(!part.isLocalFileTemporary());
        QCOMPARE(part.url(), VUrl::fromPath(file));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("returns");
        // Whether canceled() carries a message: a local file that cannot be read gives an empty
        // text, a failed download the job's error string.
        QTest::addColumn<bool>("textExpected");

        // LOCAL/ is a marker for the test directory. The local failure is known at once, so
        // openUrl() returns false; the remote rows return true and fail later.
        QTest::newRow("missing local file") << "LOCAL/none.txt" << false << false;
        QTest::newRow("remote 404") << "/missing.txt" << true << true;
        QTest::newRow("remote refused") << "/refused.txt" << true << true;
    }

    void openFailures()
    {
        QFETCH(QString, url);
        QFETCH(bool, returns);
        QFETCH(bool, textExpected);

        // mid(6) drops the six characters of "LOCAL/", so "LOCAL/none.txt" becomes none.txt in the
        // test directory.
        const VUrl target = url.startsWith(QLatin1String("LOCAL/")) ? VUrl::fromPath(m_dir.filePath(url.mid(6)))
                                                                    : VUrl(m_server.url(url));
        TextPart part;
        // The spies must exist before openUrl(), because a local failure emits canceled() during
        // that call.
        QSignalSpy completed(&part, &Plexa::ReadOnlyPart::completed);
        QSignalSpy canceled(&part, &Plexa::ReadOnlyPart::canceled);
        QCOMPARE(part.openUrl(target), returns);
        QVERIFY(waitForEnd(completed, canceled));
        QCOMPARE(completed.count(), 0);
        // Exactly one report: a failure must not be announced twice or be followed by completed().
        QCOMPARE(canceled.count(), 1);
        QCOMPARE(!canceled.first().first().toString().isEmpty(), textExpected);
        QCOMPARE(part.content, QByteArray());
        if (!target.isLocalFile()) {
            // The path still names the removed copy, since removeTemporaryFile() clears just the
            // flag.
            QVERIFY2(!QFile::exists(part.localFilePath()), "the partial copy must go");
        }
    }

    void invalidUrlIsRefused()
    {
        TextPart part;
        QSignalSpy started(&part, &Plexa::ReadOnlyPart::started);
        QVERIFY(!part.openUrl(VUrl()));
        // The URL is checked before anything else, so not even started() is emitted.
        QCOMPARE(started.count(), 0);
    }

    void openRemote()
    {
        TextPart part;
        QSignalSpy started(&part, &Plexa::ReadOnlyPart::started);
        QSignalSpy completed(&part, &Plexa::ReadOnlyPart::completed);
        QSignalSpy canceled(&part, &Plexa::ReadOnlyPart::canceled);
        QVERIFY(part.openUrl(VUrl(m_server.url(QStringLiteral("/remote.txt")))));
        // Emitted inside openUrl(), so it is there before the event loop has run; the end of the
        // load needs the wait below.
        QCOMPARE(started.count(), 1);
        QVERIFY(started.first().first().value<Conduit::Job *>());
        QVERIFY(waitForEnd(completed, canceled));
        QCOMPARE(canceled.count(), 0);
        QCOMPARE(part.content, QByteArray("remote content\n"));
        QVERIFY(part.isLocalFileTemporary());
        const QString temp = part.localFilePath();
        // The suffix of remote.txt is carried over to the temporary name.
        QVERIFY2(temp.endsWith(QLatin1String(".txt")), qPrintable(temp));
        QVERIFY(QFile::exists(temp));
        // The document is unmodified, so no question comes up here.
        QVERIFY(part.closeUrl());
        QVERIFY2(!QFile::exists(temp), "closing removes the temporary copy");
    }

    void saveLocal()
    {
        const QString file = m_dir.filePath(QStringLiteral("save.txt"));
        QVERIFY(VexaTest::writeFile(file, "before"));
        TextPart part;
        QVERIFY(part.openUrl(VUrl::fromPath(file)));
        part.content = "after";
        // Changing content does not mark the document; an editing part has to call setModified()
        // itself.
        part.setModified(true);
        // Created after openUrl(), so the completed() of the load is not counted.
        QSignalSpy completed(&part, &Plexa::ReadOnlyPart::completed);
        QVERIFY(part.save());
        // A local save leaves no upload, so this returns the stored result without waiting.
        QVERIFY(part.waitSaveComplete());
        QCOMPARE(completed.count(), 1);
        QVERIFY(!part.isModified());
        QCOMPARE(VexaTest::readFile(file), QByteArray("after"));

        // Second half: a failed save reports canceled() once, keeps the document modified, and
        // replaces the earlier success that waitSaveComplete() would return.
        part.failSave = true;
        part.setModified(true);
        QSignalSpy canceled(&part, &Plexa::ReadOnlyPart::canceled);
        QVERIFY(!part.save());
        QCOMPARE(canceled.count(), 1);
        QVERIFY(part.isModified());
        QVERIFY(!part.waitSaveComplete());
    }

    void saveAsRemote_data()
    {
        // The status with which the server answers the upload; the 2xx row should succeed, the 4xx
        // and 5xx rows should not.
        QTest::addColumn<int>("putStatus");
        QTest::addColumn<bool>("succeeds");

        QTest::newRow("upload accepted") << 201 << true;
        QTest::newRow("upload refused") << 403 << false;
        QTest::newRow("server error") << 500 << false;
    }

    void saveAsRemote()
    {
        QFETCH(int, putStatus);
        QFETCH(bool, succeeds);

        // Never opened, so saveAs() gives this document its first URL and local file.
        TextPart part;
        part.content = "uploaded by the part";
        part.setModified(true);
        m_server.setPutStatus(putStatus);
        QSignalSpy completed(&part, &Plexa::ReadOnlyPart::completed);
        QSignalSpy canceled(&part, &Plexa::ReadOnlyPart::canceled);
        const QByteArray remote = "/saved-" + QByteArray::number(putStatus) + ".txt";
        // True in each row, even the refused ones, because it just says that the upload has
        // started.
        QVERIFY(part.saveAs(VUrl(m_server.url(QString::fromLatin1(remote)))));
        // Runs the event loop until the server has answered; here the rows differ.
        QCOMPARE(part.waitSaveComplete(), succeeds);
        // Put back ahead of the checks below, since a failing check leaves the function at once
        // and the shared server would keep the status.
        m_server.setPutStatus(201);
        QCOMPARE(completed.count(), succeeds ? 1 : 0);
        QCOMPARE(canceled.count(), succeeds ? 0 : 1);
        QCOMPARE(part.isModified(), !succeeds);
        // The body is sent in full even when the server then refuses it.
        QCOMPARE(m_server.requests().last().body, QByteArray("uploaded by the part"));
        if (!succeeds) {
            QVERIFY2(!canceled.first().first().toString().isEmpty(), "a failed upload must say why");
        }
        QCOMPARE(m_server.hasResource(remote), succeeds);
    }

    void saveAsInvalidKeepsUrl()
    {
        const QString file = m_dir.filePath(QStringLiteral("keep.txt"));
        QVERIFY(VexaTest::writeFile(file, "x"));
        TextPart part;
        QVERIFY(part.openUrl(VUrl::fromPath(file)));
        // Refused before the URL or local path is changed.
        QVERIFY(!part.saveAs(VUrl()));
        QCOMPARE(part.url(), VUrl::fromPath(file));
        part.failSave = true;
        // Here the URL has already been switched when saveFile() fails, so the checks below show
        // that saveAs() restores both URL and path.
        QVERIFY(!part.saveAs(VUrl::fromPath(m_dir.filePath(QStringLiteral("elsewhere.txt")))));
        QCOMPARE(part.url(), VUrl::fromPath(file));
        QCOMPARE(part.localFilePath(), file);
    }

    void closeQuestion_data()
    {
        QTest::addColumn<int>("answer");
        // Whether a receiver of sigQueryClose() takes over the save, and in the next column
        // whether it then stops the close.
        QTest::addColumn<bool>("handledByReceiver");
        QTest::addColumn<bool>("abortClosing");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("onDisk");

        QTest::newRow("discard") << int(VMessageBox::No) << false << false << true << QByteArray("original");
        QTest::newRow("cancel") << int(VMessageBox::Cancel) << false << false << false << QByteArray("original");
        QTest::newRow("save") << int(VMessageBox::Yes) << false << false << true << QByteArray("edited");
        QTest::newRow("receiver saves") << int(VMessageBox::Yes) << true << false << true << QByteArray("edited");
        // The receiver neither saves nor lets the close go on, so the disk keeps the original
        // although the answer was Yes.
        QTest::newRow("receiver aborts") << int(VMessageBox::Yes) << true << true << false << QByteArray("original");
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, handledByReceiver);
        QFETCH(bool, abortClosing);
        QFETCH(bool, closes);
        QFETCH(QByteArray, onDisk);

        const QString file = m_dir.filePath(QStringLiteral("close.txt"));
        // Rewritten for each row, so an "edited" left by one row does not reach the next.
        QVERIFY(VexaTest::writeFile(file, "original"));
        TextPart part;
        QVERIFY(part.openUrl(VUrl::fromPath(file)));
        part.content = "edited";
        part.setModified(true);
        if (handledByReceiver) {
            connect(&part, &Plexa::ReadWritePart::sigQueryClose, this,
                    [&part, abortClosing](bool *handled, bool *abort) {
                        *handled = true;
                        *abort = abortClosing;
                        // A receiver that lets the close go on has to save itself: queryClose()
                        // then asks waitSaveComplete(), which would return false without this
                        // call.
                        if (!abortClosing) {
                            part.save();
                        }
                    });
        }
        VScriptedDialogResponder responder;
        // The answer has to be ready before closeUrl(), which asks the question during the call.
        responder.expect(VDialogResponder::MessageBox, answer, QStringLiteral("warningYesNoCancel"));
        QCOMPARE(part.closeUrl(), closes);
        // The question names the document by the file name of its URL.
        QVERIFY2(responder.requests().first().text.contains(QStringLiteral("close.txt")),
                 qPrintable(responder.requests().first().text));
        QCOMPARE(VexaTest::readFile(file), onDisk);

        // Unmodified or read-only documents close without a question.
        part.setModified(false);
        QVERIFY(part.closeUrl());
        part.setReadWrite(false);
        // Ignored for a read-only part, so the close below has nothing to ask about.
        part.setModified(true);
        QVERIFY(!part.isModified());
        QVERIFY(part.closeUrl());
    }

    void browserExtension()
    {
        TextPart part;
        QVERIFY(!part.browserExtension());
        // The part is the parent, so it deletes the extension; the test must not.
        auto *extension = new Plexa::BrowserExtension(&part);
        QCOMPARE(part.browserExtension(), extension);
        QCOMPARE(Plexa::BrowserExtension::childObject(&part), extension);
        QVERIFY(!Plexa::BrowserExtension::childObject(nullptr));
        QVERIFY(!extension->isActionEnabled("print"));
        // Emitting the signal is how a part enables an action. The extension's own connection runs
        // during the emit, so the state can be checked on the next line.
        emit extension->enableAction("print", true);
        QVERIFY(extension->isActionEnabled("print"));
        emit extension->enableAction("print", false);
        QVERIFY(!extension->isActionEnabled("print"));
        QVERIFY(!extension->isURLDropHandlingEnabled());
        extension->setURLDropHandlingEnabled(true);
        QVERIFY(extension->isURLDropHandlingEnabled());
    }

    // The base offers nothing to the page's scripts.
    void liveConnectBase()
    {
        TextPart part;
        QVERIFY(!Plexa::LiveConnectExtension::childObject(&part));
        auto *extension = new Plexa::LiveConnectExtension(&part);
        QCOMPARE(Plexa::LiveConnectExtension::childObject(&part), extension);
        // Values unlike what an untouched default would hold, so that a write by the base class
        // would show in the comparisons at the end.
        Plexa::LiveConnectExtension::Type type = Plexa::LiveConnectExtension::TypeObject;
        unsigned long object = 7;
        QString value = QStringLiteral("kept");
        QVERIFY(!extension->get(1, QStringLiteral("x"), type, object, value));
        QVERIFY(!extension->put(1, QStringLiteral("x"), QStringLiteral("y")));
        QVERIFY(!extension->call(1, QStringLiteral("f"), QStringList(), type, object, value));
        QCOMPARE(type, Plexa::LiveConnectExtension::TypeObject);
        QCOMPARE(object, 7ul);
        QCOMPARE(value, QStringLiteral("kept"));
    }
};

QTEST_MAIN(PartsTest)

#include "partstest.moc"
