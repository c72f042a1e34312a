#ifndef ZAZOD_APPLICATION_H
#define ZAZOD_APPLICATION_H

// What application plug-ins see of the running editor application: its
// document manager, its main windows and the editor component. A child of the
// application object, living as long as it does.

#include <QList>
#include <QObject>
#include <QScopedPointer>

namespace Penna
{
class Editor;
}

namespace Zazod
{
class ApplicationPrivate;
class DocumentManager;
class MainWindow;
class PluginManager;

class Application : public QObject
{
    Q_OBJECT
public:
    // application: the ZazodApp this facade stands for; also its parent.
    explicit Application(void *application);
    ~Application() override;

    DocumentManager *documentManager();
    PluginManager *pluginManager();
    // The facade of the active main window, null when there is none.
    MainWindow *activeMainWindow();
    const QList<MainWindow *> &mainWindows() const;
    Penna::Editor *editor();

private:
    QScopedPointer<ApplicationPrivate> d;
};

// The running application's facade.
Application *application();
// The running application's document manager facade.
DocumentManager *documentManager();
}

#endif
