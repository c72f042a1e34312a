/*
 * Forwards calls on a window facade to the ZazodMainWindow behind it. The constructor receives
 * that window as a void pointer and keeps it in the private object, which is the only state held
 * here. View calls go one step further, to the window's view manager, and tool view calls convert
 * the widget and position types first.
 */
#include "zazod/mainwindow.h"

#include "orvikmainwindow.h"
#include "orvikmdi.h"
#include "orvikviewmanager.h"

#include <QPixmap>

namespace Zazod
{
class MainWindowPrivate
{
public:
    // Not owned: this window is the facade's QObject parent, so it deletes the facade and not the
    // other way round.
    ZazodMainWindow *window;
};

// The casts from void * check nothing, so mainWindow must have been a ZazodMainWindow pointer when
// it was converted.
MainWindow::MainWindow(void *mainWindow)
    : QObject(static_cast<ZazodMainWindow *>(mainWindow))
    , d(new MainWindowPrivate)
{
    d->window = static_cast<ZazodMainWindow *>(mainWindow);
}

MainWindow::~MainWindow() = default;

VXMLGUIFactory *MainWindow::guiFactory() const
{
    return d->window->guiFactory();
}

QWidget *MainWindow::window() const
{
    return d->window;
}

Penna::View *MainWindow::activeView()
{
    return d->window->viewManager()->activeView();
}

Penna::View *MainWindow::activateView(Penna::Document *document)
{
    return d->window->viewManager()->activateView(document);
}

Penna::View *MainWindow::openUrl(const VUrl &url, const QString &encoding)
{
    return d->window->viewManager()->openUrlWithView(url, encoding);
}

PluginView *MainWindow::pluginView(const QString &name)
{
    return d->window->pluginView(name);
}

QWidget *MainWindow::centralWidget() const
{
    return d->window->centralWidget();
}

const QList<Penna::View *> &MainWindow::views() const
{
    return d->window->viewManager()->views();
}

QWidget *MainWindow::createToolView(const QString &identifier, Position position, const QPixmap &icon,
                                    const QString &text)
{
    return createToolView(nullptr, identifier, position, icon, text);
}

QWidget *MainWindow::createToolView(Plugin *plugin, const QString &identifier, Position position, const QPixmap &icon,
                                    const QString &text)
{
    // The cast keeps the number, so Position and VMultiTabBarPosition have to agree value by
    // value: Bottom is passed on as 3.
    return d->window->createToolView(plugin, identifier, VMultiTabBar::VMultiTabBarPosition(position), icon, text);
}

bool MainWindow::moveToolView(QWidget *widget, Position position)
{
    // Null for a null widget as well as for one of another class; the && then returns false
    // without calling the window.
    auto *toolView = qobject_cast<ZazodMDI::ToolView *>(widget);
    return toolView && d->window->moveToolView(toolView, VMultiTabBar::VMultiTabBarPosition(position));
}

bool MainWindow::showToolView(QWidget *widget)
{
    auto *toolView = qobject_cast<ZazodMDI::ToolView *>(widget);
    return toolView && d->window->showToolView(toolView);
}

bool MainWindow::hideToolView(QWidget *widget)
{
    auto *toolView = qobject_cast<ZazodMDI::ToolView *>(widget);
    return toolView && d->window->hideToolView(toolView);
}

void MainWindow::showPluginConfigPage(PluginConfigPageInterface *configpageinterface, uint id)
{
    d->window->showPluginConfigPage(configpageinterface, id);
}
}
