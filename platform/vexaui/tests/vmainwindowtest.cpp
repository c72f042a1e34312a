// The main-window classes: stored window size per desktop size, caption,
// menu and tool bars from the GUI description with clients merged in and out,
// the recent-files action, the squeezed label, icons with overlays, the box.

#include "colouricontheme.h"
#include "vactioncollection.h"
#include "vicon.h"
#include "viconloader.h"
#include "vmainwindow.h"
#include "vrecentfilesaction.h"
#include "vsqueezedtextlabel.h"
#include "vvbox.h"
#include "vxmlguifactory.h"
#include "vxmlguiwindow.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace
{
QStringList actionNames(const QWidget *container)
{
    QStringList names;
    const QList<QAction *> actions = container->actions();
    for (QAction *action : actions) {
        if (action->isSeparator()) {
            names << QStringLiteral("-");
        } else if (action->menu()) {
            names << QLatin1Char('[') + action->menu()->objectName() + QLatin1Char(']');
        } else {
            names << action->objectName();
        }
    }
    return names;
}

class Client : public VXMLGUIClient
{
public:
    explicit Client(const QString &xml, const QStringList &actions)
    {
        for (const QString &name : actions) {
            actionCollection()->addAction(name)->setText(name);
        }
        setXML(xml);
    }
};
}

class VMainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        VMainWindow::setDesktopSizeOverride(QSize());
    }

    void windowSizePerDesktopSize()
    {
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("sizerc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("MainWindow"));
        VMainWindow::setDesktopSizeOverride(QSize(1280, 800));
        {
            VMainWindow window;
            window.resize(900, 600);
            window.saveWindowSize(group);
        }
        QCOMPARE(group.readEntry("Width 1280", 0), 900);
        QCOMPARE(group.readEntry("Height 800", 0), 600);

        VMainWindow same;
        same.resize(300, 200);
        same.restoreWindowSize(group);
        QCOMPARE(same.size(), QSize(900, 600));

        VMainWindow::setDesktopSizeOverride(QSize(640, 400));
        VMainWindow other;
        other.resize(300, 200);
        other.restoreWindowSize(group);
        QCOMPARE(other.size(), QSize(300, 200));
    }

    void mainWindowSettingsRoundTrip()
    {
        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("settingsrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("Settings"));
        {
            VMainWindow window;
            window.statusBar();
            window.menuBar()->hide();
            window.saveMainWindowSettings(group);
        }
        QCOMPARE(group.readEntry("MenuBar", QString()), QStringLiteral("Disabled"));
        QCOMPARE(group.readEntry("StatusBar", QString()), QStringLiteral("Enabled"));
        VMainWindow restored;
        restored.statusBar();
        restored.applyMainWindowSettings(group);
        QVERIFY(restored.menuBar()->isHidden());
    }

    void captionKeepsModifiedFlag()
    {
        VMainWindow window;
        window.setCaption(QStringLiteral("work: a.txt"), true);
        QCOMPARE(window.caption(), QStringLiteral("work: a.txt"));
        QVERIFY(window.isWindowModified());
        QVERIFY(window.windowTitle().startsWith(QLatin1String("work: a.txt")));
        window.setCaption(QString(), false);
        QCOMPARE(window.caption(), QString());
        QVERIFY(!window.isWindowModified());
    }

    void shellGuiAndMergedClients()
    {
        VXmlGuiWindow window;
        for (const char *name : {"file_new", "file_open", "view_split", "win_only"}) {
            window.actionCollection()->addAction(QLatin1String(name));
        }
        window.setXML(QStringLiteral(
            "<gui name=\"shell\"><MenuBar>"
            "<Menu name=\"file\"><text>&amp;File</text><Action name=\"file_new\"/><Separator/><Action name=\"file_open\"/></Menu>"
            "<Menu name=\"view\"><text>&amp;View</text><Action name=\"view_split\"/><ActionList name=\"extra\"/><Action name=\"win_only\"/></Menu>"
            "</MenuBar>"
            "<ToolBar name=\"mainToolBar\"><Action name=\"file_new\"/></ToolBar>"
            "<Menu name=\"viewspace_popup\"><Action name=\"view_split\"/></Menu></gui>"));
        window.setStandardToolBarMenuEnabled(true);
        window.createShellGUI(true);

        QVERIFY(window.guiFactory()->clients().contains(&window));
        QMenu *file = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("file"), &window));
        QVERIFY(file);
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "file_open"}));
        QCOMPARE(actionNames(window.toolBar()), QStringList({"file_new"}));
        QVERIFY(window.actionCollection()->action(QStringLiteral("options_show_toolbar")));
        QMenu *popup = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("viewspace_popup"), &window));
        QVERIFY(popup);
        QCOMPARE(actionNames(popup), QStringList({"view_split"}));

        Client client(QStringLiteral("<gui name=\"client\"><MenuBar><Menu name=\"file\"><Action name=\"file_save\"/></Menu>"
                                     "<Menu name=\"tools\"><text>Tools</text><Action name=\"tool\"/></Menu></MenuBar>"
                                     "<ToolBar name=\"mainToolBar\"><Action name=\"file_save\"/></ToolBar></gui>"),
                      {QStringLiteral("file_save"), QStringLiteral("tool")});
        window.guiFactory()->addClient(&client);
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "file_open", "-", "file_save"}));
        QCOMPARE(actionNames(window.toolBar()), QStringList({"file_new", "file_save"}));
        window.guiFactory()->removeClient(&client);
        QCOMPARE(actionNames(file), QStringList({"file_new", "-", "file_open"}));
        QCOMPARE(actionNames(window.toolBar()), QStringList({"file_new"}));

        QMenu *view = qobject_cast<QMenu *>(window.guiFactory()->container(QStringLiteral("view"), &window));
        QAction plugged(QStringLiteral("plugged"), nullptr);
        plugged.setObjectName(QStringLiteral("plugged"));
        window.plugActionList(QStringLiteral("extra"), {&plugged});
        QCOMPARE(actionNames(view), QStringList({"view_split", "plugged", "-", "win_only"}));
        window.unplugActionList(QStringLiteral("extra"));
        QCOMPARE(actionNames(view), QStringList({"view_split", "-", "win_only"}));
    }

    void recentFiles()
    {
        VRecentFilesAction action(QStringLiteral("Open &Recent"), nullptr);
        action.setMaxItems(3);
        for (const char *path : {"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt", "/tmp/a.txt", "/tmp/d.txt"}) {
            action.addUrl(VUrl(QLatin1String(path)));
        }
        QCOMPARE(action.urls().toStringList(),
                 QStringList({"file:///tmp/d.txt", "file:///tmp/a.txt", "file:///tmp/c.txt"}));
        QCOMPARE(action.actions().first()->text(), QStringLiteral("d.txt"));

        QTemporaryDir dir;
        VConfig config(dir.filePath(QStringLiteral("recentrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("Recent Files"));
        action.saveEntries(group);
        QCOMPARE(group.readEntry("File1", QString()), QStringLiteral("/tmp/d.txt"));

        VRecentFilesAction loaded(QStringLiteral("Open &Recent"), nullptr);
        loaded.loadEntries(group);
        QCOMPARE(loaded.urls().toStringList(), action.urls().toStringList());

        QStringList selected;
        connect(&loaded, &VRecentFilesAction::urlSelected, this,
                [&selected](const VUrl &url) { selected << url.toLocalFile(); });
        loaded.actions().at(1)->trigger();
        QCOMPARE(selected, QStringList({"/tmp/a.txt"}));

        loaded.loadEntries(VConfigGroup(&config, QStringLiteral("Nothing")));
        QVERIFY(loaded.urls().isEmpty());
    }

    void squeezedLabel()
    {
        VSqueezedTextLabel label;
        const QString text = QString(200, QLatin1Char('x')) + QStringLiteral("tail");
        label.resize(100, 20);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        label.setText(text);
        QCOMPARE(label.fullText(), text);
        QVERIFY(label.text().size() < text.size());
        QVERIFY(label.text().contains(QChar(0x2026)));
        label.setTextElideMode(Qt::ElideLeft);
        QVERIFY(label.text().endsWith(QLatin1String("tail")));
        label.resize(label.fontMetrics().horizontalAdvance(text) + 10, 20);
        QTRY_COMPARE(label.text(), text);
        QCOMPARE(label.toolTip(), QString());
    }

    void iconWithOverlay()
    {
        QTemporaryDir dir;
        QVERIFY(VexaTest::installColourIconTheme(dir.path(), {{QStringLiteral("document-save"), Qt::red},
                                                              {QStringLiteral("emblem-important"), Qt::green}}));
        const QImage plain = VIcon(QStringLiteral("document-save")).pixmap(16, 16).toImage();
        const QImage marked = VIcon(QStringLiteral("document-save"), VIconLoader::global(),
                                    {QStringLiteral("emblem-important")}).pixmap(16, 16).toImage();
        QCOMPARE(QColor(plain.pixel(15, 15)), QColor(Qt::red));
        QCOMPARE(QColor(marked.pixel(15, 15)), QColor(Qt::green));
        QCOMPARE(QColor(marked.pixel(0, 0)), QColor(Qt::red));

        const VIcon missing(QStringLiteral("no-such-icon"), VIconLoader::global(), {QStringLiteral("emblem-important")});
        QVERIFY(missing.isNull());
        const QImage missingOverlay = VIcon(QStringLiteral("document-save"), VIconLoader::global(),
                                            {QStringLiteral("no-such-emblem")}).pixmap(16, 16).toImage();
        QCOMPARE(QColor(missingOverlay.pixel(15, 15)), QColor(Qt::red));
    }

    void boxStacksChildren()
    {
        VVBox box;
        auto *top = new QLabel(QStringLiteral("top"), &box);
        auto *bottom = new QLabel(QStringLiteral("bottom"), &box);
        box.resize(100, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(top->geometry().bottom() <= bottom->geometry().top());
        QVERIFY(box.setStretchFactor(bottom, 10));
    }
};

QTEST_MAIN(VMainWindowTest)
#include "vmainwindowtest.moc"
