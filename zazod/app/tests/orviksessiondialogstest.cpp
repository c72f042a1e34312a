// The session dialogs and the sessions menu: the chooser, the open and the
// manage dialog (lists, buttons, enabling, results, renaming and deleting),
// the "&Quick Open Session" menu and the main window's session actions.

#include "apptestsupport.h"
#include "fakeeditor.h"
#include "sessiontestsupport.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksession.h"
#include "orviksessionchooser.h"
#include "orviksessionmanagedialog.h"
#include "orviksessionmanager.h"
#include "orviksessionopendialog.h"
#include "orviksessionsaction.h"
#include "orvikviewmanager.h"

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vpushbutton.h>
#include <vscripteddialogresponder.h>
#include <vstandardguiitem.h>

#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace SessionTestSupport;

namespace
{
// A session file listing that many documents, each with its group.
bool writeSession(const QString &name, int documents = 0)
{
    QByteArray contents = "[Open Documents]\nCount=" + QByteArray::number(documents) + "\n";
    for (int i = 0; i < documents; ++i) {
        contents += "[Document " + QByteArray::number(i) + "]\nURL=file:///nowhere/" + QByteArray::number(i) + "\n";
    }
    return writeFile(sessionPath(ZazodSession::fileNameForName(name)), contents);
}

// The rows of a session list: name and count.
QStringList rows(QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        texts << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
    }
    return texts;
}

QTreeWidget *listOf(QWidget *dialog)
{
    return dialog->findChild<QTreeWidget *>();
}

void selectRow(QWidget *dialog, const QString &name)
{
    QTreeWidget *list = listOf(dialog);
    list->setCurrentItem(name.isEmpty() ? nullptr : list->findItems(name, Qt::MatchExactly).value(0));
}

// The list widget as the three dialogs show it.
void checkListLook(QTreeWidget *list)
{
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Session Name"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Open Documents"));
    QVERIFY(!list->rootIsDecorated());
    QVERIFY(!list->itemsExpandable());
    QVERIFY(list->allColumnsShowFocus());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
}

VDialogResponder::Answer textAnswer(const QString &text, bool accepted = true)
{
    VDialogResponder::Answer answer;
    answer.result = accepted ? QDialog::Accepted : QDialog::Rejected;
    answer.value = text;
    return answer;
}
}

class OrvikSessionDialogsTest : public QObject
{
    Q_OBJECT
private:
    AppTestSupport::RestoringResponder m_responder;

private Q_SLOTS:
    void init()
    {
        m_responder.clear();
        clearSessionsDir();
        AppTestSupport::setSessionName(QString());
        QVERIFY(writeSession(QStringLiteral("x10")));
        QVERIFY(writeSession(QStringLiteral("b"), 3));
        QVERIFY(writeSession(QStringLiteral("x2"), 1));
    }
    void cleanup()
    {
        QVERIFY2(m_responder.pendingAnswers() == 0, "every scripted answer was asked for");
        m_responder.clear();
        AppTestSupport::deleteAllWindows();
        AppTestSupport::closeAllDocuments();
        AppTestSupport::setSessionName(QString());
        clearSessionsDir();
    }

    void chooserStartsOnTheLastSession_data();
    void chooserStartsOnTheLastSession();
    void chooserResults_data();
    void chooserResults();
    void openDialog();
    void sessionOpenActsOnTheResult_data();
    void sessionOpenActsOnTheResult();
    void manageDialogEnabling();
    void manageRename_data();
    void manageRename();
    void manageCountsWhatTheActiveSessionHasOpen();
    void storedCountsAreWhatTheFileHolds_data();
    void storedCountsAreWhatTheFileHolds();
    void manageDeleteAndOpen();
    void sessionsMenu();
    void sessionsMenuEnabledAfterTheFirstSave();
    void windowSessionActions();
};

void OrvikSessionDialogsTest::chooserStartsOnTheLastSession_data()
{
    QTest::addColumn<QString>("lastSession");
    QTest::addColumn<QString>("current");

    QTest::newRow("last session listed") << "b.orviksession" << "b";
    QTest::newRow("no last session") << "" << "";
    QTest::newRow("last session gone") << "gone.orviksession" << "";
}

void OrvikSessionDialogsTest::chooserStartsOnTheLastSession()
{
    QFETCH(QString, lastSession);
    QFETCH(QString, current);

    ZazodSessionChooser chooser(nullptr, lastSession);
    QCOMPARE(chooser.caption(), QStringLiteral("Session Chooser"));
    QTreeWidget *list = listOf(&chooser);
    checkListLook(list);
    QCOMPARE(rows(list), QStringList() << "b|3" << "x2|1" << "x10|0");
    QCOMPARE(list->currentItem() ? list->currentItem()->text(0) : QString(), current);
    QCOMPARE(chooser.isButtonEnabled(VDialog::User2), !current.isEmpty());
    QCOMPARE(chooser.selectedSession() ? chooser.selectedSession()->sessionName() : QString(), current);
    QCOMPARE(chooser.result(), int(ZazodSessionChooser::resultNone));
    QCOMPARE(chooser.defaultButton(), VDialog::User2);
    QCOMPARE(chooser.buttonText(VDialog::User2), QStringLiteral("Open Session"));
    QCOMPARE(chooser.buttonText(VDialog::User3), QStringLiteral("New Session"));
    QVERIFY2(chooser.mainWidget()->minimumWidth() >= 400 && chooser.mainWidget()->minimumHeight() >= 200,
             qPrintable(QStringLiteral("%1x%2")
                            .arg(chooser.mainWidget()->minimumWidth())
                            .arg(chooser.mainWidget()->minimumHeight())));

    QCheckBox *always = chooser.findChild<QCheckBox *>();
    QCOMPARE(always->text(), QStringLiteral("&Always use this choice"));
    QVERIFY(!always->isChecked());
    QVERIFY(!chooser.reopenLastSession());
    always->setChecked(true);
    QVERIFY(chooser.reopenLastSession());

    // Open follows the current row.
    selectRow(&chooser, QStringLiteral("x2"));
    QVERIFY(chooser.isButtonEnabled(VDialog::User2));
    QCOMPARE(chooser.selectedSession()->sessionName(), QStringLiteral("x2"));
    selectRow(&chooser, QString());
    QVERIFY(!chooser.isButtonEnabled(VDialog::User2));
    QVERIFY(!chooser.selectedSession());
}

void OrvikSessionDialogsTest::chooserResults_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");

    QTest::newRow("Quit") << "quit" << 0;
    QTest::newRow("Escape") << "escape" << 0;
    QTest::newRow("Open Session") << "open" << 1;
    QTest::newRow("double click") << "double click" << 1;
    QTest::newRow("New Session") << "new" << 2;
    QTest::newRow("template entry") << "template" << 4;
}

void OrvikSessionDialogsTest::chooserResults()
{
    QFETCH(QString, press);
    QFETCH(int, result);

    ZazodSessionChooser chooser(nullptr, QStringLiteral("b.orviksession"));
    chooser.show();
    QSignalSpy quit(&chooser, &VDialog::user1Clicked);
    if (press == QLatin1String("quit")) {
        chooser.button(VDialog::User1)->click();
    } else if (press == QLatin1String("escape")) {
        QTest::keyClick(&chooser, Qt::Key_Escape);
    } else if (press == QLatin1String("open")) {
        chooser.button(VDialog::User2)->click();
    } else if (press == QLatin1String("double click")) {
        QTreeWidget *list = listOf(&chooser);
        emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    } else if (press == QLatin1String("new")) {
        chooser.button(VDialog::User3)->click();
    } else {
        auto *newButton = qobject_cast<VPushButton *>(chooser.button(VDialog::User3));
        QVERIFY(newButton);
        QMenu *menu = newButton->delayedMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Use selected session as template"));
        menu->actions().first()->trigger();
    }
    QCOMPARE(chooser.result(), result);
    QVERIFY(!chooser.isVisible());
    // Escape presses Quit.
    QCOMPARE(quit.count(), result == 0 ? 1 : 0);
}

void OrvikSessionDialogsTest::openDialog()
{
    ZazodSessionOpenDialog dialog(nullptr);
    QCOMPARE(dialog.caption(), QStringLiteral("Open Session"));
    checkListLook(listOf(&dialog));
    QCOMPARE(rows(listOf(&dialog)), QStringList() << "b|3" << "x2|1" << "x10|0");
    QVERIFY(!listOf(&dialog)->currentItem());
    QCOMPARE(dialog.buttonText(VDialog::User2), QStringLiteral("&Open"));
    QCOMPARE(dialog.defaultButton(), VDialog::User2);
    QVERIFY(!dialog.isButtonEnabled(VDialog::User2));
    QCOMPARE(dialog.result(), int(ZazodSessionOpenDialog::resultCancel));
    QVERIFY(!dialog.selectedSession());

    selectRow(&dialog, QStringLiteral("x10"));
    QVERIFY(dialog.isButtonEnabled(VDialog::User2));
    QCOMPARE(dialog.selectedSession()->sessionName(), QStringLiteral("x10"));
    dialog.button(VDialog::User2)->click();
    QCOMPARE(dialog.result(), int(ZazodSessionOpenDialog::resultOk));
    dialog.button(VDialog::User1)->click();
    QCOMPARE(dialog.result(), int(ZazodSessionOpenDialog::resultCancel));
    emit listOf(&dialog)->itemDoubleClicked(listOf(&dialog)->topLevelItem(0), 0);
    QCOMPARE(dialog.result(), int(ZazodSessionOpenDialog::resultOk));
}

void OrvikSessionDialogsTest::sessionOpenActsOnTheResult_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("activeAfter");

    QTest::newRow("open") << "x2" << 0 << "x2";
    QTest::newRow("cancel") << "x2" << 1 << "";
    QTest::newRow("other result opens too") << "b" << 5 << "b";
    QTest::newRow("open without a row") << "" << 0 << "";
}

void OrvikSessionDialogsTest::sessionOpenActsOnTheResult()
{
    QFETCH(QString, select);
    QFETCH(int, result);
    QFETCH(QString, activeAfter);

    VDialogResponder::Answer answer;
    answer.interact = [select, result](QWidget *dialog) {
        selectRow(dialog, select);
        return result;
    };
    m_responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("ZazodSessionOpenDialog"));
    manager()->sessionOpen();
    QCOMPARE(manager()->activeSession()->sessionName(), activeAfter);
}

void OrvikSessionDialogsTest::manageDialogEnabling()
{
    AppTestSupport::setSessionName(QStringLiteral("b"));
    ZazodSessionManageDialog dialog(nullptr);
    QCOMPARE(dialog.caption(), QStringLiteral("Manage Sessions"));
    QTreeWidget *list = listOf(&dialog);
    checkListLook(list);
    // The active session counts the one document open now.
    QCOMPARE(rows(list), QStringList() << "b|1" << "x2|1" << "x10|0");
    QCOMPARE(dialog.defaultButton(), VDialog::User1);

    auto button = [&dialog](const QString &text) -> QPushButton * {
        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            if (b->text() == text) {
                return b;
            }
        }
        return nullptr;
    };
    QPushButton *renameButton = button(QStringLiteral("&Rename..."));
    QPushButton *deleteButton = button(VStandardGuiItem::del().text());
    QVERIFY(renameButton && deleteButton);

    struct State {
        bool open, rename, del;
    };
    auto check = [&](const State &expected) {
        QVERIFY(dialog.isButtonEnabled(VDialog::User1));
        QCOMPARE(dialog.isButtonEnabled(VDialog::User2), expected.open);
        QCOMPARE(renameButton->isEnabled(), expected.rename);
        QCOMPARE(deleteButton->isEnabled(), expected.del);
    };
    check({false, false, false});
    selectRow(&dialog, QStringLiteral("x2"));
    check({true, true, true});
    // The active session is listed as itself and cannot be deleted.
    selectRow(&dialog, QStringLiteral("b"));
    check({true, true, false});
    selectRow(&dialog, QString());
    check({false, false, false});

    dialog.button(VDialog::User1)->click();
    QCOMPARE(dialog.result(), 0);
}

void OrvikSessionDialogsTest::manageRename_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("entry"); // "<cancel>": the prompt is cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<int>("changes");

    // The active session b has one document open.
    const QStringList unchanged{"b|1", "x2|1", "x10|0"};
    QTest::newRow("renamed") << "x2" << "a" << "" << QStringList{"a|1", "b|1", "x10|0"} << 0;
    QTest::newRow("the active session: caption follows")
        << "b" << "c" << "" << QStringList{"c|1", "x2|1", "x10|0"} << 1;
    QTest::newRow("cancelled") << "x2" << "<cancel>" << "" << unchanged << 0;
    QTest::newRow("empty name") << "x2" << ""
                                << "sorry|Missing Session Name|To save a session, you must specify a name." << unchanged
                                << 0;
    QTest::newRow("taken name")
        << "x2" << "x10"
        << "sorry|Session Renaming|The session could not be renamed to \"x10\", there already exists another "
           "session with the same name"
        << unchanged << 0;
    QTest::newRow("file cannot be moved")
        << "x2" << QString(200, QChar(0x00e9)) << "error|Session Renaming|The session could not be renamed to"
        << unchanged << 0;
}

void OrvikSessionDialogsTest::manageRename()
{
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QStringList, rowsAfter);
    QFETCH(int, changes);

    AppTestSupport::setSessionName(QStringLiteral("b"));
    ZazodApp::self()->newMainWindow()->viewManager()->activateView(ZazodDocManager::self()->document(0));
    ZazodSessionManageDialog dialog(nullptr);
    selectRow(&dialog, row);
    m_responder.expect(VDialogResponder::InputDialog, textAnswer(entry == QLatin1String("<cancel>") ? QString() : entry,
                                                                 entry != QLatin1String("<cancel>")));
    if (!message.isEmpty()) {
        m_responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok);
    }
    QSignalSpy changed(manager(), &ZazodSessionManager::sessionChanged);
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == QLatin1String("&Rename...")) {
            b->click();
        }
    }
    const QList<VDialogResponder::Request> requests = m_responder.requests();
    QCOMPARE(requests.first().caption, QStringLiteral("Specify New Name for Session"));
    QCOMPARE(requests.first().text, QStringLiteral("Session name:"));
    QCOMPARE(requests.first().initialValue.toString(), row);
    if (!message.isEmpty()) {
        QCOMPARE(requests.size(), 2);
        const QString shown = requests.at(1).variant + QLatin1Char('|') + requests.at(1).caption + QLatin1Char('|')
                              + requests.at(1).text;
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QVERIFY(requests.at(1).parent == &dialog);
    }
    QCOMPARE(rows(listOf(&dialog)), rowsAfter);
    QCOMPARE(changed.count(), changes);
    manager()->updateSessionList();
    QCOMPARE(manager()->sessionList().size(), 3);
    if (changes) {
        QCOMPARE(manager()->activeSession()->sessionName(), QStringLiteral("c"));
        QVERIFY2(ZazodApp::self()->mainWindow(0)->windowTitle().contains(QStringLiteral("c: ")),
                 qPrintable(ZazodApp::self()->mainWindow(0)->windowTitle()));
    }
}

void OrvikSessionDialogsTest::manageCountsWhatTheActiveSessionHasOpen()
{
    AppTestSupport::setSessionName(QStringLiteral("x2"));
    ZazodDocManager *documents = ZazodDocManager::self();
    const auto listed = []() {
        ZazodSessionManageDialog dialog(nullptr);
        return rows(listOf(&dialog));
    };
    QCOMPARE(listed(), QStringList() << "b|3" << "x2|1" << "x10|0");
    Penna::Document *opened = documents->createDoc();
    documents->createDoc();
    // Only the active session's figure follows; the others are their files'.
    QCOMPARE(listed(), QStringList() << "b|3" << "x2|3" << "x10|0");
    QVERIFY(documents->closeDocument(opened));
    QCOMPARE(listed(), QStringList() << "b|3" << "x2|2" << "x10|0");
}

void OrvikSessionDialogsTest::storedCountsAreWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("shown");

    QTest::newRow("as many as held") << QByteArray("3") << 3 << "3";
    QTest::newRow("one past the groups") << QByteArray("4") << 3 << "3";
    QTest::newRow("fewer than held: the rest is left over") << QByteArray("2") << 3 << "2";
    QTest::newRow("100000") << QByteArray("100000") << 2 << "2";
    QTest::newRow("largest 32-bit") << QByteArray("2147483647") << 2 << "2";
    QTest::newRow("largest 64-bit: no number") << QByteArray("9223372036854775807") << 2 << "0";
    QTest::newRow("zero") << QByteArray("0") << 2 << "0";
    QTest::newRow("negative") << QByteArray("-1") << 2 << "0";
    QTest::newRow("smallest 32-bit") << QByteArray("-2147483648") << 2 << "0";
    QTest::newRow("not a number") << QByteArray("many") << 2 << "0";
    QTest::newRow("no groups") << QByteArray("5") << 0 << "0";
}

void OrvikSessionDialogsTest::storedCountsAreWhatTheFileHolds()
{
    QFETCH(QByteArray, count);
    QFETCH(int, groups);
    QFETCH(QString, shown);

    QByteArray contents = "[Open Documents]\nCount=" + count + "\n";
    for (int i = 0; i < groups; ++i) {
        contents += "[Document " + QByteArray::number(i) + "]\nURL=file:///nowhere/" + QByteArray::number(i) + "\n";
    }
    // A group whose number only looks like one, and one far past the count.
    contents += "[Document 07]\nURL=file:///nowhere/leading-zero\n[Document 99999999999]\nURL=file:///nowhere/far\n";
    QVERIFY(writeFile(sessionPath(QStringLiteral("crafted.orviksession")), contents));
    ZazodSessionOpenDialog dialog(nullptr);
    QVERIFY(rows(listOf(&dialog)).contains(QStringLiteral("crafted|") + shown));
}

void OrvikSessionDialogsTest::manageDeleteAndOpen()
{
    ZazodSessionManageDialog dialog(nullptr);
    QPushButton *deleteButton = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == VStandardGuiItem::del().text()) {
            deleteButton = b;
        }
    }
    QVERIFY(deleteButton);
    selectRow(&dialog, QStringLiteral("x10"));
    deleteButton->click();
    QVERIFY(!QFile::exists(sessionPath(QStringLiteral("x10.orviksession"))));
    QCOMPARE(rows(listOf(&dialog)), QStringList() << "b|3" << "x2|1");

    dialog.show();
    selectRow(&dialog, QStringLiteral("x2"));
    dialog.button(VDialog::User2)->click();
    QCOMPARE(manager()->activeSession()->sessionName(), QStringLiteral("x2"));
    QCOMPARE(dialog.result(), 0);
    QVERIFY(!dialog.isVisible());

    // From the menu: the dialog runs modally and goes away afterwards.
    VDialogResponder::Answer close;
    close.interact = [](QWidget *d) {
        static_cast<VDialog *>(d)->button(VDialog::User1)->click();
        return static_cast<QDialog *>(d)->result();
    };
    m_responder.expect(VDialogResponder::Dialog, close, QStringLiteral("ZazodSessionManageDialog"));
    manager()->sessionManage();
    QCOMPARE(m_responder.requests().first().caption, QStringLiteral("Manage Sessions"));
}

void OrvikSessionDialogsTest::sessionsMenu()
{
    QVERIFY(writeSession(QStringLiteral("R&D && more")));
    ZazodSessionsAction action(QStringLiteral("&Quick Open Session"), nullptr);
    QVERIFY(action.isEnabled());
    emit action.menu()->aboutToShow();
    QStringList texts;
    QList<int> indexes;
    for (QAction *entry : action.menu()->actions()) {
        texts << entry->text();
        indexes << entry->data().toInt();
    }
    QCOMPARE(texts, QStringList() << "R&&D &&&& more" << "b" << "x2" << "x10");
    QCOMPARE(indexes, QList<int>() << 0 << 1 << 2 << 3);
    // Shown with single "&" and no accelerator.
    QCOMPARE(action.menu()->actions().first()->iconText(), QStringLiteral("R&D && more"));

    // Rebuilt when opened again, not added to.
    emit action.menu()->aboutToShow();
    QCOMPARE(action.menu()->actions().size(), 4);

    // Chosen: opened from the event loop, from the list as it is then.
    QAction *x2 = action.menu()->actions().at(2);
    x2->trigger();
    QCOMPARE(manager()->activeSession()->sessionName(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(manager()->activeSession()->sessionName(), QStringLiteral("x2"));

    // An index no longer in the list opens nothing.
    QAction *last = action.menu()->actions().at(3);
    QFile::remove(sessionPath(QStringLiteral("x10.orviksession")));
    QFile::remove(sessionPath(QStringLiteral("b.orviksession")));
    action.openSession(last);
    QCOMPARE(manager()->activeSession()->sessionName(), QStringLiteral("x2"));
}

void OrvikSessionDialogsTest::sessionsMenuEnabledAfterTheFirstSave()
{
    clearSessionsDir();
    ZazodSessionsAction action(QStringLiteral("&Quick Open Session"), nullptr);
    QVERIFY(!action.isEnabled());
    m_responder.expect(VDialogResponder::InputDialog, textAnswer(QStringLiteral("first")));
    manager()->sessionSaveAs();
    QVERIFY(action.isEnabled());
    QVERIFY(QFile::exists(sessionPath(QStringLiteral("first.orviksession"))));
}

void OrvikSessionDialogsTest::windowSessionActions()
{
    ZazodMainWindow *window = ZazodApp::self()->newMainWindow();
    VActionCollection *actions = window->actionCollection();
    const QList<QPair<QString, QString>> expected{{"sessions_new", "&New"},
                                                  {"sessions_open", "&Open Session"},
                                                  {"sessions_save", "&Save Session"},
                                                  {"sessions_save_as", "Save Session &As..."},
                                                  {"sessions_manage", "&Manage Sessions..."},
                                                  {"sessions_list", "&Quick Open Session"}};
    for (const auto &pair : expected) {
        QAction *action = actions->action(pair.first);
        QVERIFY2(action, qPrintable(pair.first));
        QCOMPARE(action->text(), pair.second);
    }
    QVERIFY(qobject_cast<ZazodSessionsAction *>(actions->action(QStringLiteral("sessions_list"))));

    // New runs from the event loop, after the menu's handler returned.
    AppTestSupport::setSessionName(QStringLiteral("b"));
    actions->action(QStringLiteral("sessions_new"))->trigger();
    QCOMPARE(manager()->activeSession()->sessionName(), QStringLiteral("b"));
    QCoreApplication::processEvents();
    QCOMPARE(manager()->activeSession()->sessionName(), QString());
    // The old one was saved on the way.
    QVERIFY(VConfig(sessionPath(QStringLiteral("b.orviksession")), VConfig::SimpleConfig)
                .hasGroup(QStringLiteral("Open MainWindows")));
}

APP_TEST_MAIN(OrvikSessionDialogsTest)

#include "orviksessiondialogstest.moc"
