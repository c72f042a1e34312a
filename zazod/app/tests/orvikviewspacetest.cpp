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
#include <vglobal.h>
#include <vmainwindow.h>
#include <vscripteddialogresponder.h>
#include <vsqueezedtextlabel.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each case gets a new main window and looks at its active view space and that space's status bar.
// The fake views and documents let a case set a mode, an encoding or a message directly and
// compare the label that follows from it.
class ZazodViewSpaceTest : public QObject
{
    Q_OBJECT

private:
    ZazodMainWindow *m_window = nullptr;
    // A member rather than a local, so that the icon files stay on disk for as long as the cases
    // may load them.
    QTemporaryDir m_iconDir;

    ZazodViewManager *manager() const { return m_window->viewManager(); }
    // Asked anew on each call: after a split or a switch, space() and bar() mean the space that is
    // active then. A case that needs the earlier one has to keep its pointer.
    ZazodViewSpace *space() const { return manager()->activeViewSpace(); }
    ZazodVSStatusBar *bar() const { return space()->statusBar(); }
    FakeDocument *newDocument() const { return AppTestSupport::newDocument(); }
    // More than a lookup: it activates the document's view, creating it if needed, so the active
    // view and the shown view change. The cast relies on the views being the fake editor's.
    FakeView *viewOf(Penna::Document *doc) const { return static_cast<FakeView *>(manager()->activateView(doc)); }
    // Samples the pixel at (15, 15), the lower right corner of a 16 x 16 icon, where an emblem
    // would cover the base icon. No pixmap gives an invalid colour, which equals the QColor() of
    // the unchanged row.
    QColor modifiedColour() const
    {
        const QPixmap pixmap = bar()->modifiedLabel()->pixmap(Qt::ReturnByValue);
        return pixmap.isNull() ? QColor() : QColor(pixmap.toImage().pixel(15, 15));
    }

private Q_SLOTS:
    // Runs once, before the first window is made. With icons of one plain colour each, a single
    // pixel tells which icon a label shows.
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

    // A document may have several views in one space. showView() then takes the one shown last:
    // first and second belong to the same document, and second comes back although first is older
    // in the space.
    void showViewPicksTheMostRecent()
    {
        FakeDocument *doc = newDocument();
        FakeDocument *other = newDocument();
        Penna::View *first = viewOf(doc);
        QVERIFY(manager()->createView(doc));
        Penna::View *second = manager()->activeView();
        QVERIFY(first != second);
        // Another document's view comes to the front, so that showView() below has something to
        // change.
        Penna::View *third = viewOf(other);
        QCOMPARE(space()->currentView(), third);
        QVERIFY(space()->showView(doc));
        QCOMPARE(space()->currentView(), second);
        // The list is ordered by use, with the most recently shown view at its end.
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
        // viewOf() brings the view to the front; taking it out and adding it with false puts it
        // back without showing it, and a is shown again in the meantime.
        Penna::View *background = viewOf(newDocument());
        space()->removeView(background);
        space()->addView(background, false);
        QCOMPARE(space()->currentView(), a);
        QVERIFY(!background->updatesEnabled());
        // A view that leaves the space gets its updates back, even though it was hidden; otherwise
        // it would stay blank wherever it is shown next.
        space()->removeView(b);
        QVERIFY(b->updatesEnabled());
        QCOMPARE(space()->currentView(), a);
        // Handed back to the space, as the manager still counts it among its views.
        space()->addView(b, false);
    }

    // The order of use is a, b, c. Taking out a, which is not shown, leaves c in place; taking out
    // c brings up b, the latest of those left.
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
        // Adding with false leaves the shown view alone, even after two additions.
        QCOMPARE(space()->currentView(), b);
    }

    // A space with a group name looks for stored settings of each view it takes in, under its own
    // group name followed by a blank and the document's URL.
    void addViewReadsItsSessionGroup()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stored.txt"));
        QFile(path).open(QIODevice::WriteOnly);
        const VUrl url = VUrl::fromPath(path);
        const QString group = QStringLiteral("MainWindow0-ViewSpace 0 %1").arg(url.prettyUrl());
        VConfig *config = ZazodSessionManager::self()->activeSession()->configRead();
        // The group has to hold an entry to exist in the configuration; the view reads nothing
        // from a group that is not there.
        VConfigGroup(config, group).writeEntry("CursorLine", 3);

        // Set before the file is opened, because the settings are read while the view is being
        // added.
        space()->setGroup(QStringLiteral("MainWindow0-ViewSpace 0"));
        auto *stored = static_cast<FakeView *>(manager()->openUrlWithView(url, QString()));
        QCOMPARE(stored->sessionGroupsRead, QStringList() << group);
        // A document without a stored group, and a space without a group, read nothing.
        auto *plain = static_cast<FakeView *>(viewOf(newDocument()));
        QCOMPARE(plain->sessionGroupsRead, QStringList());
        // The stored group still exists for this document, so the empty list for its second view
        // comes from the space having no group name.
        space()->setGroup(QString());
        QVERIFY(manager()->createView(stored->document()));
        QCOMPARE(static_cast<FakeView *>(manager()->activeView())->sessionGroupsRead, QStringList());
        // The configuration belongs to the active session, which later cases use as well.
        config->deleteGroup(group);
    }

    // The flag is switched directly on the space, without another space taking over, to show that
    // the bar follows it in both directions.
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
        // isVisible() needs visible parents, so without a shown window the bar would count as
        // hidden whatever the option says.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QAction *option = m_window->actionCollection()->action(QStringLiteral("options_show_statusbar"));
        QVERIFY(option);
        QVERIFY(option->isChecked());
        QVERIFY(bar()->isVisible());
        option->trigger();
        QVERIFY(!m_window->showStatusBar());
        QVERIFY(!bar()->isVisible());
        // The second trigger proves the way back and also leaves the option as it was found.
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
        QCOMPARE(bar()->lineColumnLabel()->text(), QStringLiteral(" Line: 1,235 of 2,000 Col: 3 "));

        // Hidden, the count is not computed; shown, it is filled at once.
        QVERIFY(bar()->charactersCountLabel()->isHidden());
        QCOMPARE(bar()->charactersCountLabel()->text(), QString());
        m_window->actionCollection()->action(QStringLiteral("show_char_count"))->setChecked(true);
        QCOMPARE(bar()->charactersCountLabel()->text(), QStringLiteral(" Characters: 4,000 "));
        m_window->actionCollection()->action(QStringLiteral("show_char_count"))->setChecked(false);
    }

    // The labels reserve room for a sample text with four-digit figures, so they keep their width
    // while the cursor moves through a document of ordinary size.
    void minimumWidthsFitTheWidestTexts()
    {
        const QFontMetrics metrics = bar()->lineColumnLabel()->fontMetrics();
        QCOMPARE(bar()->lineColumnLabel()->minimumWidth(),
                 metrics.horizontalAdvance(QStringLiteral(" Line: 4,444 of 4,444 Col: 44 ")));
        QCOMPARE(bar()->charactersCountLabel()->minimumWidth(),
                 metrics.horizontalAdvance(QStringLiteral(" Characters: 4,444 ")));
    }

    void positionIsWholeAtTheSmallestWindow_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("panes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("163 lines") << 163 << 59 << 0 << 1 << " Line: 60 of 163 Col: 1 ";
        QTest::newRow("163 lines, two panes") << 163 << 59 << 0 << 2 << " Line: 60 of 163 Col: 1 ";
        QTest::newRow("4,444 lines, the widest made room for")
            << 4444 << 4443 << 43 << 1 << " Line: 4,444 of 4,444 Col: 44 ";
        QTest::newRow("96,601 lines, at the end") << 96601 << 96600 << 0 << 1 << " Line: 96,601 of 96,601 Col: 1 ";
        QTest::newRow("a long line") << 2 << 1 << 123455 << 2 << " Line: 2 of 2 Col: 123,456 ";
    }

    void positionIsWholeAtTheSmallestWindow()
    {
        QFETCH(int, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, panes);
        QFETCH(QString, expected);

        // The size the window takes on a 640 x 400 screen, and then the
        // smallest it can be made.
        VMainWindow::setDesktopSizeOverride(QSize(640, 400));
        delete m_window;
        VGlobal::config()->deleteGroup(QStringLiteral("MainWindow"));
        m_window = ZazodApp::self()->newMainWindow();
        VMainWindow::setDesktopSizeOverride(QSize());
        QCOMPARE(m_window->size(), QSize(640, 400));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        FakeDocument *doc = newDocument();
        QStringList text;
        for (int i = 0; i < lines; ++i) {
            // Empty lines are enough, since only the number of lines shows in the label.
            text << QString();
        }
        doc->setText(text);
        QCOMPARE(doc->lines(), lines);
        viewOf(doc);
        // Starts at 1 because the window has one pane already; a row with one pane does not split.
        for (int i = 1; i < panes; ++i) {
            manager()->splitViewSpace();
        }
        viewOf(doc)->setCursorPosition(Penna::Cursor(line, column));
        QCOMPARE(bar()->lineColumnLabel()->text(), expected);

        // A size of 1 x 1 cannot be reached; the window stops at its minimum, which is the size
        // wanted here.
        for (const QSize size : {QSize(640, 400), QSize(1, 1)}) {
            m_window->resize(size);
            // Resizing may take effect later, so the test waits until the width is down to the
            // request or to the minimum, whichever is larger, and then lets pending layout work
            // finish before it measures.
            QTRY_VERIFY(m_window->size().width() <= qMax(size.width(), m_window->minimumSizeHint().width()));
            QCoreApplication::processEvents();
            const QList<ZazodVSStatusBar *> bars = m_window->findChildren<ZazodVSStatusBar *>();
            QCOMPARE(bars.size(), panes);
            for (ZazodVSStatusBar *each : bars) {
                QLabel *label = each->lineColumnLabel();
                // Measured from the text each label holds at the moment, because with two panes
                // the inactive one may show another cursor position.
                const int needed = label->fontMetrics().horizontalAdvance(label->text());
                const QString where = QStringLiteral("\"%1\" needs %2 pixels, has %3 at %4 in a bar of %5 in a "
                                                     "window of %6x%7")
                                          .arg(label->text())
                                          .arg(needed)
                                          .arg(label->width())
                                          .arg(label->x())
                                          .arg(each->width())
                                          .arg(m_window->width())
                                          .arg(m_window->height());
                QVERIFY2(label->width() >= needed, qPrintable(where));
                // No item reaches past the bar's end (the name is shortened by design).
                for (QWidget *item : each->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (item->isVisible() && item != each->documentNameLabel()) {
                        // right() is the last pixel inside, x + width - 1, so an item that ends
                        // flush in a bar of 640 pixels gives 639 and passes, while 640 is one
                        // pixel too far.
                        QVERIFY2(item->geometry().right() < each->width(),
                                 qPrintable(item->objectName() + QLatin1String(": ") + where));
                    }
                }
            }
        }
    }

    void inactivePaneFollowsItsDocument()
    {
        // Loaded or edited through another pane, the document changes its
        // figures without moving this pane's cursor.
        FakeDocument *doc = newDocument();
        viewOf(doc);
        ZazodViewSpace *first = space();
        manager()->splitViewSpace();
        // The split made a new space the active one; first is kept by pointer because bar() now
        // means the other pane.
        QVERIFY(space() != first);
        QVERIFY(!first->isActiveSpace());
        QCOMPARE(first->statusBar()->lineColumnLabel()->text(), QStringLiteral(" Line: 1 of 1 Col: 1 "));
        doc->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
        QCOMPARE(first->statusBar()->lineColumnLabel()->text(), QStringLiteral(" Line: 1 of 7 Col: 1 "));

        // Another document's change leaves the pane as it is.
        FakeDocument *other = newDocument();
        other->setText(QStringLiteral("a\nb"));
        QCOMPARE(first->statusBar()->lineColumnLabel()->text(), QStringLiteral(" Line: 1 of 7 Col: 1 "));
    }

    // Changes each property on the fake view or document and reads the label straight after, so
    // the bar has to follow the signals without waiting for the event loop.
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

        // 100 characters are cut to 64. The forty z at the end must all survive, which leaves 24
        // places for the front part, so the shortening takes from the beginning or the middle but
        // never from the end.
        const QString longName = QString(60, QLatin1Char('a')) + QString(40, QLatin1Char('z'));
        doc->setDocumentName(longName);
        const QString shown = bar()->documentNameLabel()->fullText();
        QCOMPARE(shown.size(), 64);
        QVERIFY2(shown.endsWith(QString(40, QLatin1Char('z'))), qPrintable(shown));
    }

    // A message takes the place of the document name and gives way to it again by itself. A
    // message from a view that is not shown has no effect.
    void informationMessageReplacesTheNameForAWhile()
    {
        FakeDocument *doc = newDocument();
        doc->setDocumentName(QStringLiteral("name.txt"));
        FakeView *view = viewOf(doc);
        FakeView *hidden = static_cast<FakeView *>(viewOf(newDocument()));
        // Making the second view brought it to the front, so the first one has to be shown again
        // before the messages are sent.
        space()->showView(doc);
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("name.txt"));

        hidden->sendInformation(QStringLiteral("from elsewhere"));
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("name.txt"));

        view->sendInformation(QStringLiteral("Bookmark set"));
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("Bookmark set"));
        // Sets the bounds for the display time: the message must still be there after 3.5 seconds
        // and be gone within 2 more.
        QTest::qWait(3500);
        QCOMPARE(bar()->documentNameLabel()->fullText(), QStringLiteral("Bookmark set"));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->documentNameLabel()->fullText(), QStringLiteral("name.txt"), 2000);
    }

    // The colours are those given to the icons in initTestCase(): red for saving, blue for the
    // warning, green for the emblem.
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
        // The document information and the document's own notification are both set, so the two
        // sources agree whichever one the bar consults.
        ZazodDocManager::self()->documentInfo(doc)->modifiedOnDisk = onDisk;
        doc->setModified(modified);
        doc->setModifiedOnDisk(onDisk ? Penna::ModificationInterface::OnDiskModified
                                      : Penna::ModificationInterface::OnDiskUnmodified);
        QCOMPARE(modifiedColour(), corner);
        // The corner is green in this state. Red at the opposite corner shows that the emblem was
        // painted over the save icon and did not replace it.
        if (modified && onDisk) {
            const QImage image = bar()->modifiedLabel()->pixmap(Qt::ReturnByValue).toImage();
            QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::red));
        }
    }

    // The item is the object name of a child of the bar; an empty one means a click on the bar
    // itself.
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
        // Takes the focus away from the view first, since it would otherwise pass the focus check
        // without any click having worked.
        m_window->centralWidget()->setFocus();
        QWidget *target = item.isEmpty() ? static_cast<QWidget *>(bar()) : bar()->findChild<QWidget *>(item);
        QVERIFY(target);

        VScriptedDialogResponder responder;
        if (right) {
            // The menu would wait for a user, so its answer is scripted before the click. A left
            // click expects no menu and gets no answer prepared.
            responder.expect(VDialogResponder::PopupMenu, 0);
        }
        QTest::mouseClick(target, right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // Focus may arrive through the event loop, hence the retry.
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(responder.pendingAnswers(), 0);
        if (right) {
            QCOMPARE(responder.requests().size(), 1);
            // The request keeps a pointer to the menu that was opened, so its name can be checked
            // after the click has returned.
            const QMenu *menu = qobject_cast<QMenu *>(responder.requests().first().dialog);
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), QStringLiteral("viewspace_popup"));
        }
    }
};

// As with any Q_OBJECT class declared in a source file, the moc output is included below the class
// it belongs to.
APP_TEST_MAIN(ZazodViewSpaceTest)
#include "orvikviewspacetest.moc"
