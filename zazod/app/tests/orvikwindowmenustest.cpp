// The editor window's menus over the real editor component: the menus the
// active view brings are merged in with the window's own, at the window's
// merge mark, and their entries work; they leave with the view.

#include "apptestmain.h"
#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewinternal.h"
#include "orvikviewconfig.h"
#include "orvikviemulatedcommandbar.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vactioncollection.h>
#include <vconfig.h>
#include <vglobal.h>
#include <vmainwindow.h>
#include <vmenu.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

namespace
{
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The titles a user sees in the menu bar, in order, without mnemonics.
QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (action->menu() && action->isVisible()) {
            titles << plain(action->text());
        }
    }
    return titles;
}

// The visible entry of that text (mnemonics aside) in the menu.
QAction *entry(QWidget *menu, const QString &text)
{
    if (!menu) {
        return nullptr;
    }
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isVisible() && plain(action->text()) == text) {
            return action;
        }
    }
    return nullptr;
}

// Opens a menu the way the menu bar does before it shows it.
QMenu *open(QAction *entry)
{
    QMenu *menu = entry ? entry->menu() : nullptr;
    if (menu) {
        emit menu->aboutToShow();
    }
    return menu;
}
}

class ZazodWindowMenusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void viewMenusMergedInOrder();
    void mergedEntriesWork();
    void firstWindowFitsItsToolBar_data();
    void firstWindowFitsItsToolBar();
    void viBarShowsItsType_data();
    void viBarShowsItsType();

private:
    ZazodMainWindow *window() { return ZazodApp::self()->activeMainWindow(); }
    ZazodView *openText(const QString &text);
};

void ZazodWindowMenusTest::init()
{
    ZazodDocManager *manager = ZazodApp::self()->documentManager();
    for (Penna::Document *doc : manager->documentList()) {
        doc->setModified(false);
    }
    manager->closeAllDocuments(false);
    if (ZazodApp::self()->mainWindows() == 0) {
        ZazodApp::self()->newMainWindow();
    }
}

ZazodView *ZazodWindowMenusTest::openText(const QString &text)
{
    Penna::Document *doc = ZazodDocManager::self()->createDoc();
    doc->setText(text);
    auto *view = qobject_cast<ZazodView *>(window()->viewManager()->activateView(doc));
    return view;
}

void ZazodWindowMenusTest::viewMenusMergedInOrder()
{
    ZazodView *view = openText(QStringLiteral("one\ntwo\n"));
    QVERIFY(view);
    QCOMPARE(window()->viewManager()->activeView(), view);
    const QStringList merged = {"File", "Edit", "View", "Bookmarks", "Tools", "Sessions", "Settings", "Help"};
    QCOMPARE(menuTitles(window()->menuBar()), merged);

    // Another view of another document takes the place of the first: the
    // same menus, once each.
    ZazodView *second = openText(QStringLiteral("three\n"));
    QVERIFY(second && second != view);
    QCOMPARE(menuTitles(window()->menuBar()), merged);
    window()->viewManager()->activateView(view);
    QCOMPARE(menuTitles(window()->menuBar()), merged);

    // The tools menu holds the view's entries, its sub-menus included.
    QMenu *tools = open(entry(window()->menuBar(), QStringLiteral("Tools")));
    QVERIFY(tools);
    QVERIFY(entry(tools, QStringLiteral("Spelling")));
    QVERIFY(entry(tools, QStringLiteral("Word Completion")));
    QVERIFY2(tools->actions().contains(view->actionCollection()->action(QStringLiteral("tools_toggle_write_lock"))),
             qPrintable(QStringLiteral("%1 entries").arg(tools->actions().size())));
}

void ZazodWindowMenusTest::mergedEntriesWork()
{
    ZazodView *view = openText(QStringLiteral("alpha\nbeta & gamma\ndelta\n"));
    QVERIFY(view);

    // Tools > Spelling > Automatic Spell Checking switches it on for the document.
    QVERIFY(!view->doc()->isOnTheFlySpellCheckingEnabled());
    QMenu *tools = open(entry(window()->menuBar(), QStringLiteral("Tools")));
    QMenu *spelling = open(entry(tools, QStringLiteral("Spelling")));
    QAction *automatic = entry(spelling, QStringLiteral("Automatic Spell Checking"));
    QVERIFY(automatic);
    automatic->trigger();
    QVERIFY(view->doc()->isOnTheFlySpellCheckingEnabled());
    automatic->trigger();
    QVERIFY(!view->doc()->isOnTheFlySpellCheckingEnabled());

    // The Bookmarks menu sets a bookmark and lists the document's bookmarks.
    view->setCursorPosition(Penna::Cursor(1, 0));
    QMenu *bookmarks = open(entry(window()->menuBar(), QStringLiteral("Bookmarks")));
    QVERIFY(bookmarks);
    QAction *set = entry(bookmarks, QStringLiteral("Set Bookmark"));
    QVERIFY(set);
    set->trigger();
    QVERIFY(view->doc()->mark(1) & 1u);
    view->setCursorPosition(Penna::Cursor(0, 0));
    bookmarks = open(entry(window()->menuBar(), QStringLiteral("Bookmarks")));
    const QStringList texts = VMenu::entryTexts(bookmarks);
    QAction *line = nullptr;
    const QList<QAction *> actions = bookmarks->actions();
    for (QAction *action : actions) {
        if (action->text().startsWith(QLatin1String("2 ")) && action->data() == QVariant(1)) {
            line = action;
        }
    }
    QVERIFY2(line, qPrintable(texts.join(QLatin1Char('|'))));
    line->trigger();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(1, 0));
}

void ZazodWindowMenusTest::firstWindowFitsItsToolBar_data()
{
    QTest::addColumn<QSize>("screen");
    // Without an icon theme (as here) the sixteen buttons show their texts
    // and need about 1,070 pixels; two thirds of these screens hold them.
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("2560x1440") << QSize(2560, 1440);
}

void ZazodWindowMenusTest::firstWindowFitsItsToolBar()
{
    QFETCH(QSize, screen);
    // The first window of a start without a saved size, with a view of the
    // editor component merged in.
    ZazodApp *app = ZazodApp::self();
    while (app->mainWindows() > 0) {
        delete app->mainWindow(app->mainWindows() - 1);
    }
    VGlobal::config()->deleteGroup(QStringLiteral("MainWindow"));
    VMainWindow::setDesktopSizeOverride(screen);
    ZazodMainWindow *first = app->newMainWindow();
    VMainWindow::setDesktopSizeOverride(QSize());
    QVERIFY2(first->width() * 3 >= screen.width() * 2,
             qPrintable(QStringLiteral("%1 of %2").arg(first->width()).arg(screen.width())));
    QVERIFY2(first->height() * 3 >= screen.height() * 2,
             qPrintable(QStringLiteral("%1 of %2").arg(first->height()).arg(screen.height())));
    QVERIFY(openText(QStringLiteral("text\n")));
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QToolBar *bar = first->toolBar();
    QVERIFY(bar->isVisible());
    const QList<QWidget *> buttons = bar->findChildren<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
    for (QWidget *button : buttons) {
        QVERIFY2(!button->isVisible(), "the tool bar is folded");
    }
}

void ZazodWindowMenusTest::viBarShowsItsType_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("command line") << ":";
    QTest::newRow("search forward") << "/";
    QTest::newRow("search backward") << "?";
}

void ZazodWindowMenusTest::viBarShowsItsType()
{
    QFETCH(QString, key);
    ZazodView *view = openText(QStringLiteral("alpha\nbeta\n"));
    QVERIFY(view);
    window()->resize(900, 600);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
    view->config()->setViInputMode(true);
    view->setFocus();
    QKeyEvent press(QEvent::KeyPress, int(key.at(0).unicode()), Qt::NoModifier, key);
    QApplication::sendEvent(view->viewInternal(), &press);
    QKeyEvent release(QEvent::KeyRelease, int(key.at(0).unicode()), Qt::NoModifier, key);
    QApplication::sendEvent(view->viewInternal(), &release);
    QApplication::processEvents();

    ZazodViEmulatedCommandBar *bar = view->viModeEmulatedCommandBar();
    QVERIFY(bar->isActive());
    QVERIFY(bar->isVisible());
    auto *label = bar->findChild<QLabel *>(QStringLiteral("bartypeindicator"));
    auto *edit = bar->findChild<QLineEdit *>(QStringLiteral("commandtext"));
    QVERIFY(label && edit);
    QCOMPARE(label->text(), key);
    QVERIFY(label->isVisible());
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(key),
             qPrintable(QString::number(label->width())));
    const QRect labelRect(label->mapTo(bar, QPoint(0, 0)), label->size());
    const QRect editRect(edit->mapTo(bar, QPoint(0, 0)), edit->size());
    QVERIFY2(labelRect.right() < editRect.left(),
             qPrintable(QStringLiteral("%1 against %2").arg(labelRect.right()).arg(editRect.left())));
    QVERIFY2(bar->rect().contains(labelRect), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                             .arg(labelRect.x())
                                                             .arg(labelRect.y())
                                                             .arg(labelRect.width())
                                                             .arg(labelRect.height())
                                                             .arg(bar->width())
                                                             .arg(bar->height())));
    // What the window shows of it: the indicator's pixels are not the
    // background's.
    const QImage shot = bar->grab().toImage();
    bool drawn = false;
    const QColor background = shot.pixelColor(labelRect.left(), labelRect.top());
    for (int x = labelRect.left(); x <= labelRect.right() && !drawn; ++x) {
        for (int y = labelRect.top(); y <= labelRect.bottom() && !drawn; ++y) {
            drawn = shot.pixelColor(x, y) != background;
        }
    }
    QVERIFY2(drawn, "the indicator draws nothing");

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &escape);
    view->config()->setViInputMode(false);
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false);
}

static void prepareTestApplication() { }

ORVIK_APP_TEST_MAIN(ZazodWindowMenusTest)

#include "orvikwindowmenustest.moc"
