// The I/O jobs against local files and an HTTP server on 127.0.0.1: success
// and every failure ends as it should, and no failure reports success.

#include "testhttpserver.h"
#include "vexatest.h"

#include <conduit/deletejob.h>
#include <conduit/filecopyjob.h>
#include <conduit/listjob.h>
#include <conduit/netaccess.h>
#include <conduit/statjob.h>
#include <conduit/transferjob.h>
#include <vfileitem.h>

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace
{
// Runs a job to its end; returns its error (0 for success) and its message.
int runJob(Conduit::Job *job, QString *message = nullptr)
{
    // Without this the job could be gone before its error and message are read. It is deleted
    // below instead, so a caller must not touch its pointer after runJob().
    job->setAutoDelete(false);
    const bool ok = job->exec();
    const int error = job->error();
    if (message) {
        *message = job->errorString();
    }
    delete job;
    // Success must be told the same way twice. If exec() returned true while error() held a code,
    // or false with error 0, the result is a number that no test expects, so the test fails.
    if (ok != (error == 0)) {
        return -12345; // exec and error disagree: never acceptable
    }
    return error;
}

// 5000 numbered lines, 163890 bytes in all. The numbers make a lost, repeated or swapped piece
// show up in the comparison.
QByteArray bigBody()
{
    QByteArray body;
    for (int i = 0; i < 5000; ++i) {
        body += "line " + QByteArray::number(i) + " of the downloaded file\n";
    }
    return body;
}
}

// One server and one folder serve all the tests. Files and resources left by one test are still
// there for the next, so names are chosen not to collide, or the content is written again first.
class ConduitTest : public QObject
{
    Q_OBJECT

private:
    VexaTest::HttpServer m_server;
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Qt Test runs this first and skips the other tests if a check here fails, so none of them has
    // to test the server or the folder again.
    void initTestCase()
    {
        QVERIFY2(m_server.listen(), "no port on 127.0.0.1");
        QVERIFY(m_dir.isValid());
        m_server.setResource("/notes.txt", "first line\nsecond line\n");
        m_server.setResource("/big.txt", bigBody());
        m_server.setResource("/refused", "go away", 403);
        m_server.setResource("/broken", "server trouble", 500);
        VexaTest::HttpServer::Resource early;
        early.body = bigBody();
        // The server drops the connection before the 163890 bytes are out, so the client sees a
        // body shorter than promised.
        early.closeAfter = 100;
        m_server.setResource("/early", early);
    }

    void download_data()
    {
        // The error column holds 0 for success. The content column counts only in those rows; a
        // failing row checks the old target instead.
        QTest::addColumn<QString>("remote");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("small file") << "/notes.txt" << 0 << QByteArray("first line\nsecond line\n");
        QTest::newRow("large file") << "/big.txt" << 0 << bigBody();
        // No resource has this name, so the server itself answers that it is missing.
        QTest::newRow("404") << "/missing.txt" << int(Conduit::ERR_DOES_NOT_EXIST) << QByteArray();
        QTest::newRow("403") << "/refused" << int(Conduit::ERR_ACCESS_DENIED) << QByteArray();
        QTest::newRow("500") << "/broken" << int(Conduit::ERR_INTERNAL_SERVER) << QByteArray();
        // A body that was cut short must end as an error, not as a shorter file that looks
        // complete.
        QTest::newRow("server closes early") << "/early" << int(Conduit::ERR_CONNECTION_BROKEN) << QByteArray();
    }

    void download()
    {
        QFETCH(QString, remote);
        QFETCH(int, error);
        QFETCH(QByteArray, content);

        // The row's name becomes part of the file name: "server closes early" gives
        // "download-server-closes-early". Each row so works on a target of its own.
        const QString target = path(
            QStringLiteral("download-%1")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        // A target that is already there stays whole when the copy fails.
        QVERIFY(VexaTest::writeFile(target, "old content"));
        QString message;
        // The target has just been written, so without Overwrite even the good rows would end with
        // ERR_FILE_ALREADY_EXIST.
        const int got = runJob(Conduit::file_copy(VUrl(m_server.url(remote)), VUrl::fromPath(target), -1,
                                                  Conduit::Overwrite | Conduit::HideProgressInfo),
                               &message);
        QVERIFY2(got == error,
                 qPrintable(QStringLiteral("error %1, expected %2: %3").arg(got).arg(error).arg(message)));
        if (error == 0) {
            QCOMPARE(VexaTest::readFile(target), content);
        } else {
            QVERIFY2(!message.isEmpty(), "a failure needs a text");
            // The server did send some bytes in several of these rows, an error page or the start
            // of the file; none of them may reach the target.
            QCOMPARE(VexaTest::readFile(target), QByteArray("old content"));
        }
    }

    void upload_data()
    {
        QTest::addColumn<int>("putStatus");
        QTest::addColumn<int>("error");

        // Both 201 and 204 mean that the upload was accepted, so a client that knows only one of
        // them fails a row.
        QTest::newRow("created") << 201 << 0;
        QTest::newRow("no content") << 204 << 0;
        QTest::newRow("forbidden") << 403 << int(Conduit::ERR_ACCESS_DENIED);
        QTest::newRow("server error") << 500 << int(Conduit::ERR_INTERNAL_SERVER);
    }

    void upload()
    {
        QFETCH(int, putStatus);
        QFETCH(int, error);

        const QString source = path(QStringLiteral("upload-source.txt"));
        QVERIFY(VexaTest::writeFile(source, "uploaded text\n"));
        m_server.setPutStatus(putStatus);
        // A separate remote name for each row; otherwise the check at the end could find the file
        // stored by an earlier row.
        const QByteArray remote = "/uploads/" + QByteArray(QTest::currentDataTag()).replace(' ', '-');
        QString message;
        const int got = runJob(Conduit::file_copy(VUrl::fromPath(source),
                                                  VUrl(m_server.url(QString::fromLatin1(remote))), -1,
                                                  Conduit::Overwrite),
                               &message);
        // Put back before the first check, because a failing check leaves the function at once and
        // the server would go on answering later uploads with this row's status.
        m_server.setPutStatus(201);
        QVERIFY2(got == error,
                 qPrintable(QStringLiteral("error %1, expected %2: %3").arg(got).arg(error).arg(message)));
        // The upload must be the last request the server saw. Its method and body are checked in
        // the refused rows too, which shows that the error came from the answer and not from a
        // request that was never sent.
        const VexaTest::HttpServer::Request last = m_server.requests().last();
        QCOMPARE(last.method, QByteArray("PUT"));
        QCOMPARE(last.body, QByteArray("uploaded text\n"));
        // The server keeps the file only if it accepted it, so the job's result must agree with
        // what is stored.
        QCOMPARE(m_server.hasResource(remote), error == 0);
    }

    // With default flags a copy must not replace a remote file. The taken name fails and keeps its
    // old content, while the same call with a free name works, so the refusal is due to the
    // existing file alone.
    void uploadWithoutOverwrite()
    {
        const QString source = path(QStringLiteral("upload-once.txt"));
        QVERIFY(VexaTest::writeFile(source, "new"));
        m_server.setResource("/taken.txt", "already here");
        QCOMPARE(runJob(Conduit::file_copy(VUrl::fromPath(source), VUrl(m_server.url(QStringLiteral("/taken.txt"))))),
                 int(Conduit::ERR_FILE_ALREADY_EXIST));
        QCOMPARE(m_server.resource("/taken.txt").body, QByteArray("already here"));
        QCOMPARE(runJob(Conduit::file_copy(VUrl::fromPath(source), VUrl(m_server.url(QStringLiteral("/free.txt"))))),
                 0);
        QCOMPARE(m_server.resource("/free.txt").body, QByteArray("new"));
    }

    void acceptMetaData_data()
    {
        QTest::addColumn<QString>("accept");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("copyJob");

        QTest::newRow("copy, two types") << "application/pdf, */*;q=0.5" << QByteArray("application/pdf, */*;q=0.5")
                                         << true;
        QTest::newRow("get, one type") << "text/plain" << QByteArray("text/plain") << false;
        // Each of the two characters CR and LF becomes one space, hence the two spaces in the
        // expected value. The text after them stays part of the Accept value and doesn't become a
        // header.
        QTest::newRow("line breaks in the value are blanked")
            << "text/plain\r\nX-Evil: 1" << QByteArray("text/plain  X-Evil: 1") << true;
    }

    void acceptMetaData()
    {
        QFETCH(QString, accept);
        QFETCH(QByteArray, header);
        QFETCH(bool, copyJob);

        Conduit::Job *job = nullptr;
        // Copying and getting are different job classes, and each has to put the header into its
        // own request.
        if (copyJob) {
            job = Conduit::file_copy(VUrl(m_server.url(QStringLiteral("/notes.txt"))),
                                     VUrl::fromPath(path(QStringLiteral("accepted.txt"))), -1, Conduit::Overwrite);
        } else {
            job = Conduit::get(VUrl(m_server.url(QStringLiteral("/notes.txt"))));
        }
        // Set before runJob(), since the request is built when the job runs and later meta-data
        // would miss it.
        job->addMetaData(QStringLiteral("accept"), accept);
        job->addMetaData(QStringLiteral("other"), QStringLiteral("kept"));
        // The stored value stays as given, line breaks included; they are replaced only in the
        // header.
        QCOMPARE(job->queryMetaData(QStringLiteral("accept")), accept);
        QCOMPARE(job->metaData().value(QStringLiteral("other")), QStringLiteral("kept"));
        QCOMPARE(runJob(job), 0);
        const VexaTest::HttpServer::Request last = m_server.requests().last();
        QCOMPARE(last.method, QByteArray("GET"));
        QCOMPARE(last.headers.value("accept"), header);
        // The whole header list is searched, so the injected name must not turn up as a field of
        // its own.
        QVERIFY2(!last.headers.contains("x-evil"), last.headers.value("x-evil").constData());
    }

    void unreachableServer()
    {
        // A port that was just free: nobody listens there.
        QTcpServer probe;
        // Port 0 lets the system choose a free port. Closing the probe right after leaves a port
        // number where a connection is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        const VUrl url(QStringLiteral("http://127.0.0.1:%1/x.txt").arg(port));
        QString message;
        QCOMPARE(runJob(Conduit::file_copy(url, VUrl::fromPath(path(QStringLiteral("never.txt")))), &message),
                 int(Conduit::ERR_COULD_NOT_CONNECT));
        // The text must name the host, so that the user can see which server couldn't be reached.
        QVERIFY2(message.contains(QStringLiteral("127.0.0.1")), qPrintable(message));
        // A copy that never got any data must not leave an empty target behind.
        QVERIFY(!QFile::exists(path(QStringLiteral("never.txt"))));
    }

    void localCopy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("error");

        QTest::newRow("plain copy") << "src.txt" << "dst.txt" << false << 0;
        QTest::newRow("missing source") << "nothing.txt" << "dst2.txt" << false << int(Conduit::ERR_DOES_NOT_EXIST);
        QTest::newRow("source is a folder") << "folder" << "dst3.txt" << false << int(Conduit::ERR_IS_DIRECTORY);
        // This row and the next differ only in the flag: without it the old file stays, with it
        // the file is replaced.
        QTest::newRow("target exists") << "src.txt" << "existing.txt" << false << int(Conduit::ERR_FILE_ALREADY_EXIST);
        QTest::newRow("target exists, overwrite") << "src.txt" << "existing2.txt" << true << 0;
        // Overwrite applies to files only; a folder in the target's place is never replaced.
        QTest::newRow("target is a folder") << "src.txt" << "folder" << true << int(Conduit::ERR_IS_DIRECTORY);
        // The parent in this path is a plain file, so the target can't be created by any user,
        // whatever the rights are.
        QTest::newRow("target cannot be written")
            << "src.txt" << "plainfile/child.txt" << true << int(Conduit::ERR_CANNOT_OPEN_FOR_WRITING);
        // Overwrite is set on purpose: a copy that emptied the target first would destroy its own
        // source here.
        QTest::newRow("same file") << "src.txt" << "src.txt" << true << int(Conduit::ERR_IDENTICAL_FILES);
    }

    void localCopy()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, overwrite);
        QFETCH(int, error);

        // Written again for every row, so a row doesn't depend on what the rows before it changed.
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("src.txt")), "source bytes"));
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("existing.txt")), "keep me"));
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("existing2.txt")), "replace me"));
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("plainfile")), "a file, not a folder"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
        // Taken before the copy, to compare with after a failure. In the "same file" row the
        // target is the source, so this also shows that the source kept its bytes.
        const QByteArray before = VexaTest::readFile(path(target));

        QString message;
        const int got = runJob(Conduit::file_copy(VUrl::fromPath(path(source)), VUrl::fromPath(path(target)), -1,
                                                  overwrite ? Conduit::Overwrite : Conduit::DefaultFlags),
                               &message);
        QVERIFY2(got == error,
                 qPrintable(QStringLiteral("error %1, expected %2: %3").arg(got).arg(error).arg(message)));
        if (error == 0) {
            QCOMPARE(VexaTest::readFile(path(target)), QByteArray("source bytes"));
        } else {
            // A code alone isn't enough: every failing row must also give a text that can be
            // shown.
            QVERIFY2(!message.isEmpty(), "a failure must say why");
            QCOMPARE(VexaTest::readFile(path(target)), before);
        }
    }

    void localMove_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("error");

        QTest::newRow("plain move") << "msrc.txt" << "mdst.txt" << false << 0;
        // Decoding the name would turn "%2F" into a slash and send the file to b.txt in a folder
        // "a", which doesn't exist.
        QTest::newRow("name with a percent sign") << "msrc.txt" << "a%2Fb.txt" << false << 0;
        QTest::newRow("missing source") << "nothing.txt" << "mdst2.txt" << false << int(Conduit::ERR_DOES_NOT_EXIST);
        // Shares its target with the next row; the test writes that file again each time, so the
        // order of the rows doesn't matter.
        QTest::newRow("target exists") << "msrc.txt" << "mexisting.txt" << false
                                       << int(Conduit::ERR_FILE_ALREADY_EXIST);
        QTest::newRow("target exists, overwrite") << "msrc.txt" << "mexisting.txt" << true << 0;
        QTest::newRow("target is a folder") << "msrc.txt" << "mfolder" << true << int(Conduit::ERR_IS_DIRECTORY);
        // A move doesn't create missing folders on the way to the target.
        QTest::newRow("target folder missing")
            << "msrc.txt" << "nofolder/child.txt" << false << int(Conduit::ERR_DOES_NOT_EXIST);
        // 300 characters are more than common file systems allow in one name, so the system itself
        // refuses the move after all earlier checks have passed.
        QTest::newRow("target name too long")
            << "msrc.txt" << QString(300, QLatin1Char('x')) << false << int(Conduit::ERR_COULD_NOT_WRITE);
        QTest::newRow("same file") << "msrc.txt" << "msrc.txt" << true << int(Conduit::ERR_IDENTICAL_FILES);
    }

    void localMove()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, overwrite);
        QFETCH(int, error);

        // These two rows run without Overwrite, so a target left over from another run of the row
        // would make them fail.
        QFile::remove(path(QStringLiteral("mdst.txt")));
        QFile::remove(path(QStringLiteral("a%2Fb.txt")));
        // A successful move takes the source away, so it has to be made again for the next row.
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("msrc.txt")), "moved bytes"));
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("mexisting.txt")), "keep me"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("mfolder")));
        const QByteArray before = VexaTest::readFile(path(target));

        // The URLs come from paths, so "%2F" stays part of the file name.
        const bool ok = Conduit::NetAccess::synchronousRun(
            Conduit::file_move(VUrl::fromPath(path(source)), VUrl::fromPath(path(target)), -1,
                               Conduit::HideProgressInfo | (overwrite ? Conduit::Overwrite : Conduit::DefaultFlags)),
            nullptr);
        // Read straight after the move, before another NetAccess call can replace it.
        const QString message = Conduit::NetAccess::lastErrorString();
        QCOMPARE(Conduit::NetAccess::lastError(), error);
        QCOMPARE(ok, error == 0);
        if (error == 0) {
            QCOMPARE(VexaTest::readFile(path(target)), QByteArray("moved bytes"));
            // This is what tells a move from a copy: the source is gone.
            QVERIFY(!QFile::exists(path(source)));
        } else {
            QVERIFY2(!message.isEmpty(), "a failure must say why");
            QCOMPARE(VexaTest::readFile(path(target)), before);
            // Every failed move must leave the source whole, or the only copy would be lost. The
            // "missing source" row is left out, as it has no such file.
            if (source == QLatin1String("msrc.txt")) {
                QCOMPARE(VexaTest::readFile(path(source)), QByteArray("moved bytes"));
            }
        }
        // True only for the row with the 300-character name.
        if (target.size() > 255) {
            // The system's reason is part of the message.
            QVERIFY2(message.contains(QStringLiteral("too long")), qPrintable(message));
        }
    }

    // A move to a server is refused and isn't replaced by an upload followed by a delete. The
    // local file must be untouched afterwards.
    void moveOnlyLocal()
    {
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("stay.txt")), "stay"));
        QVERIFY(!Conduit::NetAccess::synchronousRun(Conduit::file_move(VUrl::fromPath(path(QStringLiteral("stay.txt"))),
                                                                       VUrl(m_server.url(QStringLiteral("/moved.txt"))),
                                                                       -1, Conduit::HideProgressInfo),
                                                    nullptr));
        QCOMPARE(Conduit::NetAccess::lastError(), int(Conduit::ERR_UNSUPPORTED_ACTION));
        QCOMPARE(VexaTest::readFile(path(QStringLiteral("stay.txt"))), QByteArray("stay"));
    }

    // The third argument of file_copy() sets the mode of the target, while -1 in the other calls
    // asks for none. 0600 is octal: read and write for the owner, nothing for the group and
    // others.
    void permissionsApplied()
    {
        QVERIFY(VexaTest::writeFile(path(QStringLiteral("perm-src")), "x"));
        const QString target = path(QStringLiteral("perm-dst"));
        QCOMPARE(
            runJob(Conduit::file_copy(VUrl::fromPath(path(QStringLiteral("perm-src"))), VUrl::fromPath(target), 0600)),
            0);
        // The mask keeps only the bits that 0600 must not contain, so the result has to be empty.
        // The owner's read bit is checked on its own below.
        QCOMPARE(QFile::permissions(target)
                     & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QVERIFY(QFile::permissions(target) & QFileDevice::ReadOwner);
    }

    void badUrls_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("error");

        QTest::newRow("empty") << "" << int(Conduit::ERR_MALFORMED_URL);
        // Well formed, but no job handles the scheme; this must not be mixed up with a malformed
        // URL.
        QTest::newRow("unsupported scheme") << "ftp://127.0.0.1/file.txt" << int(Conduit::ERR_UNSUPPORTED_PROTOCOL);
        // It parses and has a known scheme, but without a host there is nothing to connect to.
        QTest::newRow("http without host") << "http:///file.txt" << int(Conduit::ERR_MALFORMED_URL);
        QTest::newRow("no scheme") << "just words" << int(Conduit::ERR_MALFORMED_URL);
    }

    void badUrls()
    {
        QFETCH(QString, source);
        QFETCH(int, error);

        // The empty row uses a default-built URL and not one parsed from an empty text.
        const VUrl url = source.isEmpty() ? VUrl() : VUrl(QUrl(source));
        QString message;
        QCOMPARE(runJob(Conduit::file_copy(url, VUrl::fromPath(path(QStringLiteral("bad-target")))), &message), error);
        QVERIFY2(!message.isEmpty(), "a failure must say why");
        // The same URL must give the same code from a copy, a stat and a get, so callers can treat
        // the error alike whichever job they used.
        QCOMPARE(runJob(Conduit::stat(url)), error);
        QCOMPARE(runJob(Conduit::get(url)), error);
        // A bad source must be noticed before the target is created.
        QVERIFY(!QFile::exists(path(QStringLiteral("bad-target"))));
    }

    void transferGet()
    {
        auto *job = Conduit::get(VUrl(m_server.url(QStringLiteral("/notes.txt"))));
        QByteArray received;
        int chunks = 0;
        // data is the name of both a signal and a getter, so QOverload has to pick the signal by
        // its argument types. The connection is made before exec(), or the first bytes would be
        // missed.
        connect(job, QOverload<Conduit::Job *, const QByteArray &>::of(&Conduit::TransferJob::data), this,
                [&](Conduit::Job *, const QByteArray &bytes) {
                    received += bytes;
                    ++chunks;
                });
        // The job is still needed after exec() for data(), so it must not delete itself; the test
        // deletes it at the end.
        job->setAutoDelete(false);
        QVERIFY2(job->exec(), qPrintable(job->errorString()));
        QCOMPARE(received, QByteArray("first line\nsecond line\n"));
        // The getter must hold the same bytes that the signals delivered piece by piece.
        QCOMPARE(job->data(), received);
        QVERIFY2(chunks >= 2, qPrintable(QString::number(chunks))); // the content, then the empty end marker
        delete job;
    }

    void netAccess()
    {
        // An empty target asks download() to make a temporary file and to put its path in here.
        QString target;
        QVERIFY2(Conduit::NetAccess::download(VUrl(m_server.url(QStringLiteral("/notes.txt"))), target, nullptr),
                 qPrintable(Conduit::NetAccess::lastErrorString()));
        QVERIFY2(!target.isEmpty(), "a download must name the file it made");
        QCOMPARE(VexaTest::readFile(target), QByteArray("first line\nsecond line\n"));
        // Works because download() remembered this path; other paths are ignored.
        Conduit::NetAccess::removeTempFile(target);
        QVERIFY(!QFile::exists(target));

        QString failedTarget;
        QVERIFY(
            !Conduit::NetAccess::download(VUrl(m_server.url(QStringLiteral("/missing.txt"))), failedTarget, nullptr));
        // The code of the download just above. The successful one before it had reset the error to
        // 0, so this value can't be left over.
        QCOMPARE(Conduit::NetAccess::lastError(), int(Conduit::ERR_DOES_NOT_EXIST));
        QVERIFY2(!Conduit::NetAccess::lastErrorString().isEmpty(), "a failure must say why");

        // A local file is its own local copy.
        const QString local = path(QStringLiteral("local.txt"));
        QVERIFY(VexaTest::writeFile(local, "here"));
        QString same;
        // With an empty target a local source isn't copied: its own path comes back.
        QVERIFY(Conduit::NetAccess::download(VUrl::fromPath(local), same, nullptr));
        QCOMPARE(same, local);

        QVERIFY(Conduit::NetAccess::upload(local, VUrl(m_server.url(QStringLiteral("/up.txt"))), nullptr));
        QCOMPARE(m_server.resource("/up.txt").body, QByteArray("here"));
        // The source is missing, so the error is about the local file and not about the server.
        QVERIFY(!Conduit::NetAccess::upload(path(QStringLiteral("no-such-file")),
                                            VUrl(m_server.url(QStringLiteral("/up2.txt"))), nullptr));
        QCOMPARE(Conduit::NetAccess::lastError(), int(Conduit::ERR_DOES_NOT_EXIST));

        Conduit::UDSEntry entry;
        QVERIFY(Conduit::NetAccess::stat(VUrl(m_server.url(QStringLiteral("/big.txt"))), entry, nullptr));
        // Only the size is wanted, and it must be that of the whole body, 163890 bytes.
        QCOMPARE(entry.numberValue(Conduit::UDSEntry::UDS_SIZE), (long long)bigBody().size());
        QVERIFY(!Conduit::NetAccess::stat(VUrl(m_server.url(QStringLiteral("/missing.txt"))), entry, nullptr));
        QVERIFY(Conduit::NetAccess::exists(VUrl::fromPath(local), Conduit::NetAccess::SourceSide, nullptr));
        // A missing file is an ordinary false here, though run() records it as an error.
        QVERIFY(!Conduit::NetAccess::exists(VUrl::fromPath(path(QStringLiteral("gone"))),
                                            Conduit::NetAccess::SourceSide, nullptr));

        QByteArray data;
        // The content is handed out through the third argument, because the job is already due for
        // deletion when the call returns.
        QVERIFY(Conduit::NetAccess::synchronousRun(Conduit::get(VUrl(m_server.url(QStringLiteral("/notes.txt")))),
                                                   nullptr, &data));
        QCOMPARE(data, QByteArray("first line\nsecond line\n"));

        QVERIFY(Conduit::NetAccess::del(VUrl::fromPath(local), nullptr));
        QVERIFY(!QFile::exists(local));
        // The file is gone after the first delete, so a second one must report failure and not
        // pass as done.
        QVERIFY(!Conduit::NetAccess::del(VUrl::fromPath(local), nullptr));
    }

    void killedJobIsNoSuccess()
    {
        auto *job = Conduit::file_copy(VUrl(m_server.url(QStringLiteral("/big.txt"))),
                                       VUrl::fromPath(path(QStringLiteral("killed.txt"))));
        job->setAutoDelete(false);
        // Set up before the start so that no result is missed; the count below has to be exactly
        // one.
        QSignalSpy result(job, &VJob::result);
        job->start();
        // Killed straight after start(), before the event loop has run again, so the download is
        // still open. EmitResult makes the kill announce its end like any other.
        QVERIFY(job->kill(VJob::EmitResult));
        QCOMPARE(result.count(), 1);
        QCOMPARE(job->error(), int(VJob::KilledJobError));
        delete job;
        // Lets waiting events run after the job is deleted. A reply that hadn't been cut off would
        // now reach a dead job or write the file.
        QTest::qWait(0);
        QVERIFY(!QFile::exists(path(QStringLiteral("killed.txt"))));
    }

    void listRecursive()
    {
        // A folder of its own, because the shared one holds files of other tests that would show
        // up in the list.
        QTemporaryDir tree;
        QVERIFY(VexaTest::writeFile(tree.filePath(QStringLiteral("a.txt")), "a"));
        QVERIFY(VexaTest::writeFile(tree.filePath(QStringLiteral("sub/b.txt")), "bb"));
        auto *job = Conduit::listRecursive(VUrl::fromPath(tree.path()));
        QStringList names;
        // The names are collected in the slot, since runJob() deletes the job before they are
        // compared. A slash is added to folders so that the type is checked along with the name.
        connect(job, &Conduit::ListJob::entries, this, [&](Conduit::Job *, const Conduit::UDSEntryList &list) {
            for (const Conduit::UDSEntry &e : list) {
                names << e.stringValue(Conduit::UDSEntry::UDS_NAME) + (e.isDir() ? QStringLiteral("/") : QString());
            }
        });
        QCOMPARE(runJob(job), 0);
        // The order in which a folder is read isn't fixed, so the names are sorted before the
        // comparison.
        names.sort();
        QCOMPARE(names, (QStringList{"a.txt", "sub/", "sub/b.txt"}));
        QCOMPARE(runJob(Conduit::listRecursive(VUrl::fromPath(tree.filePath(QStringLiteral("a.txt"))))),
                 int(Conduit::ERR_IS_FILE));
        // The URL is valid and the server is running, but only local folders can be listed.
        QCOMPARE(runJob(Conduit::listRecursive(VUrl(m_server.url(QStringLiteral("/"))))),
                 int(Conduit::ERR_UNSUPPORTED_ACTION));
    }

    void fileItems_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("isDir");
        QTest::addColumn<QString>("text");

        // "LOCAL/" stands for the test folder and is replaced with its real path in the test.
        QTest::newRow("local file") << "LOCAL/item.txt" << true << false << "item.txt";
        QTest::newRow("local folder") << "LOCAL/itemdir" << false << true << "itemdir";
        // Nothing is asked of the server: the item is built from the URL alone and has to be taken
        // for a file when its type can't be found out.
        QTest::newRow("remote, mode unknown") << "http://127.0.0.1:1/doc/readme.txt" << true << false << "readme.txt";
    }

    void fileItems()
    {
        QFETCH(QString, url);
        QFETCH(bool, isFile);
        QFETCH(bool, isDir);
        QFETCH(QString, text);

        QVERIFY(VexaTest::writeFile(path(QStringLiteral("item.txt")), "text"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("itemdir")));
        // Drops the six characters of "LOCAL/", so "LOCAL/item.txt" becomes item.txt in the test
        // folder.
        const VUrl itemUrl = url.startsWith(QLatin1String("LOCAL/")) ? VUrl::fromPath(path(url.mid(6)))
                                                                     : VUrl(QUrl(url));
        // Mode and permissions are both given as unknown, so the item has to find its type by
        // itself.
        const VFileItem item(VFileItem::Unknown, VFileItem::Unknown, itemUrl);
        QCOMPARE(item.isFile(), isFile);
        QCOMPARE(item.isDir(), isDir);
        QCOMPARE(item.text(), text);
        QVERIFY2(!item.iconName().isEmpty(), qPrintable(itemUrl.toString()));
        if (isDir) {
            QCOMPARE(item.iconName(), QStringLiteral("inode-directory"));
        }
    }

    // Checks the way from stat to file item: size, local path and MIME type come out of an entry
    // that the job filled. The five characters written must give the size 5.
    void fileItemFromStat()
    {
        const QString file = path(QStringLiteral("stat-me.txt"));
        QVERIFY(VexaTest::writeFile(file, "12345"));
        Conduit::UDSEntry entry;
        QVERIFY(Conduit::NetAccess::stat(VUrl::fromPath(file), entry, nullptr));
        const VFileItem item(entry, VUrl::fromPath(file));
        QVERIFY(item.isFile());
        QCOMPARE(item.size(), qint64(5));
        QCOMPARE(item.localPath(), file);
        QCOMPARE(item.mimetype(), QStringLiteral("text/plain"));
    }
};

// Creates the application object that the event loops and the network need, but no GUI, so the
// tests run without a display.
QTEST_GUILESS_MAIN(ConduitTest)

#include "conduittest.moc"
