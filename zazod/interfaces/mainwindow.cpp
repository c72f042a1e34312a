#include "zazod/mainwindow.h"

#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

namespace Zazod
{
class MainWindowPrivate
{
public:
    ZazodMainWindow *window;
};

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
}
