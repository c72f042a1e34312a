/*
 * Saves files through VSaveFile, plain or through a compressing filter, and checks whether the
 * target holds the old or the new content and that nothing else stays in the folder. The save()
 * helper reduces each attempt to an Outcome code. Saves that are meant to fail run in a child
 * process, so lost permissions and size limits do not reach later tests. init makes a new folder
 * for each row and cleanup removes it. The last test checks how VTemporaryFile names its files and
 * when it removes them.
 */
#include "vfilterdev.h"
#include "vsavefile.h"
#include "vtemporaryfile.h"

#include "vcomponentdata.h"
#include "vexatest.h"

#include <QtTest>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace
{
// What a save in the child process came to.
enum Outcome { Saved = 0, OpenFailed = 10, WriteFailed = 11, CommitFailed = 12, CannotRestrict = 77 };

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run. Random bytes hardly compress, so 256 KiB
    // stays far above the 4096 byte limit even after gzip or xz; repetitive content could shrink
    // below it and be saved.
    QRandomGenerator generator(99);
    for (char &c : bytes)
        c = char(generator.generate() & 0xff);
    return bytes;
}

// Saves `content` the way the editor does: through a compressing device for
// a compressed MIME type, then flush and commit.
int save(const QString &fileName, const QByteArray &content, bool fallback, const QString &mimeType)
{
    VSaveFile file(fileName);
    file.setDirectWriteFallback(fallback);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return OpenFailed;
    bool written = true;
    // Without a filter for the type, the content goes straight to the file.
    if (QIODevice *filter = VFilterDev::device(&file, mimeType, false)) {
        written = filter->open(QIODevice::WriteOnly) && filter->write(content) == content.size();
        // A compressor may hold data back until it is closed, so a write error can first show
        // here. That is why hasError is asked after close and before the filter is deleted.
        filter->close();
        written = written && !static_cast<VFilterDev *>(filter)->hasError();
        delete filter;
    } else {
        written = file.write(content) == content.size();
    }
    // Flushing brings out write errors that buffering would hide until the commit.
    if (!file.flush())
        written = false;
    // finalize is called even after a failed write, and the write error takes precedence:
    // CommitFailed means that all data was written but could not be put in place.
    if (!file.finalize())
        return written ? CommitFailed : WriteFailed;
    return written ? Saved : WriteFailed;
}
}

class VSaveFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void commitReplaces_data();
    void commitReplaces();
    void uncommittedKeepsOldFile_data();
    void uncommittedKeepsOldFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void temporaryFileNames_data();
    void temporaryFileNames();

private:
    QStringList entries() const
    {
        // Hidden entries are listed too, so a leftover temporary file is noticed even if its name
        // starts with a dot.
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_file;
};

void VSaveFileTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The tests work in a subfolder, so its write permission can be taken away without touching
    // the temporary directory around it.
    m_folder = m_dir->filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(m_folder));
    m_file = m_folder + QLatin1String("/file.txt");
}

void VSaveFileTest::cleanup()
{
    // Entries of a folder without write permission cannot be removed, so the permission has to be
    // back before the directory is deleted, even if a test stopped early.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void VSaveFileTest::commitReplaces_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("new file") << false << QByteArray("fresh\n");
    QTest::newRow("replace file") << true << QByteArray("replaced\n");
    // Saving nothing must leave an empty file, not the old content.
    QTest::newRow("replace with nothing") << true << QByteArray();
}

void VSaveFileTest::commitReplaces()
{
    QFETCH(bool, oldFile);
    QFETCH(QByteArray, content);
    if (oldFile)
        QVERIFY(VexaTest::writeFile(m_file, "old content\n"));
    QCOMPARE(save(m_file, content, false, QString()), int(Saved));
    QCOMPARE(VexaTest::readFile(m_file), content);
    QCOMPARE(entries(), QStringList{QStringLiteral("file.txt")});
}

void VSaveFileTest::uncommittedKeepsOldFile_data()
{
    QTest::addColumn<bool>("abort");
    QTest::newRow("dropped without finalize") << false;
    QTest::newRow("aborted") << true;
}

void VSaveFileTest::uncommittedKeepsOldFile()
{
    QFETCH(bool, abort);
    QVERIFY(VexaTest::writeFile(m_file, "old content\n"));
    {
        // The inner block destroys the object before the checks. In the first row nothing but its
        // destructor ends the save, and that must discard the new data.
        VSaveFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY2(file.write("half-written new cont") > 0, qPrintable(file.errorString()));
        // Flushing makes sure the partial data has left the buffers; had it gone into the target,
        // the comparison below would show it.
        QVERIFY(file.flush());
        if (abort) {
            file.abort();
            QVERIFY2(!file.finalize(), "an aborted save must not commit");
        }
    }
    QCOMPARE(VexaTest::readFile(m_file), QByteArray("old content\n"));
    QCOMPARE(entries(), QStringList{QStringLiteral("file.txt")});
}

void VSaveFileTest::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("oldKept");

    QTest::newRow("unwritable folder") << "folder" << false << "" << int(OpenFailed) << true;
    QTest::newRow("unwritable folder, compressed")
        << "folder" << false << "application/gzip" << int(OpenFailed) << true;
    // An existing file can be opened for writing even if its folder takes no new ones, so here the
    // save succeeds and the old content is replaced.
    QTest::newRow("unwritable folder, direct write allowed") << "folder" << true << "" << int(Saved) << false;
    QTest::newRow("file size limit") << "size" << false << "" << int(WriteFailed) << true;
    // Allowing direct writes must not matter while the folder accepts new files: the write still
    // fails at the limit and the old content stays.
    QTest::newRow("file size limit, direct write allowed") << "size" << true << "" << int(WriteFailed) << true;
    QTest::newRow("file size limit, gzip") << "size" << false << "application/gzip" << int(WriteFailed) << true;
    QTest::newRow("file size limit, xz") << "size" << false << "application/x-xz" << int(WriteFailed) << true;
}

void VSaveFileTest::failedWriteKeepsOldFile()
{
    QFETCH(QString, limit);
    QFETCH(bool, fallback);
    QFETCH(QString, mimeType);
    QFETCH(int, outcome);
    QFETCH(bool, oldKept);

    const QByteArray old = "old content that must survive\n";
    QVERIFY(VexaTest::writeFile(m_file, old));
    const QByteArray content = randomBytes(256 * 1024);
    const QString file = m_file;
    const QString folder = m_folder;

    const int result = VexaTest::runInChild([&]() -> int {
        if (limit == QLatin1String("folder")) {
            // A privileged user can write to a folder whatever its permission bits say, so such
            // overrides are dropped before the bits are changed. If that fails, the row is skipped
            // rather than failed.
            if (!VexaTest::dropPermissionOverrides()
                || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
                return CannotRestrict;
            // Make sure the folder really refuses new files here.
            QFile probe(folder + QLatin1String("/probe"));
            if (probe.open(QIODevice::WriteOnly))
                return CannotRestrict;
        } else {
            if (!VexaTest::limitFileSize(4096))
                return CannotRestrict;
        }
        return save(file, content, fallback, mimeType);
    });
    // The permission change is stored on disk and outlives the child, so the parent has to undo
    // it.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (result == CannotRestrict)
        QSKIP("the child process could not restrict itself");
    QCOMPARE(result, outcome);
    if (oldKept)
        QCOMPARE(VexaTest::readFile(m_file), old);
    else
        QCOMPARE(VexaTest::readFile(m_file), content);
    QCOMPARE(entries(), QStringList{QStringLiteral("file.txt")});
}

void VSaveFileTest::temporaryFileNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expectedStart");

    const QString temp = QDir::tempPath() + QLatin1Char('/');
    // With neither prefix nor suffix set, the name starts with the application name and a dash in
    // the temporary directory.
    QTest::newRow("default") << QString() << QString() << temp + QCoreApplication::applicationName() + QLatin1Char('-');
    QTest::newRow("relative prefix and suffix") << "vexalatex-" << ".tex" << temp + QLatin1String("vexalatex-");
    QTest::newRow("suffix only") << QString() << ".ps" << temp;
    // The rows are built before init creates the folder they run in, so @DIR@ holds its place
    // until the test puts in the real path. An absolute prefix is not moved to the temporary
    // directory.
    QTest::newRow("absolute prefix") << "@DIR@/mine-" << ".diff" << "@DIR@/mine-";
    QTest::newRow("component name") << "@COMPONENT@" << ".original" << temp + QLatin1String("vexapart-");
}

void VSaveFileTest::temporaryFileNames()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, expectedStart);
    prefix.replace(QLatin1String("@DIR@"), m_folder);
    expectedStart.replace(QLatin1String("@DIR@"), m_folder);

    const bool byComponent = prefix == QLatin1String("@COMPONENT@");
    const VComponentData component("vexapart", QByteArray(), VComponentData::SkipMainComponentRegistration);
    QString name;
    {
        std::unique_ptr<VTemporaryFile> made(byComponent ? new VTemporaryFile(component) : new VTemporaryFile);
        VTemporaryFile &file = *made;
        // A null string means that the setter is not called, so the object's own default is
        // tested.
        if (!prefix.isNull() && !byComponent)
            file.setPrefix(prefix);
        if (!suffix.isNull())
            file.setSuffix(suffix);
        QVERIFY2(file.open(), qPrintable(file.errorString()));
        name = file.fileName();
        QVERIFY2(name.startsWith(expectedStart), qPrintable(name));
        QVERIFY2(name.endsWith(suffix), qPrintable(name));
        // The name must be longer than prefix and suffix together, which leaves room for a
        // distinguishing part between them.
        QVERIFY2(name.size() > expectedStart.size() + suffix.size(), qPrintable(name));
        QVERIFY(QFile::exists(name));

        // The second file uses the same prefix and suffix while the first still exists, so only
        // the part in between can tell them apart.
        VTemporaryFile other;
        other.setPrefix(file.prefix());
        other.setSuffix(file.suffix());
        QVERIFY(other.open());
        QVERIFY2(other.fileName() != name, "two temporary files must differ");
    }
    QVERIFY2(!QFile::exists(name), "the temporary file must be removed with its object");
}

QTEST_GUILESS_MAIN(VSaveFileTest)
#include "vsavefiletest.moc"
