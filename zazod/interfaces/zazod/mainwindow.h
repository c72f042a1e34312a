#ifndef ZAZOD_MAINWINDOW_H
#define ZAZOD_MAINWINDOW_H

// What application plug-ins see of one main window: its GUI factory, its
// editor views and the views of the plug-ins. Created and owned by the window.

#include <QObject>
#include <QScopedPointer>

class QEvent;
class QWidget;
class VUrl;
class VXMLGUIFactory;

namespace Penna
{
class Document;
class View;
}

namespace Zazod
{
class MainWindowPrivate;
class PluginView;

class MainWindow : public QObject
{
    Q_OBJECT
public:
    // mainWindow: the ZazodMainWindow this facade stands for; also its parent.
    explicit MainWindow(void *mainWindow);
    ~MainWindow() override;

    VXMLGUIFactory *guiFactory() const;
    QWidget *window() const;
    Penna::View *activeView();
    // Shows the document in the window and returns its view.
    Penna::View *activateView(Penna::Document *document);
    // Opens the URL with the encoding and returns its view, null on failure.
    Penna::View *openUrl(const VUrl &url, const QString &encoding = QString());
    // The window's view of the loaded plug-in with that library name.
    PluginView *pluginView(const QString &name);

Q_SIGNALS:
    void viewChanged();
    void viewCreated(Penna::View *view);
    void unhandledShortcutOverride(QEvent *e);
    void pluginViewCreated(const QString &name, Zazod::PluginView *pluginView);
    void pluginViewDeleted(const QString &name, Zazod::PluginView *pluginView);

private:
    QScopedPointer<MainWindowPrivate> d;
};
}

#endif
