// The get-new-content dialogs: the folder a configuration names, what may
// be installed and uninstalled there, the changed entries afterwards, and
// the upload dialog's file and name.

#include <gleaner/downloaddialog.h>
#include <gleaner/uploaddialog.h>

#include <vexatest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Reads XDG_CONFIG_HOME on each call, so the variable has to name the folder the dialogs take
// their configuration from.
QString configPath(const QString &name)
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(name);
}

QString dataPath(const QString &relative)
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(relative);
}
}

class GleanerDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targetFolder_data();
    void targetFolder();
    void installAndUninstall();
    void upload();
};

// An empty target stands for a configuration whose folder is refused; targetFolder() then also
// checks that nothing can be installed.
void GleanerDialogsTest::targetFolder_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("target");
    // The configured value has no slash at its end, the expected folder has one.
    QTest::newRow("a folder below the data folder")
        << QByteArray("[Gleaner]\nTargetDir=stuff/here\n") << dataPath(QStringLiteral("stuff/here/"));
    QTest::newRow("no folder named") << QByteArray("[Gleaner]\n") << QString();
    QTest::newRow("absolute folder") << QByteArray("[Gleaner]\nTargetDir=/tmp\n") << QString();
    // "stuff" and the first ".." cancel out, the second ".." leaves the data folder, so x would
    // lie beside it.
    QTest::newRow("climbing out") << QByteArray("[Gleaner]\nTargetDir=stuff/../../x\n") << QString();
}

void GleanerDialogsTest::targetFolder()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, target);
    // Written before the dialog is built, as the dialog gets only the file's name. Each row
    // overwrites the same file.
    QVERIFY(VexaTest::writeFile(configPath(QStringLiteral("target.gleanerrc")), config));
    Gleaner3::DownloadDialog dialog(QStringLiteral("target.gleanerrc"));
    QCOMPARE(dialog.targetFolder(), target);
    // The source file exists, so a failed install comes from the refused folder and not from a
    // missing source. The failure must not be recorded as a change either.
    if (target.isEmpty()) {
        QTemporaryDir source;
        const QString file = source.filePath(QStringLiteral("a.xml"));
        QVERIFY(VexaTest::writeFile(file, "a"));
        QVERIFY(!dialog.installFile(file));
        QVERIFY2(dialog.changedEntries().isEmpty(),
                 qPrintable(QStringLiteral("%1 entries changed").arg(dialog.changedEntries().size())));
    }
}

void GleanerDialogsTest::installAndUninstall()
{
    QVERIFY(VexaTest::writeFile(configPath(QStringLiteral("use.gleanerrc")), "[Gleaner]\nTargetDir=use/got\n"));
    QTemporaryDir source;
    const QString file = source.filePath(QStringLiteral("repo.xml"));
    QVERIFY(VexaTest::writeFile(file, "content"));
    // Lies in use/, the parent of the target folder use/got/, so "../keep.xml" further down names
    // this same file by a relative path.
    const QString outside = dataPath(QStringLiteral("use/keep.xml"));
    QVERIFY(VexaTest::writeFile(outside, "keep"));

    Gleaner3::DownloadDialog dialog(QStringLiteral("use.gleanerrc"));
    QVERIFY(dialog.installFile(file));
    const QString installed = dataPath(QStringLiteral("use/got/repo.xml"));
    QCOMPARE(VexaTest::readFile(installed), QByteArray("content"));
    QCOMPARE(dialog.installedFiles(), QStringList(installed));
    QVERIFY(!dialog.installFile(source.filePath(QStringLiteral("missing.xml"))));
    // Only files inside the folder are removed.
    QVERIFY(!dialog.uninstallFile(outside));
    QVERIFY(!dialog.uninstallFile(QStringLiteral("../keep.xml")));
    QVERIFY(QFile::exists(outside));
    // A bare name is resolved against the target folder, while the entry below reports the
    // absolute path.
    QVERIFY(dialog.uninstallFile(QStringLiteral("repo.xml")));
    QVERIFY(!QFile::exists(installed));

    // One entry for each call that succeeded, in call order: the install, then the uninstall. The
    // three refused calls left none, and the first entry still lists its file although that is
    // gone by now.
    const Gleaner3::Entry::List entries = dialog.changedEntries();
    QCOMPARE(entries.count(), 2);
    QCOMPARE(entries.at(0).installedFiles(), QStringList(installed));
    QCOMPARE(entries.at(0).uninstalledFiles(), QStringList());
    QCOMPARE(entries.at(1).uninstalledFiles(), QStringList(installed));
}

// The test never creates /data/repo.xml: the dialog takes a path without needing the file. The
// name holds markup to show that it comes back unchanged.
void GleanerDialogsTest::upload()
{
    Gleaner3::UploadDialog dialog(QStringLiteral("use.gleanerrc"));
    dialog.setUploadFile(VUrl::fromPath(QStringLiteral("/data/repo.xml")));
    dialog.setUploadName(QStringLiteral("My <b>snippets</b>"));
    QCOMPARE(dialog.uploadFile().toLocalFile(), QStringLiteral("/data/repo.xml"));
    QCOMPARE(dialog.uploadName(), QStringLiteral("My <b>snippets</b>"));
}

QTEST_MAIN(GleanerDialogsTest)

#include "gleanerdialogstest.moc"
