/*
 * Passes calls on the public application object on to the ZazodApp behind it and returns the
 * public counterparts of its managers and windows. The constructor keeps that ZazodApp and makes
 * it the QObject parent. The free functions start at ZazodApp::self() and give null while there is
 * none.
 */
#include "zazod/application.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"

#include <zazod/documentmanager.h>

namespace Zazod
{
class ApplicationPrivate
{
public:
    ZazodApp *app;
};

// The pointer must have been a ZazodApp * when it became void *, as the cast checks nothing.
Application::Application(void *application)
    : QObject(static_cast<ZazodApp *>(application))
    , d(new ApplicationPrivate)
{
    d->app = static_cast<ZazodApp *>(application);
}

Application::~Application() = default;

DocumentManager *Application::documentManager()
{
    return d->app->documentManager()->documentManager();
}

PluginManager *Application::pluginManager()
{
    return d->app->pluginManager()->pluginManager();
}

MainWindow *Application::activeMainWindow()
{
    ZazodMainWindow *window = d->app->activeMainWindow();
    return window ? window->mainWindow() : nullptr;
}

const QList<MainWindow *> &Application::mainWindows() const
{
    return d->app->mainWindowFacades();
}

Penna::Editor *Application::editor()
{
    return d->app->documentManager()->editor();
}

Application *application()
{
    return ZazodApp::self() ? ZazodApp::self()->application() : nullptr;
}

DocumentManager *documentManager()
{
    Application *app = application();
    return app ? app->documentManager() : nullptr;
}
}
