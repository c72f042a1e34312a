// View spaces and their status bars: most-recently-shown order, removal,
// per-view session settings, the active flag, the status-bar option and
// every status item.

#include "apptestsupport.h"
#include "colouricontheme.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksession.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"
#include "orvikvsstatusbar.h"

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vscripteddialogresponder.h>
#include <vsqueezedtextlabel.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

class ZazodViewSpaceTest : public QObject
{
    Q_OBJECT

private:
    ZazodMainWindow *m_window = nullptr;
    QTemporaryDir m_iconDir;

    ZazodViewManager *manager() const { return m_window->viewManager(); }
    ZazodViewSpace *space() const { return manager()->activeViewSpace(); }
    ZazodVSStatusBar *bar() const { return space()->statusBar(); }
    FakeDocument *newDocument() const { return AppTestSupport::newDocument(); }
    FakeView *viewOf(Penna::Document *doc) const { return static_cast<FakeView *>(manager()->activateView(doc)); }
    QColor modifiedColour() const
    {
        const QPixmap pixmap = bar()->modifiedLabel()->pixmap(Qt::ReturnByValue);
        return pixmap.isNull() ? QColor() : QColor(pixmap.toImage().pixel(15, 15));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(VexaTest::installColourIconTheme(m_iconDir.path(), {{QStringLiteral("document-save"), Qt::red},
                                                                    {QStringLiteral("dialog-warning"), Qt::blue},
                                                                    {QStringLiteral("emblem-important"), Qt::green}}));
    }

    void init()
    {
        m_window = ZazodApp::self()->newMainWindow();
        QVERIFY(m_window);
    }

    void cleanup() { AppTestSupport::finishWindowCase(m_window); }

    void showViewPicksTheMostRecent()
    {
        FakeDocument *doc = newDocument();
        FakeDocument *other = newDocument();
        Penna::View *first = viewOf(doc);
        QVERIFY(manager()->createView(doc));
        Penna::View *second = manager()->activeView();
        QVERIFY(first != second);
        Penna::View *third = viewOf(other);
        QCOMPARE(space()->currentView(), third);
        QVERIFY(space()->showView(doc));
        QCOMPARE(space()->currentView(), second);
        QCOMPARE(space()->views().last(), second);
        QVERIFY(!space()->showView(nullptr));
    }

    void onlyTheShownViewTakesUpdates()
    {
        // Hidden views keep their updates off, so that turning a window's
        // updates off and on does not walk them; the shown one paints.
        Penna::View *a = viewOf(newDocument());
        Penna::View *b = viewOf(newDocument());
        QVERIFY(!a->updatesEnabled());
        QVERIFY(b->updatesEnabled());
        QVERIFY(space()->showView(a->document()));
        QVERIFY(a->updatesEnabled());
        QVERIFY(!b->updatesEnabled());
        Penna::View *background = viewOf(newDocument());
        space()->removeView(background);
        space()->addView(background, false);
        QCOMPARE(space()->currentView(), a);
        QVERIFY(!background->updatesEnabled());
        space()->removeView(b);
        QVERIFY(b->updatesEnabled());
        QCOMPARE(space()->currentView(), a);
        space()->addView(b, false);
    }

    void removeViewShowsTheMostRecentRemaining()
    {
        Penna::View *a = viewOf(newDocument());
        Penna::View *b = viewOf(newDocument());
        Penna::View *c = viewOf(newDocument());
        QCOMPARE(space()->currentView(), c);
        space()->removeView(a);
        QCOMPARE(space()->currentView(), c);
        space()->removeView(c);
        QCOMPARE(space()->currentView(), b);
        QCOMPARE(space()->views(), QList<Penna::View *>() << b);
        // The manager still owns them; give them back to be deleted with it.
        space()->addView(a, false);
        space()->addView(c, false);
        QCOMPARE(space()->currentView(), b);
    }

    void addViewReadsItsSessionGroup()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stored.txt"));
        QFile(path).open(QIODevice::WriteOnly);
        const VUrl url = VUrl::fromPath(path);
        const QString group = QStringLiteral("MainWindow0-ViewSpace 0 %1").arg(url.prettyUrl());
        VConfig *config = ZazodSessionManager::self()->activeSession()->configRead();
        VConfigGroup(config, group).writeEntry("CursorLine", 3);

        space()->setGroup(QStringLiteral("MainWindow0-ViewSpace 0"));
        auto *stored = static_cast<FakeView *>(manager()->openUrlWithView(url, QString()));
        QCOMPARE(stored->sessionGroupsRead, QStringList() << group);
        // A document without a stored group, and a space without a group, read nothing.
        auto *plain = static_cast<FakeView *>(viewOf(newDocument()));
        QCOMPARE(plain->sessionGroupsRead, QStringList());
        space()->setGroup(QString());
        QVERIFY(manager()->createView(stored->document()));
        QCOMPARE(static_cast<FakeView *>(manager()->activeView())->sessionGroupsRead, QStringList());
        config->deleteGroup(group);
    }

    void activeFlagEnablesTheStatusBar()
    {
        ZazodViewSpace *vs = space();
        QVERIFY(vs->isActiveSpace());
        QVERIFY(vs->statusBar()->isEnabled());
        vs->setActive(false);
        QVERIFY(!vs->statusBar()->isEnabled());
        vs->setActive(true);
        QVERIFY(vs->statusBar()->isEnabled());
    }

    void statusBarOptionShowsAndHidesEveryBar()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QAction *option = m_window->actionCollection()->action(QStringLiteral("options_show_statusbar"));
        QVERIFY(option);
        QVERIFY(option->isChecked());
        QVERIFY(bar()->isVisible());
        option->trigger();
        QVERIFY(!m_window->showStatusBar());
        QVERIFY(!bar()->isVisible());
        option->trigger();
        QVERIFY(bar()->isVisible());
    }

    void lineColumnAndCharacters()
    {
        FakeDocument *doc = newDocument();
        QStringList lines;
        for (int i = 0; i < 2000; ++i) {
            lines << QStringLiteral("ab");
        }
        doc->setText(lines);
        FakeView *view = viewOf(doc);
        view->setCursorPosition(Penna::Cursor(1234, 2));
        QCOMPARE(bar()->lineColumnLabel()->text(), QStringLiteral(" Line: 1,235 of 2000 Col: 3 "));

        // Hidden, the count is not computed; shown, it is filled at once.
        QVERIFY(bar()->charactersCountLabel()->isHidden());
        QCOMPARE(bar()->charactersCountLabel()->text(), QString());
        m_window->actionCollection()->action(QStringLiteral("show_char_count"))->setChecked(true);
        QCOMPARE(bar()->charactersCountLabel()->text(), QStringLiteral(" Characters: 4,000 "));
        m_window->actionCollection()->action(QStringLiteral("show_char_count"))->setChecked(false);
    }

    void minimumWidthsFitTheWidestTexts()
    {
        const QFontMetrics metrics = bar()->lineColumnLabel()->fontMetrics();
        QCOMPARE(bar()->lineColumnLabel()->minimumWidth(),
                 metrics.horizontalAdvance(QStringLiteral(" Line: 4,444 Col: 44 ")));
        QCOMPARE(bar()->charactersCountLabel()->minimumWidth(),
                 metrics.horizontalAdvance(QStringLiteral(" Characters: 4,444 ")));
    }

    void modesEncodingAndName()
    {
        FakeDocument *doc = newDocument();
        FakeView *view = viewOf(doc);
        view->setViewMode(QStringLiteral("OVR"));
        QCOMPARE(bar()->insertModeLabel()->text(), QStringLiteral(" OVR "));
        QCOMPARE(bar()->selectModeLabel()->text(), QStringLiteral(" LINE "));
        view->setBlockSelection(true);
        QCOMPARE(bar()->selectModeLabel()->text(), QStringLiteral(" BLOCK "));
        doc->setEncoding(QStringLiteral("ISO-8859-15"));
        QCOMPARE(bar()->encodingLabel()->text(), QStringLiteral(" ISO-8859-15 "));

        const QString longName = QString(60, QLatin1Char('a')) + QString(40, QLatin1Char('z'));
        doc->setDocumentName(longName);
        const QString shown = bar()->documentNameLabel()->fullText();
        QCOMPARE(shown.size(), 64);
        QVERIFY2(shown.endsWith(QString(40, QLatin1Char('z'))), qPrintable(shown));
    }

    void informationMessageReplacesTheNameForAWhile()
    {
        FakeDocument *doc = newDocument();
        doc->setDocumentName(QStringLiteral("name.txt"));
        FakeView *view = viewOf(doc);
        FakeView *hidden = static_cast<FakeView *>(viewOf(newDocument()));
        space()->showView(doc);
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("name.txt"));

        hidden->sendInformation(QStringLiteral("from elsewhere"));
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("name.txt"));

        view->sendInformation(QStringLiteral("Bookmark set"));
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("Bookmark set"));
        QTest::qWait(3500);
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("Bookmark set"));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->documentNameLabel()->fullText(), QStringLiteral("name.txt"), 2000);
    }

    void modifiedIcons_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<QColor>("corner");

        QTest::newRow("unchanged") << false << false << QColor();
        QTest::newRow("modified") << true << false << QColor(Qt::red);
        QTest::newRow("changed on disk") << false << true << QColor(Qt::blue);
        QTest::newRow("both: save icon with the emblem") << true << true << QColor(Qt::green);
    }

    void modifiedIcons()
    {
        QFETCH(bool, modified);
        QFETCH(bool, onDisk);
        QFETCH(QColor, corner);

        FakeDocument *doc = newDocument();
        viewOf(doc);
        ZazodDocManager::self()->documentInfo(doc)->modifiedOnDisk = onDisk;
        doc->setModified(modified);
        doc->setModifiedOnDisk(onDisk ? Penna::ModificationInterface::OnDiskModified
                                      : Penna::ModificationInterface::OnDiskUnmodified);
        QCOMPARE(modifiedColour(), corner);
        if (modified && onDisk) {
            const QImage image = bar()->modifiedLabel()->pixmap(Qt::ReturnByValue).toImage();
            QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::red));
        }
    }

    void clicksFocusTheViewAndRightClickOpensTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("right");

        QTest::newRow("left on line/column") << "lineColumn" << false;
        QTest::newRow("right on document name") << "documentName" << true;
        QTest::newRow("right on encoding") << "encoding" << true;
        QTest::newRow("right on the bar") << "" << true;
    }

    void clicksFocusTheViewAndRightClickOpensTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(bool, right);

        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        Penna::View *view = viewOf(newDocument());
        m_window->centralWidget()->setFocus();
        QWidget *target = item.isEmpty() ? static_cast<QWidget *>(bar()) : bar()->findChild<QWidget *>(item);
        QVERIFY(target);

        VScriptedDialogResponder responder;
        if (right) {
            responder.expect(VDialogResponder::PopupMenu, 0);
        }
        QTest::mouseClick(target, right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(responder.pendingAnswers(), 0);
        if (right) {
            QCOMPARE(responder.requests().size(), 1);
            const QMenu *menu = qobject_cast<QMenu *>(responder.requests().first().dialog);
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), QStringLiteral("viewspace_popup"));
        }
    }
};

APP_TEST_MAIN(ZazodViewSpaceTest)
#include "orvikviewspacetest.moc"
