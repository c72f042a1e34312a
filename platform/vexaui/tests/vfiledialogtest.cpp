// The file dialogs: columns that show their entries whole (also in the
// dialogs with an encoding box, whose save dialog asks nothing about
// overwriting), and start folders: "vfiledialog:///<key>/<name>" opens in
// the last folder chosen under <key>, with <name> proposed.

#include "vencodingfiledialog.h"
#include "vfiledialog.h"
#include "vscripteddialogresponder.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
void makeFiles(QTemporaryDir &dir)
{
    const struct {
        const char *name;
        qint64 size;
    } files[] = {{"small.txt", 148},
                 {"large.bin", qint64(20.5 * 1024 * 1024)},
                 {"empty", 0},
                 {"notes.draft-version", 1023}};
    for (const auto &file : files) {
        QFile f(dir.filePath(QLatin1String(file.name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(file.size));
    }
}

// An earlier dialog whose size, type and date columns the user narrowed:
// the toolkit remembers them, and the next dialog starts with them.
void rememberNarrowColumns(const QString &folder)
{
    QFileDialog earlier(nullptr, QString(), folder);
    earlier.setOption(QFileDialog::DontUseNativeDialog, true);
    earlier.setViewMode(QFileDialog::Detail);
    QHeaderView *header = earlier.findChild<QTreeView *>(QStringLiteral("treeView"))->header();
    header->setStretchLastSection(false);
    for (int section = 1; section < header->count(); ++section) {
        header->setSectionResizeMode(section, QHeaderView::Interactive);
        header->resizeSection(section, 20);
    }
}

// Shown in detail view over the files of makeFiles (one of a type with a
// long name): every entry of
// the size, type and date columns shows whole, and the names keep the room
// that is left.
void columnsFit(QFileDialog *dialog)
{
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(700, 400);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTreeView *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 4);
    for (int column = 1; column < view->header()->count(); ++column) {
        for (int row = 0; row < 4; ++row) {
            const QModelIndex index = view->model()->index(row, column, view->rootIndex());
            const QString text = index.data().toString();
            const int needed = view->fontMetrics().horizontalAdvance(text);
            QTRY_VERIFY2(view->header()->sectionSize(column) > needed,
                         qPrintable(QStringLiteral("\"%1\" needs %2 pixels, its column has %3")
                                        .arg(text)
                                        .arg(needed)
                                        .arg(view->header()->sectionSize(column))));
        }
    }
    QVERIFY2(view->header()->sectionSize(0) > 100, qPrintable(QString::number(view->header()->sectionSize(0))));
}
}

class VFileDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What the dialogs remember goes to the test's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void detailColumnsFitTheirEntries()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        makeFiles(dir);
        rememberNarrowColumns(dir.path());
        QFileDialog dialog(nullptr, QStringLiteral("Open"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        VFileDialog::sizeColumnsToContents(&dialog);
        columnsFit(&dialog);
    }

    // The dialogs with an encoding box: their columns fit as well, and a
    // save asks nothing about overwriting (whoever saves asks once).
    void encodingDialogs_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("save");

        QTest::newRow("save as") << "getSaveUrlAndEncoding" << true;
        QTest::newRow("save file name") << "getSaveFileNameAndEncoding" << true;
        QTest::newRow("open several") << "getOpenUrlsAndEncoding" << false;
    }

    void encodingDialogs()
    {
        QFETCH(QString, variant);
        QFETCH(bool, save);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        makeFiles(dir);
        rememberNarrowColumns(dir.path());
        std::unique_ptr<QFileDialog> dialog(VEncodingFileDialog::createDialog(
            variant, QStringLiteral("ISO-8859-15"), QUrl::fromLocalFile(dir.path()).toString(), QString(), nullptr,
            QStringLiteral("Save File")));
        QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        auto *encoding = dialog->findChild<QComboBox *>(QStringLiteral("encoding"));
        QVERIFY(encoding);
        QCOMPARE(encoding->currentText(), QStringLiteral("ISO-8859-15"));
        columnsFit(dialog.get());
        if (QTest::currentTestFailed())
            return;
        if (save)
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }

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
        const VUrl cancelled = VFileDialog::getSaveUrl(VUrl(QStringLiteral("vfiledialog:///saves/x")), QString(),
                                                       nullptr);
        QVERIFY2(cancelled.isEmpty(), qPrintable(cancelled.toString()));
        QCOMPARE(VFileDialog::recentFolder(QStringLiteral("saves")), QDir(dir.path()).absolutePath());
        dir.remove();
        QCOMPARE(VFileDialog::getStartUrl(VUrl(QStringLiteral("vfiledialog:///saves")), key).toLocalFile(),
                 QDir::currentPath());
    }
};

QTEST_MAIN(VFileDialogTest)
#include "vfiledialogtest.moc"
