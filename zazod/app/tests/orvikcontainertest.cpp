// The container the editor component reaches the application through: view
// bars placed in the view's own main window and switched with the active
// view, and documents and views of the active window.

#include "apptestsupport.h"
#include "fakeeditor.h"

#include "orvikcontainer.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <penna/containerinterface.h>

#include <QLoggingCategory>
#include <QPointer>
#include <QtTest>

using Position = Penna::ViewBarContainer::Position;

namespace
{
// qInstallMessageHandler takes a plain function pointer, which cannot carry state, so the captured
// lines have to live at file scope. A DebugCatcher empties the list when it starts, not when it
// ends.
QStringList s_debugLines;

// Keeps QtDebugMsg and drops the other levels: while this handler is installed, a warning is
// neither recorded nor printed.
void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg) {
        s_debugLines << message;
    }
}

// Records the debug lines of the container while it lives.
struct DebugCatcher {
    // The handler that was active before, put back by the destructor so that later messages go
    // where they went before the catcher.
    QtMessageHandler previous;
    DebugCatcher()
    {
        // Emptied before the handler goes in, so that a test sees just the lines logged since its
        // own catcher was made.
        s_debugLines.clear();
        // Lines of a disabled category do not reach a message handler at all, so the category is
        // switched on for the life of the catcher. Without this, a check for "no lines" would
        // prove nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13001.debug=true"));
        previous = qInstallMessageHandler(collectDebug);
    }
    ~DebugCatcher()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
};

// A bar asking for that height, as the editor would make it.
class Bar : public QWidget
{
public:
    Bar(QWidget *parent, int height)
        : QWidget(parent)
        , m_height(height)
    {
    }
    // The height is what the tests tell bars apart by: the area's own size hint is expected to
    // follow the bar it shows, so 30 means the first view's bar and 50 the second's. The width
    // plays no part.
    QSize sizeHint() const override { return QSize(200, m_height); }

private:
    int m_height;
};

// The Qt parent owns the bar until the container or the test deletes it. Tests that expect a
// deletion or a refusal watch the bar through a QPointer.
QWidget *newBar(QWidget *parent, int height)
{
    return new Bar(parent, height);
}
}

// Each case gets a fresh shown window with an active view from init() and loses it in cleanup().
// The helpers below look the container, the view manager and the bar areas up at each call, so
// none of those pointers is carried from one case to the next.
class ZazodContainerTest : public QObject
{
    Q_OBJECT

private:
    ZazodMainWindow *m_window = nullptr;
    // Made by viewsOpenInTheActiveWindow alone. It is a member so that cleanup() still deletes the
    // window when a failed check leaves the case early.
    ZazodMainWindow *m_other = nullptr;

    // Goes the way the editor component goes, from the installed editor to its ContainerInterface
    // to the container set there, and then casts to the application's own class. Another kind of
    // object in that place would give null, which castsByName checks for.
    ZazodContainer *container() const
    {
        auto *iface = qobject_cast<Penna::ContainerInterface *>(FakeEditor::install());
        return qobject_cast<ZazodContainer *>(iface->container());
    }
    // Usable while m_window lives; noWindow, which closes the window first, does without it.
    ZazodViewManager *manager() const { return m_window->viewManager(); }
    // Asked of the window directly, as the value to hold against what the container hands out.
    QWidget *bottomArea() const { return m_window->viewBarContainer(Penna::ViewBarContainer::BottomBar); }
    QWidget *topArea() const { return m_window->viewBarContainer(Penna::ViewBarContainer::TopBar); }

    // Two panes side by side; the first view is returned in first, the active second in second.
    void twoViews(Penna::View *&first, Penna::View *&second)
    {
        // The order matters: the split makes the new pane's view the active one, so the first view
        // has to be read before it.
        first = manager()->activeView();
        manager()->slotSplitViewSpaceVert();
        second = manager()->activeView();
    }

private Q_SLOTS:
    void init()
    {
        m_window = AppTestSupport::newShownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The cases take an active view for granted, so one is opened here on the first listed
        // document.
        manager()->activateView(ZazodDocManager::self()->document(0));
        QVERIFY(manager()->activeView());
    }

    void cleanup()
    {
        delete m_other;
        // QtTest runs the cases on one object, so a pointer left standing would be deleted again
        // after the next case.
        m_other = nullptr;
        // In noWindow this is the second call for the same member, so the helper has to cope with
        // a window that is already finished.
        AppTestSupport::finishWindowCase(m_window);
    }

    void castsByName()
    {
        ZazodContainer *c = container();
        QVERIFY(c);
        // As a child of the application object the container is deleted with it, not with a
        // window.
        QCOMPARE(c->parent(), ZazodApp::self());
        // For an interface, qobject_cast goes by the interface's id string, while inherits-style
        // lookups use the C++ name. The class has to answer to both spellings of both interfaces.
        for (const char *name : {"Penna::ViewBarContainer", "Penna::MdiContainer", "org.vexa.Penna.ViewBarContainer",
                                 "org.vexa.Penna.MdiContainer"}) {
            QVERIFY2(c->qt_metacast(name), name);
        }
        QVERIFY(qobject_cast<Penna::ViewBarContainer *>(c));
        QVERIFY(qobject_cast<Penna::MdiContainer *>(c));
    }

    void barParents()
    {
        Penna::View *view = manager()->activeView();
        DebugCatcher debug;
        QCOMPARE(container()->getViewBarParent(view, Penna::ViewBarContainer::TopBar), topArea());
        QCOMPARE(container()->getViewBarParent(view, Penna::ViewBarContainer::BottomBar), bottomArea());
        // Two null pointers would also have passed the comparisons above, so the areas must exist
        // and be different widgets.
        QVERIFY(topArea() && bottomArea() && topArea() != bottomArea());
        // The side positions have no area. For a view inside a main window that is an ordinary
        // null answer, and nothing is logged for it.
        for (Position other : {Penna::ViewBarContainer::LeftBar, Penna::ViewBarContainer::RightBar}) {
            QCOMPARE(container()->getViewBarParent(view, other), static_cast<QWidget *>(nullptr));
        }
        QVERIFY2(s_debugLines.isEmpty(), qPrintable(s_debugLines.join(QLatin1Char('\n'))));
    }

    void otherPositionsDoNothing()
    {
        Penna::View *view = manager()->activeView();
        QWidget *bar = newBar(m_window, 20);
        // The guard shows that no call deleted the bar; the parent, compared below, shows that
        // none moved it into an area.
        QPointer<QWidget> guard(bar);
        DebugCatcher debug;
        for (Position other : {Penna::ViewBarContainer::LeftBar, Penna::ViewBarContainer::RightBar}) {
            container()->addViewBarToLayout(view, bar, other);
            container()->showViewBarForView(view, other);
            container()->hideViewBarForView(view, other);
            container()->deleteViewBarForView(view, other);
        }
        QVERIFY(guard);
        QCOMPARE(bar->parentWidget(), static_cast<QWidget *>(m_window));
        QCOMPARE(s_debugLines, QStringList());
        // The container did not take the bar over, so the test still disposes of it.
        delete bar;
    }

    void viewOutsideAMainWindow()
    {
        FakeDocument *doc = AppTestSupport::newDocument();
        // The view's top-level window is this plain widget and not a ZazodMainWindow, so there is
        // no area to offer.
        QWidget host;
        Penna::View *view = doc->createView(&host);
        QWidget *bar = newBar(&host, 20);
        QPointer<QWidget> guard(bar);
        DebugCatcher debug;
        QCOMPARE(container()->getViewBarParent(view, Penna::ViewBarContainer::BottomBar),
                 static_cast<QWidget *>(nullptr));
        QCOMPARE(s_debugLines,
                 QStringList{QStringLiteral("returning hardcoded 0, views window is not a ZazodMainWindow")});
        s_debugLines.clear();
        container()->addViewBarToLayout(view, bar, Penna::ViewBarContainer::BottomBar);
        container()->showViewBarForView(view, Penna::ViewBarContainer::BottomBar);
        // A side position is logged here too, though it passes silently inside a main window: the
        // window is looked at before the position. Four calls therefore give four equal lines.
        container()->hideViewBarForView(view, Penna::ViewBarContainer::LeftBar);
        container()->deleteViewBarForView(view, Penna::ViewBarContainer::BottomBar);
        QCOMPARE(s_debugLines, QStringList() << QStringLiteral("main window is not a orvikmainwindow")
                                             << QStringLiteral("main window is not a orvikmainwindow")
                                             << QStringLiteral("main window is not a orvikmainwindow")
                                             << QStringLiteral("main window is not a orvikmainwindow"));
        QVERIFY(guard);
        QCOMPARE(bar->parentWidget(), &host);
        delete view;
    }

    void barsFollowTheActiveView()
    {
        Penna::View *first;
        Penna::View *second;
        twoViews(first, second);
        const Position bottom = Penna::ViewBarContainer::BottomBar;
        QWidget *firstBar = newBar(container()->getViewBarParent(first, bottom), 30);
        QWidget *secondBar = newBar(container()->getViewBarParent(second, bottom), 50);
        // Adding a bar does not show it. Each view's bar needs its own showViewBarForView, and
        // whether it was shown is remembered per view.
        container()->addViewBarToLayout(first, firstBar, bottom);
        container()->addViewBarToLayout(second, secondBar, bottom);

        // twoViews left the second view active, so the first must be activated before its bar can
        // be seen.
        manager()->activateView(first);
        container()->showViewBarForView(first, bottom);
        QVERIFY(bottomArea()->isVisible());
        QVERIFY(firstBar->isVisible());
        QCOMPARE(bottomArea()->sizeHint().height(), 30);

        // The second view's bar was never shown: the area goes.
        manager()->activateView(second);
        QVERIFY(!bottomArea()->isVisible());

        container()->showViewBarForView(second, bottom);
        QVERIFY(bottomArea()->isVisible());
        QVERIFY(secondBar->isVisible());
        // Both bars share the one area, so showing the second has to hide the first.
        QVERIFY(!firstBar->isVisible());
        QCOMPARE(bottomArea()->sizeHint().height(), 50);

        // The first view's bar comes back with its view.
        manager()->activateView(first);
        QVERIFY(bottomArea()->isVisible());
        QVERIFY(firstBar->isVisible());
        // No bar was added at the top, so the switching below leaves that area hidden.
        QVERIFY(!topArea()->isVisible());
        manager()->activateView(second);

        // A background view closing its bar, or a view without one, leaves the shown bar.
        container()->hideViewBarForView(first, bottom);
        QVERIFY(bottomArea()->isVisible());
        QVERIFY(secondBar->isVisible());
        FakeDocument *doc = AppTestSupport::newDocument();
        // This view sits in the same main window but was not given a bar through
        // addViewBarToLayout, so hide and show find nothing to act on and must not touch the area.
        QScopedPointer<Penna::View> barless(doc->createView(m_window));
        container()->hideViewBarForView(barless.data(), bottom);
        container()->showViewBarForView(barless.data(), bottom);
        QVERIFY(bottomArea()->isVisible());
        // The earlier hide of the first bar changed nothing on screen, but it was recorded: this
        // time the view comes back without its bar, and the area goes.
        manager()->activateView(first);
        QVERIFY(!bottomArea()->isVisible());
        manager()->activateView(second);
        QVERIFY(bottomArea()->isVisible());

        // Deleting a background view's bar leaves the area; deleting the shown one hides it.
        QPointer<QWidget> firstGuard(firstBar);
        container()->deleteViewBarForView(first, bottom);
        // The guard is null right after the call, so the bar is deleted at once and not later from
        // the event loop.
        QVERIFY(!firstGuard);
        QVERIFY(bottomArea()->isVisible());
        // A second delete for the same view finds no bar and must do nothing.
        container()->deleteViewBarForView(first, bottom);
        QPointer<QWidget> secondGuard(secondBar);
        container()->deleteViewBarForView(second, bottom);
        QVERIFY(!secondGuard);
        QVERIFY(!bottomArea()->isVisible());
    }

    void hidingTheShownBar()
    {
        Penna::View *view = manager()->activeView();
        const Position top = Penna::ViewBarContainer::TopBar;
        QWidget *bar = newBar(container()->getViewBarParent(view, top), 25);
        container()->addViewBarToLayout(view, bar, top);
        container()->showViewBarForView(view, top);
        QVERIFY(topArea()->isVisible());
        // The two areas are shown and hidden independently of each other.
        QVERIFY(!bottomArea()->isVisible());
        container()->hideViewBarForView(view, top);
        QVERIFY(!topArea()->isVisible());
        QVERIFY(!bar->isVisible());
        // Closed bars stay closed when their view is activated again.
        manager()->reactivateActiveView();
        QVERIFY(!topArea()->isVisible());
    }

    void documentsAndViews()
    {
        ZazodContainer *c = container();
        ZazodDocManager *docs = ZazodDocManager::self();
        QCOMPARE(c->activeView(), manager()->activeView());

        Penna::Document *created = c->createDocument();
        QVERIFY(created);
        QVERIFY2(docs->findDocument(created) >= 0,
                 qPrintable(QStringLiteral("%1 documents listed").arg(docs->documents())));
        // A document made through the container gets a manager record like any other, with both
        // flags at their unset values.
        QVERIFY(docs->documentInfo(created));
        QVERIFY(!docs->documentInfo(created)->modifiedOnDisk);
        QVERIFY(!docs->documentInfo(created)->openedFromDialog);

        Penna::View *view = c->createView(created);
        QVERIFY(view);
        QCOMPARE(view->document(), created);
        QCOMPARE(manager()->activeView(), view);
        QVERIFY2(manager()->views().contains(view),
                 qPrintable(QStringLiteral("%1 views").arg(manager()->views().size())));

        Penna::View *first = manager()->views().first();
        c->setActiveView(first);
        QCOMPARE(manager()->activeView(), first);

        // A document of another host is none of the application's business.
        QScopedPointer<Penna::Document> foreign(FakeEditor::install()->createDocument(nullptr));
        QVERIFY(!c->closeDocument(foreign.data()));
        QVERIFY(!c->closeDocument(nullptr));
        QCOMPARE(c->createView(foreign.data()), static_cast<Penna::View *>(nullptr));
        QCOMPARE(c->createView(nullptr), static_cast<Penna::View *>(nullptr));

        // The document is listed, but this view was made on it directly and belongs to no view
        // manager. The container must therefore judge the view itself and not its document.
        QScopedPointer<Penna::View> outside(static_cast<FakeDocument *>(created)->createView(nullptr));
        c->setActiveView(outside.data());
        QCOMPARE(manager()->activeView(), first);
        QVERIFY(!c->closeView(outside.data()));
        QVERIFY(!c->closeView(nullptr));

        Penna::Document *firstDoc = docs->document(0);
        QPointer<Penna::Document> firstGuard(firstDoc);
        QVERIFY(c->closeDocument(firstDoc));
        // Either outcome counts as closed: the object is already gone and the guard is null, or it
        // still exists but has left the list.
        QVERIFY2(!firstGuard || docs->findDocument(firstGuard.data()) < 0,
                 qPrintable(QStringLiteral("still listed at %1").arg(docs->findDocument(firstGuard.data()))));
    }

    void viewsOpenInTheActiveWindow()
    {
        m_other = ZazodApp::self()->newMainWindow();
        m_other->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_other));
        QApplication::setActiveWindow(m_other);
        // The rest of the case means something only if the application really regards the second
        // window as the active one.
        QCOMPARE(ZazodApp::self()->activeMainWindow(), m_other);

        Penna::Document *doc = ZazodDocManager::self()->document(0);
        // The view asking lives in the first window; the view goes to the active one.
        Penna::View *asking = manager()->activeView();
        QVERIFY(asking);
        Penna::View *view = container()->createView(doc);
        QVERIFY(view);
        QVERIFY2(m_other->viewManager()->views().contains(view),
                 qPrintable(QStringLiteral("%1 views").arg(m_other->viewManager()->views().size())));
        QVERIFY2(!manager()->views().contains(view), "the view was made in the first window");
        QCOMPARE(container()->activeView(), view);

        // Views of a background window are not activated or closed through the container.
        container()->setActiveView(asking);
        QCOMPARE(m_other->viewManager()->activeView(), view);
        QVERIFY(!container()->closeView(asking));
        QVERIFY2(manager()->views().contains(asking),
                 qPrintable(QStringLiteral("%1 views").arg(manager()->views().size())));

        // The same call that was refused for a view of the background window succeeds for one of
        // the active window.
        QVERIFY(container()->closeView(view));
    }

    void noWindow()
    {
        AppTestSupport::finishWindowCase(m_window);
        // The container is reached through the editor and not through a window, so it can still be
        // asked now, and has to answer null.
        QCOMPARE(container()->activeView(), static_cast<Penna::View *>(nullptr));
        QCOMPARE(container()->createView(ZazodDocManager::self()->document(0)), static_cast<Penna::View *>(nullptr));
    }
};

APP_TEST_MAIN(ZazodContainerTest)

#include "orvikcontainertest.moc"
