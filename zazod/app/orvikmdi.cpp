#include "orvikmdi.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QHash>

namespace ZazodMDI
{

ToolView::ToolView(MainWindow *mainwin, const QString &identifier, Zazod::Plugin *plugin, const QPixmap &icon,
                   const QString &text, QWidget *parent)
    : VVBox(parent)
    , m_mainWin(mainwin)
    , m_id(identifier)
    , m_plugin(plugin)
    , m_icon(icon)
    , m_text(text)
{
    setMinimumSize(80, 80);
}

ToolView::~ToolView() = default;

MainWindow *ToolView::mainWindow() const
{
    return m_mainWin;
}

QString ToolView::id() const
{
    return m_id;
}

QString ToolView::text() const
{
    return m_text;
}

QPixmap ToolView::icon() const
{
    return m_icon;
}

Zazod::Plugin *ToolView::plugin() const
{
    return m_plugin;
}

VMultiTabBar::VMultiTabBarPosition ToolView::position() const
{
    return m_position;
}

void ToolView::setPosition(VMultiTabBar::VMultiTabBarPosition position)
{
    m_position = position;
}

class MainWindowPrivate
{
public:
    VVBox *centralBox = nullptr;
    QList<QPointer<ToolView>> toolViews;
    int style = VMultiTabBar::KDEV3ICON;
    bool sidebarsVisible = true;
    VConfig *restoreConfig = nullptr;
    QString restoreGroup;

    bool restoring() const
    {
        return restoreConfig && restoreConfig->hasGroup(restoreGroup);
    }
};

MainWindow::MainWindow(QWidget *parentWidget)
    : Plexa::MainWindow(parentWidget, Qt::Window)
    , d(new MainWindowPrivate)
{
    d->centralBox = new VVBox(this);
    d->centralBox->setObjectName(QStringLiteral("zazodmdi_centralwidget"));
    setCentralWidget(d->centralBox);
}

MainWindow::~MainWindow()
{
    // Tool views go before the central widget, as plug-ins expect.
    for (const QPointer<ToolView> &view : qAsConst(d->toolViews)) {
        delete view.data();
    }
}

QWidget *MainWindow::centralWidget() const
{
    return d->centralBox;
}

ToolView *MainWindow::createToolView(Zazod::Plugin *plugin, const QString &identifier,
                                     VMultiTabBar::VMultiTabBarPosition pos, const QPixmap &icon,
                                     const QString &text)
{
    if (toolView(identifier)) {
        return nullptr;
    }
    if (d->restoring()) {
        const VConfigGroup group(d->restoreConfig, d->restoreGroup);
        pos = VMultiTabBar::VMultiTabBarPosition(
            group.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Position").arg(identifier), int(pos)));
    }
    auto *view = new ToolView(this, identifier, plugin, icon, text, this);
    view->setPosition(pos);
    view->hide();
    d->toolViews.append(view);
    return view;
}

ToolView *MainWindow::toolView(const QString &identifier) const
{
    for (const QPointer<ToolView> &view : qAsConst(d->toolViews)) {
        if (view && view->id() == identifier) {
            return view;
        }
    }
    return nullptr;
}

bool MainWindow::moveToolView(ToolView *widget, VMultiTabBar::VMultiTabBarPosition pos)
{
    if (!widget || widget->mainWindow() != this) {
        return false;
    }
    if (d->restoring()) {
        const VConfigGroup group(d->restoreConfig, d->restoreGroup);
        pos = VMultiTabBar::VMultiTabBarPosition(
            group.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Position").arg(widget->id()), int(pos)));
    }
    widget->setPosition(pos);
    return true;
}

bool MainWindow::showToolView(ToolView *widget)
{
    if (!widget || widget->mainWindow() != this || d->restoring()) {
        return false;
    }
    widget->show();
    return true;
}

bool MainWindow::hideToolView(ToolView *widget)
{
    if (!widget || widget->mainWindow() != this || d->restoring()) {
        return false;
    }
    widget->hide();
    return true;
}

void MainWindow::setToolViewStyle(int style)
{
    d->style = style;
}

int MainWindow::toolViewStyle() const
{
    return d->style;
}

void MainWindow::startRestore(VConfig *config, const QString &group)
{
    d->restoreConfig = config;
    d->restoreGroup = group;
    if (!config || !config->hasGroup(group)) {
        return;
    }
    const VConfigGroup cg(config, group);
    restoreWindowSize(cg);
    setToolViewStyle(cg.readEntry("Zazod-MDI-Sidebar-Style", d->style));
    d->sidebarsVisible = cg.readEntry("Zazod-MDI-Sidebar-Visible", true);
}

void MainWindow::finishRestore()
{
    if (!d->restoreConfig) {
        return;
    }
    if (d->restoreConfig->hasGroup(d->restoreGroup)) {
        const VConfigGroup cg(d->restoreConfig, d->restoreGroup);
        applyMainWindowSettings(cg);
        for (const QPointer<ToolView> &view : qAsConst(d->toolViews)) {
            if (!view) {
                continue;
            }
            const int stored = cg.readEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Position").arg(view->id()),
                                            int(view->position()));
            if (stored != int(view->position())) {
                moveToolView(view, VMultiTabBar::VMultiTabBarPosition(stored));
            }
        }
    }
    d->restoreConfig = nullptr;
    d->restoreGroup.clear();
}

bool MainWindow::isRestoring() const
{
    return d->restoring();
}

void MainWindow::saveSession(VConfigGroup &config)
{
    saveMainWindowSettings(config);
    saveWindowSize(config);
    config.writeEntry("Zazod-MDI-Sidebar-Style", d->style);
    config.writeEntry("Zazod-MDI-Sidebar-Visible", d->sidebarsVisible);
    for (const QPointer<ToolView> &view : qAsConst(d->toolViews)) {
        if (view) {
            config.writeEntry(QStringLiteral("Zazod-MDI-ToolView-%1-Position").arg(view->id()), int(view->position()));
        }
    }
}

}
