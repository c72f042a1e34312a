// Start folders of the file dialogs: "vfiledialog:///<key>/<name>" opens in
// the last folder chosen under <key>, with <name> proposed.

#include "vfiledialog.h"
#include "vscripteddialogresponder.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class VFileDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startUrl_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");

        QTest::newRow("key and name") << "vfiledialog:///perusa/report.pdf" << "perusa" << "report.pdf";
        QTest::newRow("key alone") << "vfiledialog:///perusa" << "perusa" << "";
        QTest::newRow("ordinary url") << "file:///tmp/x.pdf" << "" << "";
    }

    void startUrl()
    {
        QFETCH(QString, start);
        QFETCH(QString, key);
        QFETCH(QString, name);

        QString gotKey = QStringLiteral("stale");
        QString gotName;
        const VUrl url = VFileDialog::getStartUrl(VUrl(start), gotKey, &gotName);
        QCOMPARE(gotKey, key);
        QCOMPARE(gotName, name);
        if (key.isEmpty()) {
            QCOMPARE(url.url(), start);
        } else {
            // Nothing remembered yet: the current folder.
            QVERIFY(url.isLocalFile());
            QCOMPARE(url.toLocalFile(), name.isEmpty() ? QDir::currentPath() : QDir::current().filePath(name));
        }
    }

    void chosenFolderIsRemembered()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        VScriptedDialogResponder responder;
        VDialogResponder::Answer answer;
        answer.result = QDialog::Accepted;
        answer.value = VUrl::fromPath(dir.filePath(QStringLiteral("copy.pdf"))).url();
        responder.expect(VDialogResponder::FileDialog, answer, QStringLiteral("getSaveUrl"));
        const VUrl chosen = VFileDialog::getSaveUrl(VUrl(QStringLiteral("vfiledialog:///saves/doc.pdf")), QString(),
                                                    nullptr, QString(), VFileDialog::ConfirmOverwrite);
        QCOMPARE(chosen.toLocalFile(), dir.filePath(QStringLiteral("copy.pdf")));
        // The request shows the start as the caller gave it.
        QCOMPARE(responder.requests().value(0).initialValue.toString(), QStringLiteral("vfiledialog:///saves/doc.pdf"));
        QCOMPARE(VFileDialog::recentFolder(QStringLiteral("saves")), QDir(dir.path()).absolutePath());

        QString key;
        const VUrl next = VFileDialog::getStartUrl(VUrl(QStringLiteral("vfiledialog:///saves/other.pdf")), key);
        QCOMPARE(next.toLocalFile(), QDir(dir.path()).absoluteFilePath(QStringLiteral("other.pdf")));

        // A cancelled dialog changes nothing; a folder that is gone falls
        // back to the current folder.
        responder.expect(VDialogResponder::FileDialog, int(QDialog::Rejected));
        QVERIFY(VFileDialog::getSaveUrl(VUrl(QStringLiteral("vfiledialog:///saves/x")), QString(), nullptr).isEmpty());
        QCOMPARE(VFileDialog::recentFolder(QStringLiteral("saves")), QDir(dir.path()).absolutePath());
        dir.remove();
        QCOMPARE(VFileDialog::getStartUrl(VUrl(QStringLiteral("vfiledialog:///saves")), key).toLocalFile(),
                 QDir::currentPath());
    }
};

QTEST_MAIN(VFileDialogTest)
#include "vfiledialogtest.moc"
