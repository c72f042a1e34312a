// The snippet panel with its filter, actions, menus, confirmations and mouse
// insertion; the download and upload dialogs; the feature root's dialog,
// insertion and snippet creation; and the repository and snippet editors.

#include "snippettestsupport.h"
#include "viewfixture.h"

#include "editrepository.h"
#include "editsnippet.h"
#include "editsnippetbase.h"
#include "snippetfilterproxymodel.h"
#include "snippetview.h"

#include <gleaner/downloaddialog.h>
#include <gleaner/uploaddialog.h>
#include <activeviewcontainer.h>

#include <vaction.h>
#include <vglobalsettings.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vtoolbar.h>
#include <vtoolinvocation.h>
#include <vuser.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace SnippetTest;
using namespace ViewFixture;

namespace
{

// Writes the XML to a file named after the repository in the personal folder and loads it from
// there, so two calls with the same name would share one file. Items are fields split at bars:
// "m|inserted" gives a snippet m with the text inserted. Types are split at semicolons, as in
// "None;C".
SnippetRepository *repositoryWith(const QString &name, const QStringList &items, const QString &types = "*")
{
    const QString file = personalFolder() + name + QLatin1String(".xml");
    VexaTest::writeFile(file, repositoryXml(name, types, items));
    return loadRepository(file);
}

// The rows the panel's tree shows, "Repository: child, child".
QStringList shownRows(SnippetView &panel)
{
    // Reads the tree's own model, which is the filter proxy and not the store, so rows the filter
    // hides are missing from the result.
    QAbstractItemModel *model = panel.snippetTree->model();
    QStringList rows;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex repository = model->index(i, 0);
        QStringList children;
        for (int j = 0; j < model->rowCount(repository); ++j)
            children.append(model->index(j, 0, repository).data().toString());
        // A repository with no visible child still gives an entry, "Two: " with its trailing
        // space, and the tests compare that text literally.
        rows.append(repository.data().toString() + QLatin1String(": ") + children.join(QLatin1String(", ")));
    }
    return rows;
}

// Compares the whole text, and the first match wins. The texts that can be asked for are those
// enabledStates() lists in order.
QAction *actionNamed(QWidget &panel, const QString &text)
{
    for (QAction *action : panel.actions()) {
        if (action->text() == text)
            return action;
    }
    qWarning("no action %s", qPrintable(text));
    return nullptr;
}

// Takes an item of the store and maps it into the proxy, since the tree's selection model works on
// proxy indexes. A null item gives an invalid index, which leaves no row current.
void makeCurrent(SnippetView &panel, QStandardItem *item)
{
    const QModelIndex index = item ? panel.proxy()->mapFromSource(item->index()) : QModelIndex();
    // The row becomes both current and selected in one step, as after a click by the user, and the
    // panel's actions adapt to it.
    panel.snippetTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// Leaves separators out explicitly, because a separator is also an enabled action and would add an
// empty text to the list.
QStringList enabledActions(SnippetView &panel)
{
    QStringList texts;
    for (QAction *action : panel.actions()) {
        if (!action->isSeparator() && action->isEnabled())
            texts.append(action->text());
    }
    return texts;
}

// Fills the snippet editor's fields as the user would type them.
void typeInto(QLineEdit *edit, const QString &text)
{
    // setText() alone emits textChanged but not textEdited, which Qt keeps for typing by the user.
    // The signal is therefore emitted by hand afterwards, when the field already holds the new
    // text.
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// The point is in the coordinates of the tree's viewport, where the mouse events are sent. The row
// must be laid out for this, so callers give the panel a size and expand the tree before asking
// for a snippet's row.
QPoint rowCenter(SnippetView &panel, QStandardItem *item)
{
    return panel.snippetTree->visualRect(panel.proxy()->mapFromSource(item->index())).center();
}
}

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. The tests share one global store, one list of enabled repositories and
// one container setting, so each has to start from the state init() sets up.
class SnippetPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, while init() and cleanup() run around every test and around
    // every data row of a test.
    void initTestCase();
    void init();
    void cleanup();
    void brokenFilesAreNeverWritten_data();
    void brokenFilesAreNeverWritten();
    void filter();
    void displayText_data();
    void displayText();
    void enabledStates();
    void addSnippetOnSnippetRow();
    void contextMenus();
    void removeSnippet();
    void removeRepository();
    void mouseInsertion();
    void download();
    void upload();
    void dialog();
    void insertPrefersHostView();
    void createSnippet();
    void createSnippetCancelled_data();
    void createSnippetCancelled();
    void repositoryEditorValidation_data();
    void repositoryEditorValidation();
    void repositoryEditorLicenceAndTypes();
    void repositoryEditorApplyThenOk();
    void editorsStayOpenWhenSavingFails();
    void snippetEditorValidation();
    void snippetEditorCancel();
    void snippetEditorTabs();

private:
    // Stands in for the host's container. A test that needs a host view puts its view in here and
    // passes the address to ZazodGlobal; the others run without a container.
    VexaTest::ActiveViewContainer m_container;
};

void SnippetPanelTest::initTestCase()
{
    // As a host does: the editor object outlives the editors' own
    // documents, and with it the store.
    ZazodGlobal::takeReference();
}

void SnippetPanelTest::init()
{
    // Empties the state that the previous test or data row left behind. Without this the row
    // counts and the fixed positions such as item(1) would depend on the order of the tests.
    clearStore();
    setEnabledRepositories({});
    // With no container there is no host view, so insertion has no target until a test sets one or
    // opens the dialog.
    ZazodGlobal::self()->setContainer(nullptr);
    // Gives every test the same click mode. mouseInsertion() switches it both ways and relies on
    // this line to undo its change for the next test.
    VGlobalSettings::setSingleClick(true);
}

void SnippetPanelTest::cleanup()
{
    // Done here and not at the end of the tests, because a failed check returns from the test
    // early. The view belongs to a fixture local to the test, which is gone by now, so neither the
    // container nor its view pointer may be used any longer.
    ZazodGlobal::self()->setContainer(nullptr);
    m_container.view = nullptr;
}

void SnippetPanelTest::filter()
{
    // The names differ in case on purpose: the filter "ma" has to keep max and main but drop Max.
    repositoryWith(QStringLiteral("One"), {"max|1", "Max|2", "main|3"});
    repositoryWith(QStringLiteral("Two"), {"zz|4"});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    panel.filterText->setText(QStringLiteral("ma"));
    // Two has no matching snippet but stays as a row without children, so the filter applies to
    // snippets and not to repositories.
    QCOMPARE(shownRows(panel), QStringList({QStringLiteral("One: max, main"), QStringLiteral("Two: ")}));
    // The clear button empties the line and shows all rows again.
    QAction *clear = panel.filterText->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"));
    // The name looked up above is the one QLineEdit gives its internal clear action. The button
    // itself is then recognised by having this action as its default action.
    QVERIFY(clear);
    QToolButton *clearButton = nullptr;
    for (QToolButton *button : panel.filterText->findChildren<QToolButton *>()) {
        if (button->defaultAction() == clear)
            clearButton = button;
    }
    QVERIFY(clearButton);
    // The button is really clicked instead of calling clear() on the line, since the signal
    // counted here reports a click and not merely an emptied line.
    QSignalSpy cleared(panel.filterText, &VLineEdit::clearButtonClicked);
    clearButton->click();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(shownRows(panel), QStringList({QStringLiteral("One: max, Max, main"), QStringLiteral("Two: zz")}));
    // A rename is filtered again.
    panel.filterText->setText(QStringLiteral("z"));
    // The second repository loaded is row 1 of the store, so this is the snippet zz. It matches
    // the filter "z" until it is renamed to "yy" through the store, and then its row has to vanish
    // without the filter text being touched.
    QStandardItem *zz = store()->item(1)->child(0);
    QVERIFY(store()->setData(zz->index(), QStringLiteral("yy")));
    QCOMPARE(shownRows(panel), QStringList({QStringLiteral("One: "), QStringLiteral("Two: ")}));
}

void SnippetPanelTest::displayText_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("shown");
    // The five fields are prefix, name, arguments, postfix and text. In "int|max|(a, b)||x" the
    // postfix is empty, and the text x never appears in the row. A space follows the prefix and
    // precedes the postfix, but none separates the name from its arguments.
    QTest::newRow("all parts") << QString("int|max|(a, b)||x") << QString("int max(a, b)");
    QTest::newRow("only the name") << QString("|max|||x") << QString("max");
    QTest::newRow("with postfix") << QString("|f|()|const|x") << QString("f() const");
}

void SnippetPanelTest::displayText()
{
    QFETCH(QString, item);
    QFETCH(QString, shown);
    // The item goes through a file and the loader before it is shown, so this covers reading the
    // fields as well as joining them. The first row is expected as "Shown: int max(a, b)".
    repositoryWith(QStringLiteral("Shown"), {item});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    QCOMPARE(shownRows(panel), QStringList(QStringLiteral("Shown: ") + shown));
}

void SnippetPanelTest::enabledStates()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("States"), {"a|1"});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    QStringList texts;
    // Records the order of the actions too, with a dash for each separator, because the toolbar of
    // the snippet dialog is checked against the same ten entries.
    for (QAction *action : panel.actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, QStringList({"Add Repository", "Edit Repository", "Remove Repository", "Publish Repository", "-",
                                 "Add Snippet", "Edit Snippet", "Remove Snippet", "-", "Get New Snippets"}));
    // Nothing is current yet, so just the two actions that need no row are enabled.
    QCOMPARE(enabledActions(panel), QStringList({"Add Repository", "Get New Snippets"}));
    makeCurrent(panel, repository);
    QCOMPARE(enabledActions(panel), QStringList({"Add Repository", "Edit Repository", "Remove Repository",
                                                 "Publish Repository", "Add Snippet", "Get New Snippets"}));
    // On a snippet row the actions for the repository itself go off, but Add Snippet stays on,
    // because the snippet's parent tells where a new one belongs.
    makeCurrent(panel, repository->child(0));
    QCOMPARE(enabledActions(panel),
             QStringList({"Add Repository", "Add Snippet", "Edit Snippet", "Remove Snippet", "Get New Snippets"}));
}

void SnippetPanelTest::addSnippetOnSnippetRow()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Adding"), {"a|1"});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    // A snippet and not its repository is current, so the panel has to find the target repository
    // through the row's parent.
    makeCurrent(panel, repository->child(0));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    // Runs while the dialog is open, in place of the user, and hands back the dialog's result as
    // the answer.
    answer.interact = [](QWidget *dialog) {
        auto *editor = qobject_cast<EditSnippet *>(dialog);
        typeInto(editor->form()->snippetNameEdit, QStringLiteral("added"));
        editor->setSnippetText(QStringLiteral("text"));
        // A click on a disabled button does nothing, so the name and the text must both be filled
        // in first; either one missing keeps Ok disabled.
        editor->button(VDialog::Ok)->click();
        return editor->result();
    };
    // The answer has to be queued before the action is triggered, since the dialog opens and
    // closes within trigger().
    responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("EditSnippet"));
    actionNamed(panel, QStringLiteral("Add Snippet"))->trigger();
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Create New Snippet in Repository Adding"));
    // The new snippet goes behind the existing one. The file is read as well, which shows that Ok
    // saved the repository and did not just change the store.
    QCOMPARE(snippetNames(repository), QStringList({QStringLiteral("a"), QStringLiteral("added")}));
    QVERIFY2(VexaTest::readFile(repository->file()).contains("<match>added</match>"),
             VexaTest::readFile(repository->file()).constData());
}

void SnippetPanelTest::contextMenus()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Menus"), {"snip|1"});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    // The size is fixed so that the point (5, 250) of the first case lies inside the panel but
    // below the two rows, on empty ground.
    panel.resize(300, 300);
    // A child of a collapsed row has no rectangle in the tree, so this must come before the
    // positions of the cases are worked out.
    panel.snippetTree->expandAll();
    struct Case {
        QPoint position;
        QString title;
        QStringList entries;
    };
    // One case for each kind of place: empty ground, a repository row and a snippet row. Each menu
    // offers only what fits that place, so Add Snippet appears for the repository but not for the
    // snippet.
    const QList<Case> cases{
        {QPoint(5, 250), "Snippets", {"Add Repository", "Get New Snippets"}},
        {rowCenter(panel, repository),
         "Repository: Menus",
         {"Edit Repository", "Remove Repository", "Publish Repository", "Add Snippet"}},
        {rowCenter(panel, repository->child(0)), "Snippet: snip", {"Edit Snippet", "Remove Snippet"}},
    };
    for (const Case &c : cases) {
        VScriptedDialogResponder responder;
        QString title;
        VDialogResponder::Answer answer;
        // The menu's heading is its first action. It is read here while the menu exists, as the
        // responder's list of entries does not contain it.
        answer.interact = [&title](QWidget *menu) {
            title = static_cast<QMenu *>(menu)->actions().first()->text();
            return 0;
        };
        // The responder is made anew for each case, so the count below means exactly one menu for
        // this position.
        responder.expect(VDialogResponder::PopupMenu, answer);
        panel.contextMenu(c.position);
        QCOMPARE(responder.requests().count(), 1);
        QCOMPARE(title, c.title);
        QCOMPARE(responder.requests().first().buttons, c.entries);
    }
}

void SnippetPanelTest::removeSnippet()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Last"), {"only|1"});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    makeCurrent(panel, repository->child(0));
    {
        // The block ends this responder before the next one is made, so each round has its own
        // list of requests. In this first round the user cancels and the snippet has to stay.
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Cancel, QStringLiteral("warningContinueCancel"));
        actionNamed(panel, QStringLiteral("Remove Snippet"))->trigger();
        QCOMPARE(responder.requests().first().text,
                 QStringLiteral("Do you really want to delete the snippet \"only\"?"));
        QCOMPARE(repository->rowCount(), 1);
    }
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Continue, QStringLiteral("warningContinueCancel"));
    actionNamed(panel, QStringLiteral("Remove Snippet"))->trigger();
    QCOMPARE(repository->rowCount(), 0);
    // Removing the last snippet still saves: the file keeps its snippets element with the name
    // Last but holds no item any more.
    const QByteArray written = VexaTest::readFile(repository->file());
    QVERIFY2(written.contains("<snippets name=\"Last\"") && !written.contains("<item"), written.constData());
}

void SnippetPanelTest::removeRepository()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Doomed"), {"a|1"});
    // The path is copied while the repository is still in the store; after the removal it could
    // not be asked for it.
    const QString file = repository->file();
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    // A second panel on the same store. It takes no part in the removal but must lose the row too,
    // which shows that the panels share the data.
    SnippetView other(ZazodGlobal::self()->snippetGlobal());
    makeCurrent(panel, repository);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Continue, QStringLiteral("warningContinueCancel"));
    actionNamed(panel, QStringLiteral("Remove Repository"))->trigger();
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("Do you really want to delete the repository \"Doomed\" with all its snippets?"));
    QCOMPARE(store()->rowCount(), 0);
    QCOMPARE(other.snippetTree->model()->rowCount(), 0);
    QVERIFY(!QFile::exists(file));
}

void SnippetPanelTest::mouseInsertion()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Mouse"), {"m|inserted"});
    Fixture fixture({QString()});
    // The fixture's view becomes the host view, and its document starts as one empty line, so its
    // text is exactly what was inserted.
    m_container.view = fixture.view;
    ZazodGlobal::self()->setContainer(&m_container);
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    panel.resize(300, 300);
    panel.show();
    // Mouse events need a window that is on screen and laid out, otherwise the row positions would
    // not be settled.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.snippetTree->expandAll();
    QWidget *viewport = panel.snippetTree->viewport();

    // In double click mode a single click only makes the row current and inserts nothing.
    VGlobalSettings::setSingleClick(false);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(panel, repository->child(0)));
    QCOMPARE(fixture.doc->text(), QString());
    QCOMPARE(panel.snippetTree->currentIndex(), panel.proxy()->mapFromSource(repository->child(0)->index()));
    // The text must appear once only: the presses and releases that belong to a double click may
    // not insert on their own.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(panel, repository->child(0)));
    QCOMPARE(fixture.doc->text(), QStringLiteral("inserted"));
    // The double click was taken: no in-place editor opened.
    QVERIFY(!panel.snippetTree->viewport()->findChild<QLineEdit *>());

    // In single click mode one click is enough. The second copy lands behind the first, since the
    // cursor stayed at the end of the inserted text.
    VGlobalSettings::setSingleClick(true);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(panel, repository->child(0)));
    QCOMPARE(fixture.doc->text(), QStringLiteral("insertedinserted"));
    // A click on a repository row inserts nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCenter(panel, repository));
    QCOMPARE(fixture.doc->text(), QStringLiteral("insertedinserted"));
}

void SnippetPanelTest::download()
{
    SnippetRepository *old = repositoryWith(QStringLiteral("Staying"), {});
    // Lies in the gleaner folder, where downloads are kept, in contrast to Staying, which lies
    // directly in the personal folder. The folder path already ends in a slash, so the file name
    // is simply appended.
    const QString uninstalled = personalFolder(QStringLiteral("gleaner")) + QLatin1String("old.xml");
    QVERIFY(VexaTest::writeFile(uninstalled, repositoryXml("Old", "*", {})));
    // Old has to be in the store before the dialog opens, so that uninstalling it has a row to
    // remove. The store now holds Staying and Old.
    loadRepository(uninstalled);
    QTemporaryDir source;
    const QString fresh = source.filePath(QStringLiteral("fresh.xml"));
    QVERIFY(VexaTest::writeFile(fresh, repositoryXml("Fresh", "*", {"f|1"})));
    const QString readme = source.filePath(QStringLiteral("readme.txt"));
    QVERIFY(VexaTest::writeFile(readme, "not a repository"));

    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    // Opened before the download so that its row count shows whether a second panel follows the
    // changes.
    SnippetView other(ZazodGlobal::self()->snippetGlobal());
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    QString target;
    answer.interact = [&](QWidget *dialog) {
        auto *download = qobject_cast<Gleaner3::DownloadDialog *>(dialog);
        // With any other kind of dialog the target stays empty, and the comparison after the call
        // fails.
        if (!download)
            return 0;
        target = download->targetFolder();
        download->uninstallFile(uninstalled);
        download->installFile(fresh);
        // A file that is no repository is still copied into the folder, but it must not turn into
        // a row of the store.
        download->installFile(readme);
        // Only plain names inside the folder are touched.
        download->uninstallFile(old->file());
        // The dialog is closed as rejected, yet the changes count: files are installed and removed
        // while it is open, not when it is accepted.
        return int(QDialog::Rejected);
    };
    responder.expect(VDialogResponder::Dialog, answer);
    actionNamed(panel, QStringLiteral("Get New Snippets"))->trigger();
    // Lets events that are still queued run, so the checks below see the final state.
    QCoreApplication::processEvents();
    QCOMPARE(target, personalFolder(QStringLiteral("gleaner")));
    QVERIFY(QFile::exists(old->file()));
    // Staying remains, Old is gone and Fresh has come in, which makes two; readme.txt adds
    // nothing.
    QCOMPARE(store()->rowCount(), 2);
    QCOMPARE(store()->item(0)->text(), QStringLiteral("Staying"));
    QCOMPARE(store()->item(1)->text(), QStringLiteral("Fresh"));
    // A downloaded repository arrives unchecked, so it is listed but the user still has to enable
    // it.
    QCOMPARE(store()->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(other.snippetTree->model()->rowCount(), 2);
    QVERIFY(QFile::exists(personalFolder(QStringLiteral("gleaner")) + QLatin1String("readme.txt")));
    QVERIFY(!QFile::exists(uninstalled));
}

void SnippetPanelTest::upload()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Shared"), {});
    SnippetView panel(ZazodGlobal::self()->snippetGlobal());
    makeCurrent(panel, repository);
    VScriptedDialogResponder responder;
    VUrl url;
    QString name;
    QString config;
    VDialogResponder::Answer answer;
    // Only reads what the panel filled in and returns at once, because the dialog's values have to
    // be fetched while it is open.
    answer.interact = [&](QWidget *dialog) {
        auto *upload = qobject_cast<Gleaner3::UploadDialog *>(dialog);
        url = upload->uploadFile();
        name = upload->uploadName();
        config = upload->configFile();
        return 0;
    };
    responder.expect(VDialogResponder::Dialog, answer);
    actionNamed(panel, QStringLiteral("Publish Repository"))->trigger();
    QVERIFY(url.isLocalFile());
    // The repository's own file is offered for upload, not a copy of it, under the name shown in
    // the panel.
    QCOMPARE(url.toLocalFile(), repository->file());
    QCOMPARE(name, QStringLiteral("Shared"));
    QCOMPARE(config, QStringLiteral("penna_codesnippets_core.gleanerrc"));
}

void SnippetPanelTest::dialog()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Dialog"), {"d|from dialog"});
    Fixture fixture({QString()});
    ZazodSnippetGlobal *root = ZazodGlobal::self()->snippetGlobal();
    VScriptedDialogResponder responder;
    QStringList toolBarTexts;
    // The starting values here and for the default button differ from the expected ones, so the
    // checks cannot pass unless the callback really read the dialog.
    Qt::ToolButtonStyle style = Qt::ToolButtonTextOnly;
    VDialog::ButtonCodes buttons;
    VDialog::ButtonCode defaultButton = VDialog::None;
    bool hasPanel = false;
    VDialogResponder::Answer answer;
    // The findings are stored in locals and compared after showDialog() returns. The comparison
    // macros leave a function with a plain return, which does not fit in a callback that returns a
    // value.
    answer.interact = [&](QWidget *widget) {
        auto *dialog = qobject_cast<VDialog *>(widget);
        auto *toolBar = dialog->findChild<VToolBar *>();
        for (QAction *action : toolBar->actions())
            toolBarTexts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        style = toolBar->toolButtonStyle();
        buttons = dialog->buttons();
        defaultButton = dialog->defaultButton();
        hasPanel = dialog->findChild<SnippetView *>();
        // Without a host view, insertion goes to the dialog's view.
        root->insertSnippet(static_cast<Snippet *>(repository->child(0)));
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("VDialog"));
    root->showDialog(fixture.view);
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Snippets"));
    // Eight actions and two separators, the same list the panel itself has.
    QCOMPARE(toolBarTexts.count(), 10);
    QCOMPARE(style, Qt::ToolButtonIconOnly);
    QCOMPARE(buttons, VDialog::ButtonCodes(VDialog::Ok));
    QCOMPARE(defaultButton, VDialog::Ok);
    QVERIFY(hasPanel);
    QCOMPARE(toolBarTexts.first(), QStringLiteral("Add Repository"));
    QCOMPARE(fixture.doc->text(), QStringLiteral("from dialog"));
    // After the dialog no view is left to insert into.
    root->insertSnippet(static_cast<Snippet *>(repository->child(0)));
    // The text is unchanged, so the root forgot the dialog's view when showDialog() returned.
    QCOMPARE(fixture.doc->text(), QStringLiteral("from dialog"));
}

void SnippetPanelTest::insertPrefersHostView()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Host"), {"h|host"});
    Fixture host({QStringLiteral("replace me")});
    Fixture dialogView({QString()});
    // Selects the seven characters of "replace". Insertion replaces the selection, so "replace me"
    // becomes "host me".
    host.view->setSelection(Penna::Range(0, 0, 0, 7));
    m_container.view = host.view;
    ZazodGlobal::self()->setContainer(&m_container);
    auto *snippet = static_cast<Snippet *>(repository->child(0));
    // The snippet's own action, as a shortcut or menu would trigger it, takes the same way into a
    // view as a click in the panel.
    VAction *action = snippet->action();
    QCOMPARE(action->text(), QStringLiteral("insert snippet h"));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.interact = [&](QWidget *) {
        // Triggered while the dialog is open, when both the host view and the dialog's view could
        // take the text. The host view has to win, and the other document stays empty.
        action->trigger();
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, answer);
    ZazodGlobal::self()->snippetGlobal()->showDialog(dialogView.view);
    QCOMPARE(host.doc->text(), QStringLiteral("host me"));
    QCOMPARE(dialogView.doc->text(), QString());
}

void SnippetPanelTest::createSnippet()
{
    // Reused only when its single file type is the mode.
    SnippetRepository *several = repositoryWith(QStringLiteral("Several"), {}, QStringLiteral("None;C"));
    SnippetRepository *single = repositoryWith(QStringLiteral("Single"), {}, QStringLiteral("None"));
    Fixture fixture({QStringLiteral("picked text")});
    // The rest of the test depends on this mode, because the repository is chosen by comparing its
    // file types with it.
    QCOMPARE(fixture.doc->highlightingModeAt(Penna::Cursor(0, 0)), QStringLiteral("None"));
    // Covers columns 0 to 6, so "picked" and not the whole line has to turn up in the editor.
    fixture.view->setSelection(Penna::Range(0, 0, 0, 6));
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    QString prefilled;
    answer.interact = [&prefilled](QWidget *dialog) {
        auto *editor = qobject_cast<EditSnippet *>(dialog);
        // Read before anything is changed, so it is the text the editor was opened with. Only the
        // name is missing, and Ok works once it is typed.
        prefilled = editor->snippetView()->document()->text();
        typeInto(editor->form()->snippetNameEdit, QStringLiteral("made"));
        editor->button(VDialog::Ok)->click();
        return editor->result();
    };
    responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("EditSnippet"));
    ZazodGlobal::self()->snippetGlobal()->createSnippet(fixture.view);
    QCOMPARE(prefilled, QStringLiteral("picked"));
    // Single has None as its only type and gets the snippet. Several lists None as well, but next
    // to C, so it is passed over, and no third repository is created.
    QCOMPARE(snippetNames(single), QStringList(QStringLiteral("made")));
    QCOMPARE(several->rowCount(), 0);
    QCOMPARE(store()->rowCount(), 2);

    // Nothing selected: nothing happens.
    fixture.view->clearSelection();
    ZazodGlobal::self()->snippetGlobal()->createSnippet(fixture.view);
    // Still the one request from before: without a selection no editor was opened.
    QCOMPARE(responder.requests().count(), 1);
}

void SnippetPanelTest::createSnippetCancelled_data()
{
    QTest::addColumn<bool>("apply");
    // The two rows differ in whether the new repository has been saved by the time the editor is
    // cancelled. In both cases nothing of it may remain.
    QTest::newRow("cancel") << false;
    QTest::newRow("apply, then cancel") << true;
}

void SnippetPanelTest::createSnippetCancelled()
{
    QFETCH(bool, apply);
    // Its two types keep this repository from being reused, so a new one has to be created for the
    // mode None.
    repositoryWith(QStringLiteral("Elsewhere"), {}, QStringLiteral("None;C"));
    Fixture fixture({QStringLiteral("picked text")});
    fixture.view->setSelection(Penna::Range(0, 0, 0, 6));
    VScriptedDialogResponder responder;
    QString file;
    QString name;
    QStringList types;
    bool listed = false;
    bool written = false;
    VDialogResponder::Answer answer;
    answer.interact = [&](QWidget *dialog) {
        auto *editor = qobject_cast<EditSnippet *>(dialog);
        // The new repository is the last row of the store. Its values are copied now, since
        // cancelling removes it from the store.
        auto *created = dynamic_cast<SnippetRepository *>(store()->item(store()->rowCount() - 1));
        file = created->file();
        name = created->text();
        types = created->fileTypes();
        // The repository is already enabled while the editor is open, so cancelling has to take it
        // out of that list again.
        listed = enabledRepositories().contains(file);
        if (apply) {
            // Apply stays disabled without a name, and then nothing would be written.
            typeInto(editor->form()->snippetNameEdit, QStringLiteral("made"));
            editor->button(VDialog::Apply)->click();
            // The file comes into being with the first save, so it exists here after Apply and not
            // before.
            written = QFile::exists(file);
        }
        editor->button(VDialog::Cancel)->click();
        return editor->result();
    };
    responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("EditSnippet"));
    // The selected text is a change not saved yet.
    if (!apply)
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Continue, QStringLiteral("warningContinueCancel"));
    // Without Apply the cancel asks about the unsaved text and Continue is answered. After Apply
    // nothing is unsaved, so no message box is expected in that row.
    ZazodGlobal::self()->snippetGlobal()->createSnippet(fixture.view);
    QCOMPARE(responder.pendingAnswers(), 0);
    // The name is made of the mode and the word snippets, and the mode becomes the single file
    // type. The next snippet created in this mode can therefore reuse such a repository.
    QCOMPARE(name, QStringLiteral("None snippets"));
    QCOMPARE(types, QStringList(QStringLiteral("None")));
    QVERIFY(listed);
    QCOMPARE(written, apply);
    // Only Elsewhere is left. The row, the file and the entry in the enabled list all go, even if
    // Apply had already written the file.
    QCOMPARE(store()->rowCount(), 1);
    // An empty path would let the two checks after this one pass without showing anything, so it
    // is ruled out first.
    QVERIFY2(!file.isEmpty(), "the new repository has no file");
    QVERIFY(!QFile::exists(file));
    QVERIFY2(!enabledRepositories().contains(file), qPrintable(enabledRepositories().join(QLatin1Char('|'))));
}

void SnippetPanelTest::repositoryEditorValidation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QString("Tools") << true;
    // The name is used as the file name, as with Applied.xml, and a slash would split it into a
    // folder and a file.
    QTest::newRow("slash") << QString("Tools/Misc") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only spaces") << QString("   ") << true;
}

// A repository file that failed to read is listed, and every way of saving
// into it (a rename, a new or edited snippet, the repository editor) is
// refused with its name and error; the file stays byte for byte and no
// clone of it appears.
void SnippetPanelTest::brokenFilesAreNeverWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    // A piece the error text must contain: the place for content that cannot be parsed, or the
    // name of the root element for XML of another kind.
    QTest::addColumn<QString>("reason");
    QTest::newRow("not XML") << QByteArray("these are my notes, not XML\n") << "line 1";
    QTest::newRow("empty") << QByteArray() << "line";
    QTest::newRow("only white space") << QByteArray("  \n") << "line";
    QTest::newRow("XML of another kind") << QByteArray("<html><body>mine</body></html>\n") << "\"html\"";
    QTest::newRow("unclosed item") << QByteArray("<snippets name=\"Mine\"><item><match>a</match>") << "line 1";
}

void SnippetPanelTest::brokenFilesAreNeverWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = personalFolder() + QLatin1String("broken.xml");
    QVERIFY(VexaTest::writeFile(file, content));
    // Taken before loading, so a file added by the loading or by any later attempt shows up as a
    // difference.
    const QStringList filesBefore = QDir(personalFolder()).entryList(QDir::Files);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    // Loading shows one error box but still returns a repository. It carries the error, shows it
    // in its tool tip and takes a row in the store.
    SnippetRepository *repository = loadRepository(file);
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY2(repository->parseError().contains(reason), qPrintable(repository->parseError()));
    QVERIFY2(repository->data(Qt::ToolTipRole).toString().contains(repository->parseError()),
             qPrintable(repository->data(Qt::ToolTipRole).toString()));
    QCOMPARE(store()->rowCount(), 1);

    // Called after each attempt. It checks that the expected box appeared, that its text names the
    // file and the error, that the bytes are the same and that no file was added; the argument
    // tells which attempt failed.
    auto refused = [&](const char *what) {
        QCOMPARE(responder.pendingAnswers(), 0);
        const QString text = responder.requests().last().text;
        QVERIFY2(text.contains(file) && text.contains(repository->parseError()), what);
        QCOMPARE(VexaTest::readFile(file), content);
        QCOMPARE(QDir(personalFolder()).entryList(QDir::Files), filesBefore);
    };

    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    // The rename has to be reported as failed to the model's caller too, not only in the message
    // box.
    QVERIFY(!store()->setData(repository->index(), QStringLiteral("Renamed"), Qt::EditRole));
    refused("rename");

    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    QVERIFY(!repository->save());
    refused("save");

    {
        EditSnippet editor(repository, nullptr);
        typeInto(editor.form()->snippetNameEdit, QStringLiteral("added"));
        editor.setSnippetText(QStringLiteral("text"));
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
        editor.button(VDialog::Ok)->click();
        refused("new snippet");
        // The refused snippet may not stay behind in the store either, or the panel would show
        // something that is in no file.
        QCOMPARE(repository->rowCount(), 0);
        // A failed save must not end in an accepted dialog, since the caller would take the data
        // as stored.
        QVERIFY2(editor.result() != QDialog::Accepted, "the editor was accepted");
    }
    {
        EditRepository editor(repository);
        typeInto(editor.repoNameEdit, QStringLiteral("Edited"));
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
        editor.button(VDialog::Ok)->click();
        refused("repository editor");
        QVERIFY2(editor.result() != QDialog::Accepted, "the editor was accepted");
    }
}

void SnippetPanelTest::repositoryEditorValidation()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // A null repository means a new one is to be created, which the caption reflects. Nothing is
    // saved here; only the state of the buttons is tested.
    EditRepository editor(nullptr);
    QCOMPARE(editor.caption(), QStringLiteral("Create New Snippet Repository"));
    typeInto(editor.repoNameEdit, name);
    QCOMPARE(editor.isButtonEnabled(VDialog::Ok), valid);
    QCOMPARE(editor.isButtonEnabled(VDialog::Apply), valid);
}

void SnippetPanelTest::repositoryEditorLicenceAndTypes()
{
    {
        // The first part looks at the defaults for a new repository: the four offered licences
        // with BSD chosen, the current user as author, and no file types.
        EditRepository editor(nullptr);
        QStringList licences;
        for (int i = 0; i < editor.repoLicenseEdit->count(); ++i)
            licences.append(editor.repoLicenseEdit->itemText(i));
        QCOMPARE(licences, QStringList({"Artistic", "BSD", "LGPL v2+", "LGPL v3+"}));
        QCOMPARE(editor.repoLicenseEdit->currentText(), QStringLiteral("BSD"));
        QCOMPARE(editor.repoAuthorsEdit->text(), VUser(VUser::UseEffectiveUID).fullName());
        QCOMPARE(editor.repoFileTypesListLabel->text(),
                 QStringLiteral("<i>leave empty for general purpose snippets</i>"));
        QVERIFY2(editor.repoFileTypesList->count() > 0, "no file types are offered");
    }
    SnippetRepository *repository = repositoryWith(QStringLiteral("Licensed"), {});
    // This licence is not among the offered ones. The editor must add it and select it, otherwise
    // saving would replace it with another.
    repository->setLicense(QStringLiteral("GPL v2"));
    repository->setFileTypes({QStringLiteral("None")});
    EditRepository editor(repository);
    QCOMPARE(editor.caption(), QStringLiteral("Edit Snippet Repository Licensed"));
    QStringList licences;
    for (int i = 0; i < editor.repoLicenseEdit->count(); ++i)
        licences.append(editor.repoLicenseEdit->itemText(i));
    // The added licence is sorted in between BSD and LGPL v2+ instead of being put at the end.
    QCOMPARE(licences, QStringList({"Artistic", "BSD", "GPL v2", "LGPL v2+", "LGPL v3+"}));
    QCOMPARE(editor.repoLicenseEdit->currentText(), QStringLiteral("GPL v2"));
    QCOMPARE(editor.repoFileTypesListLabel->text(), QStringLiteral("None"));
    // The label follows the selection at once. No type selected means general purpose, which is
    // written to the file as "*".
    editor.repoFileTypesList->clearSelection();
    QCOMPARE(editor.repoFileTypesListLabel->text(), QStringLiteral("<i>leave empty for general purpose snippets</i>"));
    editor.button(VDialog::Apply)->click();
    QVERIFY2(VexaTest::readFile(repository->file()).contains("filetypes=\"*\""),
             VexaTest::readFile(repository->file()).constData());
}

void SnippetPanelTest::repositoryEditorApplyThenOk()
{
    EditRepository editor(nullptr);
    typeInto(editor.repoNameEdit, QStringLiteral("Applied"));
    // The first Apply creates the repository and its file. From then on the same editor edits that
    // repository, as its caption shows, and a later save must not create another.
    editor.button(VDialog::Apply)->click();
    SnippetRepository *created = editor.repository();
    QVERIFY(created);
    QCOMPARE(editor.caption(), QStringLiteral("Edit Snippet Repository Applied"));
    typeInto(editor.repoNameEdit, QStringLiteral("Renamed"));
    editor.repoNamespaceEdit->setText(QStringLiteral("ap"));
    editor.button(VDialog::Ok)->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(store()->rowCount(), 1);
    // The same object as after Apply, so Ok changed the existing repository instead of adding a
    // second one.
    QCOMPARE(editor.repository(), created);
    QCOMPARE(created->text(), QStringLiteral("Renamed"));
    // The file keeps the name it was made with.
    QCOMPARE(QFileInfo(created->file()).fileName(), QStringLiteral("Applied.xml"));
    // Looks for both names, so a second file called Renamed.xml would be noticed as well.
    QCOMPARE(QDir(personalFolder()).entryList({QStringLiteral("Applied*"), QStringLiteral("Renamed*")}, QDir::Files),
             QStringList(QStringLiteral("Applied.xml")));
    QVERIFY2(VexaTest::readFile(created->file()).contains("namespace=\"ap\""),
             VexaTest::readFile(created->file()).constData());
}

void SnippetPanelTest::editorsStayOpenWhenSavingFails()
{
    const QString file = personalFolder() + QLatin1String("Unwritable.xml");
    // Nothing exists at this path yet, and loading it brings up no message. The folder is put in
    // its place only afterwards, so it is the saving that fails and not the loading.
    SnippetRepository *repository = loadRepository(file);
    repository->setText(QStringLiteral("Unwritable"));
    // A folder where the file should go cannot be written over.
    QVERIFY(QDir().mkpath(file));
    VScriptedDialogResponder responder;
    // Two answers are queued, one for the failed save of each editor; the check at the end shows
    // that both were used.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    {
        EditRepository editor(repository);
        // The editor has to be shown first, because a window that was never shown is not visible
        // anyway and the check would say nothing about Ok.
        editor.show();
        editor.button(VDialog::Ok)->click();
        QVERIFY(editor.isVisible());
    }
    EditSnippet editor(repository, nullptr);
    editor.show();
    typeInto(editor.form()->snippetNameEdit, QStringLiteral("s"));
    editor.setSnippetText(QStringLiteral("x"));
    editor.button(VDialog::Ok)->click();
    QVERIFY(editor.isVisible());
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY(QFileInfo(file).isDir());
}

void SnippetPanelTest::snippetEditorValidation()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Valid"), {});
    EditSnippet editor(repository, nullptr);
    Ui_EditSnippetBase *form = editor.form();
    QCOMPARE(editor.caption(), QStringLiteral("Create New Snippet in Repository Valid"));
    // A name without text: disabled, and no bar.
    typeInto(form->snippetNameEdit, QStringLiteral("name"));
    QVERIFY(!editor.isButtonEnabled(VDialog::Ok));
    // Asks for hidden and not for visible: the editor itself is never shown here, so its children
    // would count as not visible in any case.
    QVERIFY(form->messageWidget->isHidden());
    // Setting the text updates the buttons at once, without anything being typed into the name
    // again.
    editor.setSnippetText(QStringLiteral("text"));
    QVERIFY(editor.isButtonEnabled(VDialog::Ok));
    QVERIFY(editor.isButtonEnabled(VDialog::Apply));
    // A single trailing space is enough to make the name invalid. It disables both buttons and
    // shows the reason in the bar.
    typeInto(form->snippetNameEdit, QStringLiteral("name "));
    QVERIFY(!editor.isButtonEnabled(VDialog::Ok));
    QVERIFY(!editor.isButtonEnabled(VDialog::Apply));
    QCOMPARE(form->messageWidget->text(), QStringLiteral("Snippet name cannot contain spaces"));
    QVERIFY(!form->messageWidget->isHidden());
    typeInto(form->snippetNameEdit, QStringLiteral("name"));
    // The bar may take a moment to disappear, so this check is repeated until it holds or times
    // out.
    QTRY_VERIFY(form->messageWidget->isHidden());
    QVERIFY(editor.isButtonEnabled(VDialog::Ok));
}

void SnippetPanelTest::snippetEditorCancel()
{
    SnippetRepository *repository = repositoryWith(QStringLiteral("Cancel"), {"kept|body"});
    auto *snippet = static_cast<Snippet *>(repository->child(0));
    {
        // Given an existing snippet, the editor fills its fields from it and names it in the
        // caption.
        EditSnippet editor(repository, snippet);
        QCOMPARE(editor.caption(), QStringLiteral("Edit Snippet kept in Cancel"));
        QCOMPARE(editor.form()->snippetNameEdit->text(), QStringLiteral("kept"));
        // Unchanged: closes without asking (the responder would stop the test).
        VScriptedDialogResponder responder;
        editor.button(VDialog::Cancel)->click();
        QCOMPARE(editor.result(), int(QDialog::Rejected));
    }
    EditSnippet editor(repository, snippet);
    editor.show();
    typeInto(editor.form()->snippetPrefixEdit, QStringLiteral("p"));
    VScriptedDialogResponder responder;
    // Answering the warning with Cancel means going back to the editor, not giving up the changes,
    // so the editor stays open.
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Cancel, QStringLiteral("warningContinueCancel"));
    editor.button(VDialog::Cancel)->click();
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("The snippet contains unsaved changes. Do you want to continue and lose all changes?"));
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Warning - Unsaved Changes"));
    QVERIFY(editor.isVisible());
    // Apply stores the prefix and leaves nothing unsaved. The next Cancel therefore closes the
    // editor without a question, and the number of requests stays at one.
    editor.button(VDialog::Apply)->click();
    QCOMPARE(snippet->prefix(), QStringLiteral("p"));
    editor.button(VDialog::Cancel)->click();
    QVERIFY(!editor.isVisible());
    QCOMPARE(responder.requests().count(), 1);
}

void SnippetPanelTest::snippetEditorTabs()
{
    // With several file types the first one sets the mode of the snippet's document, here None.
    // The script's document is in JavaScript mode regardless of them.
    SnippetRepository *typed = repositoryWith(QStringLiteral("Typed"), {}, QStringLiteral("None;Normal"));
    typed->setScript(QStringLiteral("function a() {}"));
    EditSnippet editor(typed, nullptr);
    QCOMPARE(editor.snippetView()->document()->mode(), QStringLiteral("None"));
    QCOMPARE(editor.scriptView()->document()->mode(), QStringLiteral("JavaScript"));
    QCOMPARE(editor.scriptView()->document()->text(), QStringLiteral("function a() {}"));
    // Filling in the repository's script must not count as a change by the user.
    QVERIFY(!editor.scriptView()->document()->isModified());
    QCOMPARE(editor.form()->editorTabs->currentIndex(), 0);
    // Drops requests recorded earlier, so the list compared below holds just the clicks made here.
    VToolInvocation::clearHelpRequests();
    // The order of the tabs gives the order of the expected requests: the help on snippets first,
    // then the one on the scripting interface. Each tab has one such button, as two requests in
    // all are expected.
    for (QWidget *tab : {editor.form()->snippetTab, editor.form()->scriptTab}) {
        for (QToolButton *button : tab->findChildren<QToolButton *>()) {
            if (button->text() == QLatin1String("Help"))
                button->click();
        }
    }
    QCOMPARE(VToolInvocation::helpRequests(),
             (QList<QPair<QString, QString>>{{"zazod-application-plugin-snippets", "zazod"},
                                             {"dev-scripting-api", "zazod"}}));
}

// Provides main() with an application object, which the widgets need, and runs the slots. The moc
// output is included after it because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(SnippetPanelTest)

#include "snippetpaneltest.moc"
