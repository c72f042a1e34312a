#ifndef ZAZOD_MAINWINDOW_H
#define ZAZOD_MAINWINDOW_H

// What application plug-ins see of one main window: its GUI factory, its
// editor views and the views of the plug-ins. Created and owned by the window.

#include <QList>
#include <QObject>
#include <QScopedPointer>

class QEvent;
class QPixmap;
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
class Plugin;
class PluginConfigPageInterface;
class PluginView;

class MainWindow : public QObject
{
    Q_OBJECT
public:
    // mainWindow: the ZazodMainWindow this facade stands for; also its parent.
    explicit MainWindow(void *mainWindow);
    ~MainWindow() override;

    // Where a tool view sits; the sidebars' positions.
    enum Position { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    VXMLGUIFactory *guiFactory() const;
    QWidget *window() const;
    // The widget that holds the window's editor area.
    QWidget *centralWidget() const;
    const QList<Penna::View *> &views() const;
    Penna::View *activeView();
    // Shows the document in the window and returns its view.
    Penna::View *activateView(Penna::Document *document);
    // Opens the URL with the encoding and returns its view, null on failure.
    Penna::View *openUrl(const VUrl &url, const QString &encoding = QString());
    // The window's view of the loaded plug-in with that library name.
    PluginView *pluginView(const QString &name);

    // A new tool view in the sidebar at position; null when one with that
    // identifier exists.
    QWidget *createToolView(const QString &identifier, Position position, const QPixmap &icon, const QString &text);
    QWidget *createToolView(Plugin *plugin, const QString &identifier, Position position, const QPixmap &icon,
                            const QString &text);
    // False for a widget that is not one of the window's tool views.
    bool moveToolView(QWidget *widget, Position position);
    bool showToolView(QWidget *widget);
    bool hideToolView(QWidget *widget);
    // The configuration dialog, opened on that plug-in page.
    void showPluginConfigPage(PluginConfigPageInterface *configpageinterface, uint id);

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
