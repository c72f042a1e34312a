// Split panes of a main window: splitting, closing and cycling view spaces,
// moving splitters with the keys, and the split layout written into and
// rebuilt from a session group.

#include "apptestsupport.h"
#include "fakeeditor.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"
#include "orvikviewspace.h"
#include "orvikvsstatusbar.h"

#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace
{
// Prefix of the group names below, and the name of the group passed to saveViewConfiguration and
// restoreViewConfiguration. The manager builds its own group names, so a change here must leave
// the helpers matching what it writes.
const QString Group = QStringLiteral("MainWindow0");

// Splitter 0 is the root and nested splitters count on from 1, so splitterGroup(1) gives
// "MainWindow0-Splitter 1".
QString splitterGroup(int n)
{
    return Group + QStringLiteral("-Splitter %1").arg(n);
}

// The number is the space's index in viewSpaces() at the time of saving, not its position on
// screen: in the nested example the right-hand pane is saved as number 0.
QString spaceGroup(int n)
{
    return Group + QStringLiteral("-ViewSpace %1").arg(n);
}

// The number of splitters inside the root, at any depth.
int nestedSplitters(QSplitter *root)
{
    // findChildren searches recursively and leaves out the root itself, so a flat layout gives 0
    // and the example layout gives 1.
    return root->findChildren<QSplitter *>().count();
}
}

// Drives a real main window with fake editor documents. QtTest runs init and cleanup around each
// test, and around each row of a test with a _data slot, so a case starts with one window, one
// space and one view. Two orders must be kept apart when reading the checks: space(i) is an index
// into the manager's list, which grows in creation order, while widget(i) is a position inside a
// splitter. After a restore the list follows the walk through the saved splitters instead.
class ZazodSplitTest : public QObject
{
    Q_OBJECT

private:
    ZazodMainWindow *m_window = nullptr;
    // Lives as long as the test object, not one case, so the documents and configurations of all
    // cases share this directory. Each test therefore uses file names of its own.
    QTemporaryDir m_dir;

    // The manager is itself the root splitter, which is why the tests call sizes(), widget() and
    // orientation() on it directly.
    ZazodViewManager *manager() const { return m_window->viewManager(); }
    // The index must be in range, since QList::at asserts on a bad one. Removing a space shifts
    // the ones after it, so tests keep the pointer when they need the same space across a removal.
    ZazodViewSpace *space(int i) const { return manager()->viewSpaces().at(i); }

    // A document opened from a file of that name.
    Penna::Document *openFile(const QString &name)
    {
        // Returns null when the file cannot be written. On success the new view lands in the
        // active space, so callers choose the pane by activating it first.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return nullptr;
        }
        file.write("text\n");
        // Closed before opening, so that the text is on disk when the document reads it.
        file.close();
        return manager()->openUrl(VUrl::fromPath(path), QString());
    }

    QString prettyUrl(Penna::Document *doc) const { return doc->url().prettyUrl(); }

    // True when all four actions exist and share the given state. A missing action gives false for
    // either argument, so the calls with true and with false are not opposites: both fail if an
    // action is renamed.
    bool spaceActionsEnabled(bool enabled) const
    {
        VActionCollection *actions = m_window->actionCollection();
        for (const char *name :
             {"view_close_current_space", "view_close_others", "go_next_split_view", "go_prev_split_view"}) {
            QAction *action = actions->action(QLatin1String(name));
            if (!action || action->isEnabled() != enabled) {
                return false;
            }
        }
        return true;
    }

    // root [nested(1, 2) vertical, 0], space 2 active: the saved example.
    void buildExampleLayout()
    {
        // The first split puts space 1 to the left of space 0 and makes it active. The second
        // splits that active space 1, so a nested container takes its place and holds 1 above the
        // new space 2. The order of the two calls decides the shape.
        manager()->slotSplitViewSpaceVert();
        manager()->slotSplitViewSpaceHoriz();
    }

    VConfig *newConfig(const QString &name) { return new VConfig(m_dir.filePath(name), VConfig::SimpleConfig); }

private Q_SLOTS:
    void init()
    {
        m_window = ZazodApp::self()->newMainWindow();
        QVERIFY(m_window);
        // A fixed size, large enough for several panes. The size checks need real geometry, so the
        // case goes on only once the window is exposed.
        m_window->resize(1800, 1000);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // A window restored from a configuration without a layout starts with an empty pane.
        manager()->activateView(ZazodDocManager::self()->document(0));
        // Tests read activeView() without a check of their own, so a missing view has to stop the
        // case here.
        QVERIFY(manager()->activeView());
    }

    void cleanup()
    {
        // The flag belongs to the shared fake editor, not to the window. QtTest calls cleanup
        // after a failed test too, so a row that turned highlighting on cannot change the step
        // width of later cases.
        FakeEditor::install()->highlightingDocuments = false;
        AppTestSupport::finishWindowCase(m_window);
    }

    void splitSingleSpaceSideBySide()
    {
        ZazodViewSpace *old = space(0);
        Penna::View *oldView = manager()->activeView();
        QVERIFY(spaceActionsEnabled(false));
        // Taken before the split: with a single pane this is the whole width that the two halves
        // and the handle have to share.
        const int width = manager()->sizes().value(0);

        manager()->slotSplitViewSpaceVert();

        // The slot is named after the dividing line, Qt's orientation after the direction in which
        // the panes are laid out: a vertical split gives Qt::Horizontal.
        QCOMPARE(manager()->orientation(), Qt::Horizontal);
        QCOMPARE(manager()->count(), 2);
        ZazodViewSpace *created = space(1);
        // In the root the new space goes in front of the old one, although it comes second in the
        // list. Splitting one of several panes does the reverse, as splitAgainNests checks.
        QCOMPARE(manager()->widget(0), created);
        QCOMPARE(manager()->widget(1), old);
        QVERIFY(created->isActiveSpace());
        QVERIFY(!old->isActiveSpace());
        QVERIFY(manager()->activeView() != oldView);
        QCOMPARE(manager()->activeView(), created->currentView());
        // The new pane gets a view of its own on the same document, hence two views for one
        // document.
        QCOMPARE(created->currentView()->document(), oldView->document());
        QCOMPARE(manager()->viewCount(), 2);

        // Integer division may drop a pixel. A width of 1800 with a handle of 5 would give 897,
        // leaving 898 for the other pane, so the second size may differ by one.
        const int half = (width - manager()->handleWidth()) / 2;
        QCOMPARE(manager()->sizes().value(0), half);
        QVERIFY2(qAbs(manager()->sizes().value(1) - half) <= 1,
                 qPrintable(QStringLiteral("%1 beside %2").arg(manager()->sizes().value(1)).arg(half)));
        QVERIFY(spaceActionsEnabled(true));
    }

    void splitHorizontalPutsTheNewSpaceOnTop()
    {
        ZazodViewSpace *old = space(0);
        manager()->slotSplitViewSpaceHoriz();
        // With one space the root itself changes its orientation, and no nested container is
        // needed.
        QCOMPARE(manager()->orientation(), Qt::Vertical);
        QCOMPARE(manager()->widget(0), space(1));
        QCOMPARE(manager()->widget(1), old);
    }

    void splitAgainNests_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("side by side") << int(Qt::Horizontal);
        QTest::newRow("one above the other") << int(Qt::Vertical);
    }

    void splitAgainNests()
    {
        QFETCH(int, orientation);
        // Wide enough that a quarter of it holds a pane's whole status bar.
        m_window->resize(2200, 1000);
        // Lets the resize reach the splitters before their sizes are recorded below. Otherwise a
        // later layout pass could change them and look like an effect of the split.
        QCoreApplication::processEvents();
        manager()->slotSplitViewSpaceVert();
        ZazodViewSpace *left = space(1);
        ZazodViewSpace *right = space(0);
        const QList<int> before = manager()->sizes();

        // Splits the pane that is not active, which shows that the given space is divided and not
        // the current one.
        manager()->splitViewSpace(right, Qt::Orientation(orientation));

        QCOMPARE(manager()->count(), 2);
        // The root still has two children: the container took the index of the space it wraps, so
        // the left pane keeps its place.
        QCOMPARE(manager()->widget(0), left);
        auto *nested = qobject_cast<QSplitter *>(manager()->widget(1));
        QVERIFY(nested);
        QCOMPARE(int(nested->orientation()), orientation);
        // Inside a nested container the old space stays first and the new one follows, for both
        // orientations.
        QCOMPARE(nested->widget(0), right);
        QCOMPARE(nested->widget(1), space(2));
        QVERIFY(space(2)->isActiveSpace());
        // Swapping a pane for a container must not redistribute the root. Only the room of the
        // split pane is divided.
        QCOMPARE(manager()->sizes(), before);

        const QList<int> parts = nested->sizes();
        // sizes() counts along the splitter's own direction, so the total is the width for panes
        // side by side and the height for stacked ones.
        const int total = nested->orientation() == Qt::Horizontal ? nested->width() : nested->height();
        const int half = (total - nested->handleWidth()) / 2;
        QCOMPARE(parts.value(0), half);
        QVERIFY2(qAbs(parts.value(1) - half) <= 1,
                 qPrintable(QStringLiteral("%1 beside %2").arg(parts.value(1)).arg(half)));
    }

    void removeDissolvesTheNestedContainer()
    {
        manager()->slotSplitViewSpaceVert();
        // Gives root [1, nested(0, 2)] with the new space 2 active. Removing 2 leaves the
        // container with a single child.
        manager()->splitViewSpace(space(0), Qt::Vertical);
        auto *nested = qobject_cast<QSplitter *>(manager()->widget(1));
        QVERIFY(nested);
        const QList<int> rootSizes = manager()->sizes();
        ZazodViewSpace *remaining = space(0);
        QCOMPARE(nestedSplitters(manager()), 1);
        // The removed space is the active one, so another view has to become active, and
        // viewChanged must say so.
        QSignalSpy changed(manager(), &ZazodViewManager::viewChanged);

        manager()->removeViewSpace(space(2));

        QCOMPARE(manager()->viewSpaceCount(), 2);
        QCOMPARE(nestedSplitters(manager()), 0);
        // The remaining space moves up into the container's place at index 1, and the root keeps
        // its sizes. A container with one child must not survive, or repeated splitting and
        // closing would pile up useless levels.
        QCOMPARE(manager()->widget(1), remaining);
        QCOMPARE(manager()->sizes(), rootSizes);
        QCOMPARE(manager()->viewCount(), 2);
        QVERIFY(!changed.isEmpty());
        QVERIFY(manager()->activeView());
        QCOMPARE(manager()->activeView(), manager()->activeViewSpace()->currentView());
    }

    void removeLiftsANestedContainerIntoTheRoot()
    {
        // root [nested(a, b) vertical, c]; closing c leaves the nested container alone.
        manager()->slotSplitViewSpaceVert();
        ZazodViewSpace *a = space(1);
        ZazodViewSpace *c = space(0);
        manager()->splitViewSpace(a, Qt::Vertical);
        ZazodViewSpace *b = space(2);
        auto *nested = qobject_cast<QSplitter *>(manager()->widget(0));
        QVERIFY(nested);
        // Read before the removal, since the nested splitter is gone afterwards and its pointer
        // must not be used.
        const QList<int> nestedSizes = nested->sizes();

        // Leaves the root with one child, itself a splitter. The root cannot be replaced, so it
        // takes over that child's orientation, panes and sizes, and its own direction changes from
        // side by side to stacked.
        manager()->removeViewSpace(c);

        QCOMPARE(manager()->orientation(), Qt::Vertical);
        QCOMPARE(manager()->count(), 2);
        QCOMPARE(manager()->widget(0), a);
        QCOMPARE(manager()->widget(1), b);
        QCOMPARE(nestedSplitters(manager()), 0);
        QCOMPARE(manager()->sizes(), nestedSizes);
    }

    void theLastSpaceStaysAndTheActionsFollow()
    {
        manager()->slotSplitViewSpaceVert();
        QVERIFY(spaceActionsEnabled(true));
        manager()->slotCloseCurrentViewSpace();
        QCOMPARE(manager()->viewSpaceCount(), 1);
        QCOMPARE(manager()->viewCount(), 1);
        QVERIFY(spaceActionsEnabled(false));

        // With one space left, closing it does nothing, and neither does removing a null space.
        // The window always keeps a pane.
        manager()->slotCloseCurrentViewSpace();
        manager()->removeViewSpace(nullptr);
        QCOMPARE(manager()->viewSpaceCount(), 1);
        QCOMPARE(manager()->viewCount(), 1);
    }

    void closeOthersKeepsTheActiveSpace()
    {
        buildExampleLayout();
        // Space 2 is active after building, so the next one wraps round to 0. That space sits
        // directly in the root while the two to be closed share the nested container, which has to
        // disappear with them.
        manager()->activateNextView();
        ZazodViewSpace *kept = manager()->activeViewSpace();
        QCOMPARE(kept, space(0));

        manager()->slotCloseOtherViews();

        QCOMPARE(manager()->viewSpaceCount(), 1);
        QCOMPARE(space(0), kept);
        QCOMPARE(manager()->count(), 1);
        QCOMPARE(manager()->widget(0), kept);
        QCOMPARE(manager()->viewCount(), 1);
        QVERIFY(spaceActionsEnabled(false));
    }

    void removingTheSpacesViewsOneByOne()
    {
        Penna::Document *first = manager()->activeView()->document();
        manager()->slotSplitViewSpaceVert();
        Penna::Document *second = AppTestSupport::newDocument();
        // Adds a second view to the active space 1 and leaves its first one there: two views in
        // space 1 and one in space 0 make three.
        manager()->activateView(second);
        QCOMPARE(space(1)->views().count(), 2);
        QCOMPARE(manager()->viewCount(), 3);

        manager()->removeViewSpace(space(1));

        QCOMPARE(manager()->viewCount(), 1);
        QCOMPARE(manager()->activeView()->document(), first);
        // Closing a pane deletes its views but not the documents: the second one has no view left
        // and is still listed.
        QVERIFY2(ZazodDocManager::self()->findDocument(second) >= 0,
                 qPrintable(QStringLiteral("%1 documents listed").arg(ZazodDocManager::self()->documents())));
    }

    void cyclingFollowsCreationOrder()
    {
        // List [0, 1, 2]; positions: 2 and 1 nested on the left, 0 on the right.
        buildExampleLayout();
        QVERIFY(space(2)->isActiveSpace());

        // Cycling uses the list and not the screen: from 2, the last index, next wraps to 0, and
        // from 0 previous wraps back to 2.
        manager()->activateNextView();
        QVERIFY(space(0)->isActiveSpace());
        QCOMPARE(manager()->activeView(), space(0)->currentView());
        manager()->activateNextView();
        QVERIFY(space(1)->isActiveSpace());

        manager()->activatePrevView();
        QVERIFY(space(0)->isActiveSpace());
        manager()->activatePrevView();
        QVERIFY(space(2)->isActiveSpace());
        QCOMPARE(manager()->activeView(), space(2)->currentView());
        QCOMPARE(manager()->viewSpaces().count(), 3);
    }

    void moveSplitter_data()
    {
        QTest::addColumn<bool>("highlighting");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("lines");
        // How far the right-hand, active pane grows, so a negative number means that it shrinks.
        // Growth is pixels plus lines times the line height.
        QTest::addColumn<int>("pixels");

        // Without highlighting a step is 4 pixels: three steps to the left give 12, two to the
        // right give -8.
        QTest::newRow("left, one step") << false << int(Qt::Key_Left) << 1 << 0 << 4;
        QTest::newRow("left, three steps") << false << int(Qt::Key_Left) << 3 << 0 << 12;
        QTest::newRow("right") << false << int(Qt::Key_Right) << 2 << 0 << -8;
        // With a highlighting document a step is one line of text, so two repeats give twice the
        // line height and no fixed pixels.
        QTest::newRow("line height") << true << int(Qt::Key_Left) << 2 << 2 << 0;
        QTest::newRow("no repeat") << false << int(Qt::Key_Left) << 0 << 0 << 0;
        QTest::newRow("negative repeats") << false << int(Qt::Key_Left) << -2 << 0 << 0;
        // The root is side by side here, so a vertical key finds no splitter and nothing moves.
        QTest::newRow("up: no vertical splitter") << false << int(Qt::Key_Up) << 1 << 0 << 0;
    }

    void moveSplitter()
    {
        QFETCH(bool, highlighting);
        QFETCH(int, key);
        QFETCH(int, repeats);
        QFETCH(int, lines);
        QFETCH(int, pixels);

        // Set before the document is created, because the flag decides whether that document
        // offers the highlighting interface. The check below makes sure that it took effect.
        FakeEditor::install()->highlightingDocuments = highlighting;
        Penna::Document *doc = AppTestSupport::newDocument();
        manager()->activateView(doc);
        QCOMPARE(bool(qobject_cast<Penna::HighlightInterface *>(doc)), highlighting);

        // The active space on the right, index 1 of the root.
        manager()->slotSplitViewSpaceVert();
        // The split leaves the new space 1 active on the left. The next one after it wraps to
        // space 0, on the right.
        manager()->activateNextView();
        QCOMPARE(manager()->indexOf(manager()->activeViewSpace()), 1);
        const QList<int> before = manager()->sizes();

        manager()->moveSplitter(Qt::Key(key), repeats);

        // Rebuilds the font the fake document reports, so that the expected line height is
        // measured on the machine running the test and not fixed in numbers.
        QFont font;
        font.setPixelSize(FakeHighlightDocument::s_normalPixelSize);
        const int growth = pixels + lines * QFontMetrics(font).height();
        QCOMPARE(manager()->sizes().value(1), before.value(1) + growth);
        // What one pane gains the other loses, so the sum of the sizes stays the same.
        QCOMPARE(manager()->sizes().value(0), before.value(0) - growth);
    }

    void moveSplitterFindsTheSplitterOfTheKey()
    {
        // Root side by side [a, nested(b, c) one above the other], c active.
        manager()->slotSplitViewSpaceVert();
        manager()->splitViewSpace(space(0), Qt::Vertical);
        auto *nested = qobject_cast<QSplitter *>(manager()->widget(1));
        QVERIFY(nested);
        const QList<int> root = manager()->sizes();
        const QList<int> inner = nested->sizes();
        // The expected sizes after the first pane gained delta and the second lost it. A negative
        // delta moves the handle towards the start, to the left or up.
        const auto shifted = [](const QList<int> &sizes, int delta) {
            return QList<int>{sizes.value(0) + delta, sizes.value(1) - delta};
        };

        // The active space sits directly in the stacked container, so a horizontal key has to look
        // further up, to the root, and must leave the inner sizes alone.
        manager()->moveSplitterLeft();
        QCOMPARE(manager()->sizes(), shifted(root, -4));
        QCOMPARE(nested->sizes(), inner);
        manager()->moveSplitterRight();
        QCOMPARE(manager()->sizes(), root);

        manager()->moveSplitterUp();
        QCOMPARE(nested->sizes(), shifted(inner, -4));
        // Two steps down after one up: -4 + 8 gives 4 past the starting point.
        manager()->moveSplitterDown();
        manager()->moveSplitterDown();
        QCOMPARE(nested->sizes(), shifted(inner, 4));
        QCOMPARE(manager()->sizes(), root);

        // Alone in the window, a space has no splitter to move.
        manager()->slotCloseOtherViews();
        const QList<int> single = manager()->sizes();
        manager()->moveSplitterLeft();
        QCOMPARE(manager()->sizes(), single);
    }

    void singleSpaceSavesAndRestores()
    {
        Penna::Document *saved = openFile(QStringLiteral("single.txt"));
        QScopedPointer<VConfig> config(newConfig(QStringLiteral("single")));
        VConfigGroup group(config.data(), Group);
        manager()->saveViewConfiguration(group);

        const VConfigGroup root(config.data(), splitterGroup(0));
        // The stored number is the Qt::Orientation value: 1 for Qt::Horizontal, 2 for
        // Qt::Vertical. The root is written even when it holds a single space.
        QCOMPARE(root.readEntry("Orientation", 0), 1);
        QCOMPARE(root.readEntry("Children", QStringList()), QStringList() << spaceGroup(0));
        QCOMPARE(root.readEntry("Sizes", QList<int>()), manager()->sizes());
        QVERIFY(!config->hasGroup(splitterGroup(1)));
        const VConfigGroup vs(config.data(), spaceGroup(0));
        QCOMPARE(vs.readEntry("Active View", QString()), prettyUrl(saved));
        QCOMPARE(group.readEntry("Active ViewSpace", -1), 0);
        // The file took the place of the initial untitled document.
        QCOMPARE(vs.readEntry("Count", 0), 1);
        QCOMPARE(vs.readEntry("View 0", QString()), prettyUrl(saved));
        // The view's own session group is named after its space and its document, separated by a
        // blank. The fake view records the groups it was given, so writing and reading can be
        // compared by name.
        const QString viewGroup = spaceGroup(0) + QLatin1Char(' ') + prettyUrl(saved);
        QVERIFY(config->hasGroup(viewGroup));
        auto *view = qobject_cast<FakeView *>(manager()->activeView());
        QCOMPARE(view->sessionGroupsWritten, QStringList() << viewGroup);

        // Another document shown, then the saved layout back.
        manager()->activateView(AppTestSupport::newDocument());
        manager()->restoreViewConfiguration(group);

        // The restore replaces what was there: the view of the new document is closed and not kept
        // beside the restored one.
        QCOMPARE(manager()->viewSpaceCount(), 1);
        QCOMPARE(manager()->viewCount(), 1);
        QCOMPARE(manager()->activeView()->document(), saved);
        QCOMPARE(space(0)->group(), spaceGroup(0));
        auto *restored = qobject_cast<FakeView *>(manager()->activeView());
        QCOMPARE(restored->sessionGroupsRead, QStringList() << viewGroup);
        QVERIFY(spaceActionsEnabled(false));
        // Views closed by the restore must leave this map as well, or it would hold pointers to
        // deleted views.
        QCOMPARE(manager()->lruViews().keys(), QList<Penna::View *>() << restored);
    }

    void nestedLayoutRoundTrips()
    {
        // Opened before the splits, so each pane starts on this document. Space 2 then gets
        // two.txt and space 1 gets one.txt, which gives each pane a document to recognise it by
        // after the restore.
        Penna::Document *doc0 = openFile(QStringLiteral("zero.txt"));
        buildExampleLayout();
        Penna::Document *doc2 = openFile(QStringLiteral("two.txt"));
        manager()->activatePrevView();
        Penna::Document *doc1 = openFile(QStringLiteral("one.txt"));
        manager()->activateNextView();
        QVERIFY(space(2)->isActiveSpace());

        QScopedPointer<VConfig> config(newConfig(QStringLiteral("nested")));
        VConfigGroup group(config.data(), Group);
        manager()->saveViewConfiguration(group);

        QCOMPARE(group.readEntry("Active ViewSpace", -1), 2);
        const VConfigGroup root(config.data(), splitterGroup(0));
        QCOMPARE(root.readEntry("Orientation", 0), 1);
        // Children are stored in screen order and under their group names, so a splitter and a
        // space can stand side by side in one list.
        QCOMPARE(root.readEntry("Children", QStringList()), QStringList() << splitterGroup(1) << spaceGroup(0));
        const VConfigGroup inner(config.data(), splitterGroup(1));
        QCOMPARE(inner.readEntry("Orientation", 0), 2);
        QCOMPARE(inner.readEntry("Children", QStringList()), QStringList() << spaceGroup(1) << spaceGroup(2));
        QCOMPARE(VConfigGroup(config.data(), spaceGroup(2)).readEntry("Active View", QString()), prettyUrl(doc2));

        // A session switch: four panes before the saved layout comes back.
        manager()->slotCloseOtherViews();
        // Builds a layout with more panes than the saved one, so the restore has to remove old
        // spaces and containers and cannot pass by reusing them.
        manager()->slotSplitViewSpaceVert();
        manager()->slotSplitViewSpaceHoriz();
        manager()->splitViewSpace(space(0), Qt::Vertical);
        QCOMPARE(manager()->viewSpaceCount(), 4);

        manager()->restoreViewConfiguration(group);

        QCOMPARE(manager()->viewSpaceCount(), 3);
        // One view for each restored pane, showing the document saved as its active view.
        QCOMPARE(manager()->viewCount(), 3);
        QCOMPARE(manager()->orientation(), Qt::Horizontal);
        QCOMPARE(manager()->count(), 2);
        auto *nested = qobject_cast<QSplitter *>(manager()->widget(0));
        QVERIFY(nested);
        QCOMPARE(nested->orientation(), Qt::Vertical);
        QCOMPARE(nestedSplitters(manager()), 1);
        // Walk order: the nested spaces first.
        QCOMPARE(nested->widget(0), space(0));
        QCOMPARE(nested->widget(1), space(1));
        QCOMPARE(manager()->widget(1), space(2));
        // The restored numbers differ from the saved ones: the walk meets saved space 1 first,
        // then 2, then 0, so those become 0, 1 and 2.
        QCOMPARE(space(0)->currentView()->document(), doc1);
        QCOMPARE(space(1)->currentView()->document(), doc2);
        QCOMPARE(space(2)->currentView()->document(), doc0);
        // "Active ViewSpace" 2 is the space saved as number 2, the nested
        // second one: the active pane comes back.
        QVERIFY(space(1)->isActiveSpace());
        QVERIFY(!space(2)->isActiveSpace());
        QCOMPARE(manager()->activeView(), space(1)->currentView());
        QVERIFY(spaceActionsEnabled(true));
        // Fresh stamps: one per restored view, counting down from 0, and the
        // active one activated last, so the most recent.
        QList<qint64> stamps = manager()->lruViews().values();
        std::sort(stamps.begin(), stamps.end());
        // The three views get 0, -1 and -2 in walk order. Activating space(1) then replaces its -1
        // by -3, which leaves -3, -2 and 0.
        QCOMPARE(stamps, (QList<qint64>{-3, -2, 0}));
        QCOMPARE(manager()->lruViews().value(space(1)->currentView()), -3);

        // Splitting keeps working on the restored shape.
        manager()->splitViewSpace(space(0), Qt::Horizontal);
        // The new space joins the end of the list as space(3), in a container within the nested
        // one. Removing it dissolves that container again and brings the count back to one.
        QCOMPARE(manager()->viewSpaceCount(), 4);
        manager()->removeViewSpace(space(3));
        QCOMPARE(nestedSplitters(manager()), 1);
    }

    void untitledViewsLeaveGapsInTheNumbers()
    {
        Penna::Document *a = openFile(QStringLiteral("a.txt"));
        manager()->activateView(AppTestSupport::newDocument());
        Penna::Document *b = openFile(QStringLiteral("b.txt"));
        // Views: a (in place of the initial untitled document), untitled, b.
        QScopedPointer<VConfig> config(newConfig(QStringLiteral("gaps")));
        VConfigGroup group(config.data(), Group);
        manager()->saveViewConfiguration(group);

        const VConfigGroup vs(config.data(), spaceGroup(0));
        // Count covers the untitled view too, although no entry is written for it: the numbers are
        // positions among the views, and "View 1" is left out without moving b up.
        QCOMPARE(vs.readEntry("Count", 0), 3);
        QStringList keys = vs.keyList();
        // Sorted so that the comparison does not depend on the order in which the keys are
        // returned.
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("Active View"), QStringLiteral("Count"), QStringLiteral("View 0"),
                                    QStringLiteral("View 2")}));
        QCOMPARE(vs.readEntry("View 0", QString()), prettyUrl(a));
        QCOMPARE(vs.readEntry("View 2", QString()), prettyUrl(b));
    }

    void activeSpaceIndex_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("reversed");
        // The expected index in viewSpaces() after the restore, which follows the order of the
        // children.
        QTest::addColumn<int>("active");
        // Saved number 1 names the group "ViewSpace 1". In the usual order that space is restored
        // at index 1, in reversed order at index 0.
        QTest::newRow("in range") << 1 << false << 1;
        // The number is the one the space was saved under, not its place.
        QTest::newRow("in range, spaces in the other order") << 1 << true << 0;
        QTest::newRow("0, spaces in the other order") << 0 << true << 1;
        // No space was saved under number 2, so the first restored one becomes active.
        QTest::newRow("equal to the count") << 2 << false << 0;
        QTest::newRow("above the count") << 9 << true << 0;
        QTest::newRow("missing") << -2 << true << 0;
        // Nothing activated: the space restored last keeps its flag.
        QTest::newRow("negative") << -1 << false << 1;
    }

    void activeSpaceIndex()
    {
        QFETCH(int, saved);
        QFETCH(bool, reversed);
        QFETCH(int, active);
        QScopedPointer<VConfig> config(newConfig(QStringLiteral("active")));
        VConfigGroup group(config.data(), Group);
        // -2 is this test's mark for not writing the key. -1 is a value that does get written.
        if (saved != -2) {
            group.writeEntry("Active ViewSpace", saved);
        }
        VConfigGroup root(config.data(), splitterGroup(0));
        root.writeEntry("Children", reversed ? QStringList() << spaceGroup(1) << spaceGroup(0)
                                             : QStringList() << spaceGroup(0) << spaceGroup(1));
        // The groups have to exist, since a child whose group is missing is dropped. A count of 0
        // is enough for the space itself to be restored.
        VConfigGroup(config.data(), spaceGroup(0)).writeEntry("Count", 0);
        VConfigGroup(config.data(), spaceGroup(1)).writeEntry("Count", 0);

        manager()->restoreViewConfiguration(group);

        QCOMPARE(manager()->viewSpaceCount(), 2);
        QVERIFY(space(active)->isActiveSpace());
        QVERIFY(!space(1 - active)->isActiveSpace());
    }

    void damagedLayouts_data()
    {
        QTest::addColumn<QStringList>("rootChildren");
        QTest::addColumn<QStringList>("nestedChildren");
        QTest::addColumn<int>("spaces");
        QTest::addColumn<int>("splitters");

        const QString s0 = splitterGroup(0);
        const QString s1 = splitterGroup(1);
        // Even with nothing to restore the window ends up with one space.
        QTest::newRow("no groups") << QStringList() << QStringList() << 1 << 0;
        // The root's reference to itself is skipped, and the space listed beside it is still
        // restored.
        QTest::newRow("root names itself") << QStringList{s0, spaceGroup(0)} << QStringList() << 1 << 0;
        QTest::newRow("cycle through a nested splitter")
            << QStringList{s1, spaceGroup(0)} << QStringList{s0, s1, spaceGroup(1), spaceGroup(2)} << 3 << 1;
        // Splitter 7 and space 5 have no group, so space 0 alone remains. The damaged entries do
        // not spoil the usable one.
        QTest::newRow("missing groups") << QStringList{splitterGroup(7), spaceGroup(0), spaceGroup(5)} << QStringList()
                                        << 1 << 0;
        QTest::newRow("empty nested splitter")
            << QStringList{s1, spaceGroup(0)} << QStringList{splitterGroup(8)} << 1 << 0;
        // The second mention is ignored: a group is restored into one space at most.
        QTest::newRow("a space named twice") << QStringList{spaceGroup(0), spaceGroup(0)} << QStringList() << 1 << 0;
    }

    void damagedLayouts()
    {
        QFETCH(QStringList, rootChildren);
        QFETCH(QStringList, nestedChildren);
        QFETCH(int, spaces);
        QFETCH(int, splitters);

        QScopedPointer<VConfig> config(newConfig(QStringLiteral("damaged")));
        VConfigGroup group(config.data(), Group);
        group.writeEntry("Active ViewSpace", 0);
        // Skipped for an empty list, so that the row without groups has no root group at all, not
        // one with an empty list.
        if (!rootChildren.isEmpty()) {
            VConfigGroup(config.data(), splitterGroup(0)).writeEntry("Children", rootChildren);
        }
        if (!nestedChildren.isEmpty()) {
            VConfigGroup(config.data(), splitterGroup(1)).writeEntry("Children", nestedChildren);
        }
        // Written for every row, whether its splitters name these spaces or not. A space no
        // splitter mentions must not appear.
        for (int i = 0; i < 3; ++i) {
            VConfigGroup(config.data(), spaceGroup(i)).writeEntry("Count", 1);
        }

        manager()->restoreViewConfiguration(group);

        QCOMPARE(manager()->viewSpaceCount(), spaces);
        QCOMPARE(nestedSplitters(manager()), splitters);
        // "Active ViewSpace" 0: the space restored from that group, else the first.
        ZazodViewSpace *saved = space(0);
        for (int i = 0; i < manager()->viewSpaceCount(); ++i) {
            if (space(i)->group() == spaceGroup(0)) {
                saved = space(i);
            }
        }
        QCOMPARE(manager()->activeViewSpace(), saved);
        // Without a stored layout the one space stays empty.
        QCOMPARE(manager()->viewCount(), rootChildren.isEmpty() ? 0 : spaces);
    }

    void deepAndWideLayoutsAreBounded_data()
    {
        QTest::addColumn<int>("depth"); // splitters nested in one another below the root
        QTest::addColumn<int>("width"); // view spaces side by side in the root
        QTest::addColumn<int>("spaces");
        QTest::addColumn<int>("splitters");

        // The root counts as the first level, so one less than the limit can be nested below it.
        const int deepest = ZazodViewManager::MaxSplitDepth - 1;
        // Each splitter in the chain, root included, holds one space, hence one space more than
        // nested splitters. With a limit of 10 that would be 9 splitters and 10 spaces.
        QTest::newRow("nested to the bound") << deepest << 0 << deepest + 1 << deepest;
        // The splitter past the bound is dropped together with its space, so the result equals
        // that of the row before. Greater depths change nothing more.
        QTest::newRow("one past the bound") << deepest + 1 << 0 << deepest + 1 << deepest;
        QTest::newRow("10,000 nested") << 10000 << 0 << deepest + 1 << deepest;
        // The root holds space 0 besides the wide ones, so the width is one below the limit.
        QTest::newRow("as many spaces as a window holds")
            << 0 << ZazodViewManager::MaxViewSpaces - 1 << ZazodViewManager::MaxViewSpaces << 0;
        QTest::newRow("one space past") << 0 << ZazodViewManager::MaxViewSpaces << ZazodViewManager::MaxViewSpaces << 0;
        QTest::newRow("10,000 side by side") << 0 << 10000 << ZazodViewManager::MaxViewSpaces << 0;
    }

    void deepAndWideLayoutsAreBounded()
    {
        QFETCH(int, depth);
        QFETCH(int, width);
        QFETCH(int, spaces);
        QFETCH(int, splitters);

        // Splitter n holds view space n and splitter n + 1; the root also
        // holds the spaces past the chain.
        QScopedPointer<VConfig> config(newConfig(QStringLiteral("deep")));
        VConfigGroup group(config.data(), Group);
        group.writeEntry("Active ViewSpace", 0);
        // Depth 2 gives [space 0, splitter 1], [space 1, splitter 2] and [space 2]. Depth 0 with
        // width 2 gives a single root of [space 0, space 1, space 2].
        for (int n = 0; n <= depth; ++n) {
            QStringList children{spaceGroup(n)};
            if (n < depth) {
                children << splitterGroup(n + 1);
            }
            if (n == 0) {
                for (int i = 0; i < width; ++i) {
                    // Numbers 0 to depth belong to the chain, so the extra spaces start at depth +
                    // 1 and no group is named twice.
                    children << spaceGroup(depth + 1 + i);
                }
            }
            VConfigGroup splitter(config.data(), splitterGroup(n));
            splitter.writeEntry("Children", children);
            // Alternates between 1 and 2, side by side and stacked, from one level to the next.
            splitter.writeEntry("Orientation", n % 2 + 1);
        }
        for (int i = 0; i <= depth + width; ++i) {
            VConfigGroup(config.data(), spaceGroup(i)).writeEntry("Count", 1);
        }

        manager()->restoreViewConfiguration(group);

        QCOMPARE(manager()->viewSpaceCount(), spaces);
        QCOMPARE(nestedSplitters(manager()), splitters);
        // Space 0 comes first in the root's list, so it is restored first and survives either
        // limit.
        QCOMPARE(manager()->activeViewSpace(), space(0));
        QCOMPARE(manager()->viewCount(), spaces);
        // The groups were needed for the restore alone. Marked clean, thousands of them do not
        // count as changes still to be written.
        config->markAsClean();
    }

    void badKeys_data()
    {
        // Text and not a number, so that a row can store a value which does not parse.
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<int>("expectedOrientation");
        QTest::addColumn<bool>("sizesApplied");

        QTest::newRow("vertical, sizes") << QStringLiteral("2") << QStringLiteral("300,1000") << 2 << true;
        // An unknown orientation falls back to side by side, while the sizes in the same group are
        // still used.
        QTest::newRow("unknown orientation") << QStringLiteral("7") << QStringLiteral("1000,300") << 1 << true;
        QTest::newRow("text orientation") << QStringLiteral("up") << QString() << 1 << false;
        // The list must have one number for each child. A shorter or longer one is ignored as a
        // whole and not applied in part.
        QTest::newRow("too few sizes") << QStringLiteral("1") << QStringLiteral("300") << 1 << false;
        QTest::newRow("too many sizes") << QStringLiteral("1") << QStringLiteral("300,300,300") << 1 << false;
        QTest::newRow("not numbers") << QStringLiteral("1") << QStringLiteral("wide,narrow") << 1 << false;
    }

    void badKeys()
    {
        QFETCH(QString, orientation);
        QFETCH(QString, sizes);
        QFETCH(int, expectedOrientation);
        QFETCH(bool, sizesApplied);

        QScopedPointer<VConfig> config(newConfig(QStringLiteral("keys")));
        VConfigGroup group(config.data(), Group);
        group.writeEntry("Active ViewSpace", 0);
        VConfigGroup root(config.data(), splitterGroup(0));
        root.writeEntry("Children", QStringList() << spaceGroup(0) << spaceGroup(1));
        root.writeEntry("Orientation", orientation);
        // One entry is no URL and the other names a file that is not open. Neither may stop its
        // pane from being restored.
        VConfigGroup(config.data(), spaceGroup(0)).writeEntry("Active View", QStringLiteral("not a url at all"));
        VConfigGroup(config.data(), spaceGroup(1)).writeEntry("Active View", QStringLiteral("file:///nowhere/x.txt"));

        if (!sizes.isEmpty()) {
            root.writeEntry("Sizes", sizes);
        }
        manager()->restoreViewConfiguration(group);
        QCoreApplication::processEvents();
        // Read after the events, when the layout has settled, and before the second restore
        // replaces these panes.
        const QList<int> now = manager()->sizes();
        // The same restore without the list gives the splitter's own sizes.
        root.deleteEntry(QStringLiteral("Sizes"));
        manager()->restoreViewConfiguration(group);
        QCoreApplication::processEvents();
        const QList<int> own = manager()->sizes();

        QCOMPARE(int(manager()->orientation()), expectedOrientation);
        QCOMPARE(now.count(), 2);
        if (sizesApplied) {
            // Compares which pane is larger, not the exact numbers: the splitter scales the stored
            // sizes to the room it has, and 300 and 1000 add up to more than the window's height.
            QVERIFY2(sizes == QStringLiteral("300,1000") ? now.value(0) < now.value(1) : now.value(0) > now.value(1),
                     qPrintable(QStringLiteral("%1,%2").arg(now.value(0)).arg(now.value(1))));
        } else {
            QCOMPARE(now, own);
        }
        // Documents that are not open give the first document.
        Penna::Document *first = ZazodDocManager::self()->document(0);
        QCOMPARE(space(0)->currentView()->document(), first);
        QCOMPARE(space(1)->currentView()->document(), first);
    }

    void statusItemToggles_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("charactersVisible");
        QTest::addColumn<bool>("othersVisible");
        // The defaults: the character count is hidden, the other items are shown.
        QTest::newRow("missing keys") << false << false << true;
        QTest::newRow("stored, all reversed") << true << true << false;
    }

    void statusItemToggles()
    {
        QFETCH(bool, stored);
        QFETCH(bool, charactersVisible);
        QFETCH(bool, othersVisible);

        manager()->slotSplitViewSpaceVert();
        QScopedPointer<VConfig> config(newConfig(QStringLiteral("toggles")));
        VConfigGroup group(config.data(), Group);
        manager()->saveViewConfiguration(group);
        for (const char *key : {"Cursor Position Visible", "Characters Count Visible", "Insertion Mode Visible",
                                "Selection Mode Visible", "Encoding Visible", "Document Name Visible"}) {
            // Checks that saving writes each key, then removes it, so that the restore sees just
            // what the row stores.
            QVERIFY2(group.hasKey(QLatin1String(key)), key);
            group.deleteEntry(QLatin1String(key));
        }
        if (stored) {
            group.writeEntry("Cursor Position Visible", false);
            group.writeEntry("Characters Count Visible", true);
            group.writeEntry("Insertion Mode Visible", false);
            group.writeEntry("Selection Mode Visible", false);
            group.writeEntry("Encoding Visible", false);
            group.writeEntry("Document Name Visible", false);
        }
        // Created after the save, so the spy counts what the restore announces. The last signal is
        // the one compared, as more than one may come.
        QSignalSpy characters(manager(), &ZazodViewManager::charactersCountItemVisibilityChanged);

        manager()->restoreViewConfiguration(group);

        // Announced even when it did not change.
        QVERIFY2(characters.count() >= 1, qPrintable(QStringLiteral("%1 announcements").arg(characters.count())));
        QCOMPARE(characters.last().at(0).toBool(), charactersVisible);
        QCOMPARE(manager()->isCharactersCountVisible(), charactersVisible);
        QCOMPARE(manager()->isCursorPositionVisible(), othersVisible);
        QCOMPARE(manager()->isDocumentNameVisible(), othersVisible);
        QCOMPARE(manager()->viewSpaceCount(), 2);
        // Both restored panes have to follow, since each has a status bar of its own.
        for (ZazodViewSpace *vs : manager()->viewSpaces()) {
            ZazodVSStatusBar *bar = vs->statusBar();
            // isHidden() tells whether the label itself was hidden. isVisible() would also depend
            // on its parents being shown.
            QCOMPARE(!bar->charactersCountLabel()->isHidden(), charactersVisible);
            QCOMPARE(!bar->lineColumnLabel()->isHidden(), othersVisible);
            QCOMPARE(!bar->encodingLabel()->isHidden(), othersVisible);
            if (charactersVisible) {
                // Showing the label is not enough: its text has to be filled in without waiting
                // for an edit.
                QVERIFY(!bar->charactersCountLabel()->text().isEmpty());
            }
        }
    }
};

// The moc include after this line has to stay, because a class with Q_OBJECT is defined in this
// source file and not in a header.
APP_TEST_MAIN(ZazodSplitTest)
#include "orviksplittest.moc"
