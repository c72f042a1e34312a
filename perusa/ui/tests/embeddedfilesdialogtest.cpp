/*
 * Checks the dialog that lists a document's embedded files and saves the selected ones. Each test
 * describes its document in a few fixture lines, opens it through openDialog() and then drives the
 * dialog's tree and buttons directly. File dialogs, message boxes and popup menus are answered by
 * a scripted responder: the answers are queued before the click, and the recorded requests are
 * examined after it. The sizes in the fixture lines differ from file to file, so the size of a
 * saved file tells which one was written.
 */
#include "embeddedfilesdialog.h"

#include "document.h"
#include "embeddedfile.h"
#include "fixturehost.h"
#include "vfiledialog.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vmimetype.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace Perusa;

class EmbeddedFilesDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyDocument();
    void columns();
    void saveButtonFollowsSelection();
    void savesEachSelectedFile();
    void contextMenuWithOneRowOnly();
    void saveFailureShowsBox();

private:
    EmbeddedFilesDialog *openDialog(const QByteArray &body);
    static VDialogResponder::Answer saveTo(const QString &path);

    // Holds the icon theme for the whole run, since the theme search path set in initTestCase()
    // points into it.
    QTemporaryDir m_icons;
    // This and the two members below are made anew for each test.
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
};

// Runs once, before the first test, and sets up the icon theme that the columns and context menu
// tests rely on.
void EmbeddedFilesDialogTest::initTestCase()
{
    // A theme of two icons only.
    const VMimeType::Ptr spreadsheet = VMimeType::findByPath(QStringLiteral("report.ods"), 0, true);
    // The spreadsheet must have a type of its own. With the default type it could not be told from
    // the file of unknown extension, which is expected to have no icon.
    QVERIFY(spreadsheet && spreadsheet->name() != VMimeType::defaultMimeType());
    const QString theme = m_icons.filePath(QStringLiteral("test"));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16")));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // Icon lookup in a theme goes by this index: it names the folder 16x16 and the size of the
    // icons in it.
    index.write("[Icon Theme]\nName=test\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    index.close();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // One icon for the spreadsheet row and one for the menu entry "Save As...". Other names find
    // nothing in this theme.
    for (const QString &name : {spreadsheet->iconName(), QStringLiteral("document-save-as")})
        QVERIFY(image.save(theme + QStringLiteral("/16x16/") + name + QStringLiteral(".png")));
    QIcon::setThemeSearchPaths({m_icons.path()});
    QIcon::setThemeName(QStringLiteral("test"));
}

void EmbeddedFilesDialogTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
}

void EmbeddedFilesDialogTest::cleanup()
{
    // The document was constructed with the window, so it is deleted before it. The dialogs are
    // gone by then, as each test holds its dialog in a local scope.
    delete m_document;
    delete m_window;
    delete m_dir;
}

// Returns null when the fixture does not open, so callers check the pointer first. The caller owns
// the dialog and must delete it before cleanup() deletes the window that is its parent.
EmbeddedFilesDialog *EmbeddedFilesDialogTest::openDialog(const QByteArray &body)
{
    if (!FixtureHost::openDocument(m_document, m_dir->path(), body))
        return nullptr;
    return new EmbeddedFilesDialog(m_window, m_document);
}

// Builds the answer of a user who picks the given path and accepts the file dialog.
VDialogResponder::Answer EmbeddedFilesDialogTest::saveTo(const QString &path)
{
    VDialogResponder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = path;
    return answer;
}

void EmbeddedFilesDialogTest::emptyDocument()
{
    QScopedPointer<EmbeddedFilesDialog> dialog(openDialog("pages 1 100 200\n"));
    // Stops the test here if openDialog() failed, before the pointer is used.
    QVERIFY(dialog);
    QVERIFY2(dialog->windowTitle().startsWith(QStringLiteral("Embedded Files")), qPrintable(dialog->windowTitle()));
    QCOMPARE(dialog->view()->topLevelItemCount(), 0);
    QVERIFY(!dialog->button(VDialog::User1)->isEnabled());
    QVERIFY(dialog->button(VDialog::Close)->isDefault());
    QCOMPARE(dialog->view()->minimumWidth(), 640);
    QCOMPARE(dialog->view()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!dialog->view()->rootIsDecorated());
    QTreeWidgetItem *header = dialog->view()->headerItem();
    QStringList headers;
    // Reads the titles from the header item, so that one comparison covers their number, order and
    // wording.
    for (int column = 0; column < header->columnCount(); ++column)
        headers << header->text(column);
    QCOMPARE(headers, QStringList({"Name", "Description", "Size", "Created", "Modified"}));

    // No document at all is an empty list too.
    EmbeddedFilesDialog none(m_window, nullptr);
    QCOMPARE(none.view()->topLevelItemCount(), 0);
}

void EmbeddedFilesDialogTest::columns()
{
    // The three rows cover an ordinary file, a size of zero with an unknown extension, and a
    // negative size with a name that looks like a path.
    QScopedPointer<EmbeddedFilesDialog> dialog(
        openDialog("pages 1 100 200\nembed report.ods 1536 Quarterly figures\nembed notes.zzqqx 0 No size\n"
                   "embed ../../etc/x.txt -1 Odd name\n"));
    QVERIFY(dialog);
    QTreeWidget *view = dialog->view();
    QCOMPARE(view->topLevelItemCount(), 3);
    QTreeWidgetItem *report = view->topLevelItem(0);
    QCOMPARE(report->text(0), QStringLiteral("report.ods"));
    QCOMPARE(report->text(1), QStringLiteral("Quarterly figures"));
    QCOMPARE(report->text(2), VGlobal::locale()->formatByteSize(1536));
    // 1536 / 1024 = 1.5. The literal is checked besides the locale call above, which alone would
    // accept any text that the formatter returns.
    QCOMPARE(report->text(2), QStringLiteral("1.5 KiB"));
    // The creation time the report is expected to have: 2 January 2020, 03:04 UTC.
    const QDateTime created(QDate(2020, 1, 2), QTime(3, 4), Qt::UTC);
    QCOMPARE(report->text(3), VGlobal::locale()->formatDateTime(created, VLocale::LongDate, true));
    QVERIFY(!report->text(3).isEmpty());
    // The two times differ, so a column that showed the wrong one of them would be noticed.
    QVERIFY2(report->text(4) != report->text(3), qPrintable(report->text(4)));
    // A spreadsheet has its type's icon; an unknown extension none.
    QVERIFY(!report->icon(0).isNull());
    QVERIFY(view->topLevelItem(1)->icon(0).isNull());
    // Sizes of 0 and -1 are both shown as not available.
    QCOMPARE(view->topLevelItem(1)->text(2), QStringLiteral("N/A"));
    QCOMPARE(view->topLevelItem(2)->text(2), QStringLiteral("N/A"));
    // The list shows the name unchanged, with its folder parts. They are dropped only when a name
    // is proposed for saving, which the context menu test checks.
    QCOMPARE(view->topLevelItem(2)->text(0), QStringLiteral("../../etc/x.txt"));

    const QList<EmbeddedFile *> *files = m_document->embeddedFiles();
    for (int row = 0; row < 3; ++row) {
        // Each row carries its EmbeddedFile pointer under this role. The pointers must be the
        // document's own and in the same order, not copies.
        QCOMPARE(view->topLevelItem(row)->data(0, 132).value<EmbeddedFile *>(), files->at(row));
    }
}

void EmbeddedFilesDialogTest::saveButtonFollowsSelection()
{
    QScopedPointer<EmbeddedFilesDialog> dialog(openDialog("pages 1 100 200\nembed a.txt 3 A\nembed b.txt 4 B\n"));
    QVERIFY(dialog);
    QPushButton *save = dialog->button(VDialog::User1);
    QCOMPARE(save->text(), QStringLiteral("&Save"));
    QVERIFY(!save->isEnabled());
    dialog->view()->topLevelItem(1)->setSelected(true);
    QVERIFY(save->isEnabled());
    // Adds to the selection, which may hold several rows. The button stays enabled for one row or
    // more.
    dialog->view()->topLevelItem(0)->setSelected(true);
    QVERIFY(save->isEnabled());
    dialog->view()->clearSelection();
    QVERIFY(!save->isEnabled());
}

void EmbeddedFilesDialogTest::savesEachSelectedFile()
{
    QScopedPointer<EmbeddedFilesDialog> dialog(
        openDialog("pages 1 100 200\nembed a.txt 3 A\nembed b.txt 4 B\nembed c.txt 5 C\n"));
    QVERIFY(dialog);
    // Row 2 is selected before row 0 on purpose: the captions below come as c.txt and then a.txt,
    // so saving follows the order of selection and not that of the rows.
    dialog->view()->topLevelItem(2)->setSelected(true);
    dialog->view()->topLevelItem(0)->setSelected(true);

    VScriptedDialogResponder responder;
    // Answers are used up in the order they were queued, one for each file dialog.
    responder.expect(VDialogResponder::FileDialog, saveTo(m_dir->filePath(QStringLiteral("first"))));
    responder.expect(VDialogResponder::FileDialog, saveTo(m_dir->filePath(QStringLiteral("second"))));
    dialog->button(VDialog::User1)->click();
    // Zero left over means that both dialogs were really asked for.
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Where do you want to save c.txt?"));
    QCOMPARE(responder.requests().at(1).caption, QStringLiteral("Where do you want to save a.txt?"));
    QCOMPARE(responder.requests().at(1).options, int(VFileDialog::ConfirmOverwrite));
    QCOMPARE(responder.requests().at(1).parent, dialog.data());
    // 5 and 3 are the sizes of c.txt and a.txt in the fixture, so each file went to the path
    // chosen in its own dialog.
    QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("first"))).size(), 5);
    QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("second"))).size(), 3);

    // A cancelled dialog writes nothing and goes on to the next file.
    responder.clear();
    // The selection is still c.txt and then a.txt, so this refusal is for c.txt.
    responder.expect(VDialogResponder::FileDialog, QDialog::Rejected);
    responder.expect(VDialogResponder::FileDialog, saveTo(m_dir->filePath(QStringLiteral("third"))));
    dialog->button(VDialog::User1)->click();
    QCOMPARE(responder.pendingAnswers(), 0);
    // Three bytes is a.txt: the accepted answer went to the second file.
    QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("third"))).size(), 3);
}

void EmbeddedFilesDialogTest::contextMenuWithOneRowOnly()
{
    QScopedPointer<EmbeddedFilesDialog> dialog(openDialog("pages 1 100 200\nembed a.txt 3 A\nembed ../b.txt 4 B\n"));
    QVERIFY(dialog);
    QTreeWidget *view = dialog->view();
    VScriptedDialogResponder responder;
    // None selected, then two: no menu (any request would stop the test).
    emit view->customContextMenuRequested(QPoint(5, 5));
    view->topLevelItem(0)->setSelected(true);
    view->topLevelItem(1)->setSelected(true);
    emit view->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(responder.requests().size(), 0);

    // Leaves only the second row, "../b.txt", selected.
    view->topLevelItem(0)->setSelected(false);
    VDialogResponder::Answer choose;
    choose.value = QStringLiteral("&Save As...");
    bool withIcon = false;
    // Called with the open menu, the only moment its icon can be looked at. The result is kept in
    // withIcon, which has to outlive the request because it is captured by reference.
    choose.interact = [&withIcon](QWidget *menu) {
        withIcon = !static_cast<QMenu *>(menu)->actions().first()->icon().isNull();
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, choose);
    const QString target = m_dir->filePath(QStringLiteral("b.txt"));
    responder.expect(VDialogResponder::FileDialog, saveTo(target));
    // The row under the pointer does not matter, only the selection.
    emit view->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().at(0).buttons, QStringList{QStringLiteral("&Save As...")});
    QVERIFY(withIcon);
    // The file is called "../b.txt"; only its last part is proposed, so the name cannot lead the
    // file dialog to another folder.
    QCOMPARE(responder.requests().at(1).initialValue.toString(), QStringLiteral("b.txt"));
    QCOMPARE(QFileInfo(target).size(), 4);

    // Dismissing the menu saves nothing.
    responder.clear();
    // An answer without a value chooses no entry.
    responder.expect(VDialogResponder::PopupMenu, VDialogResponder::Answer());
    emit view->customContextMenuRequested(QPoint(5, 5));
    // One request, the menu itself: no file dialog followed.
    QCOMPARE(responder.requests().size(), 1);
}

void EmbeddedFilesDialogTest::saveFailureShowsBox()
{
    QScopedPointer<EmbeddedFilesDialog> dialog(openDialog("pages 1 100 200\nembed a.txt 3000 A\n"));
    QVERIFY(dialog);
    dialog->view()->topLevelItem(0)->setSelected(true);
    // None of the folders in between exist, so opening the file for writing fails.
    const QString target = m_dir->filePath(QStringLiteral("no/such/folder/a.txt"));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::FileDialog, saveTo(target));
    // The second expected request is an error box, which must follow the accepted file dialog.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    dialog->button(VDialog::User1)->click();
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().at(1).text,
             QStringLiteral("Could not open \"%1\" for writing. File was not saved.").arg(target));
    QCOMPARE(responder.requests().at(1).parent, dialog.data());
    QVERIFY(!QFileInfo::exists(target));
}

// Written out because the QtTest macro would construct the application itself, leaving no place
// for FixtureHost::setUp() before it.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    EmbeddedFilesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "embeddedfilesdialogtest.moc"
