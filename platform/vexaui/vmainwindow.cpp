/*
 * Keeps a window's caption, bars and size, and stores the layout in a configuration group.
 * setAutoSaveSettings names the group and applies what it holds; closeEvent writes the settings
 * back, or the destructor does if no accepted close has done so. Sizes are stored under keys built
 * from the desktop size, and the same desktopSize call serves saving and restoring, so the keys
 * match. Tool bars are identified by object name, both for lookup and in the saved state.
 */
#include "vmainwindow.h"

#include "vglobalsettings.h"

#include <vconfiggroup.h>
#include <vglobal.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace
{
// The initial size is invalid and means no override. Qt counts 0x0 as valid, so that size would be
// used as an override.
QSize s_desktopSizeOverride;

QStatusBar *ownStatusBar(const QMainWindow *window)
{
    // Searches the direct children instead of calling statusBar(), which would create a bar in a
    // window that has none.
    return window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
}
}

class VMainWindowPrivate
{
public:
    QString caption;
    // An empty name means automatic saving is off.
    QString autoSaveGroup;
    bool autoSaveWindowSize = false;
    // Set when closeEvent has saved, so the destructor does not write again; setAutoSaveSettings
    // clears it.
    bool autoSaved = false;
};

VMainWindow::VMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , d(new VMainWindowPrivate)
{
}

VMainWindow::~VMainWindow()
{
    // Covers a window destroyed without being closed. The QMainWindow base is still intact in this
    // body, so its bars and size can be read.
    if (!d->autoSaveGroup.isEmpty() && !d->autoSaved) {
        const VConfigGroup group(VGlobal::config(), d->autoSaveGroup);
        saveMainWindowSettings(group);
        if (d->autoSaveWindowSize) {
            saveWindowSize(group);
        }
    }
}

void VMainWindow::setAutoSaveSettings(const QString &groupName, bool saveWindowSize)
{
    d->autoSaveGroup = groupName;
    d->autoSaveWindowSize = saveWindowSize;
    d->autoSaved = false;
    const VConfigGroup group(VGlobal::config(), groupName);
    // Applies the stored layout at once. Tool bars should exist with their object names by now,
    // because restoreState matches existing bars by name.
    applyMainWindowSettings(group);
    if (saveWindowSize) {
        restoreWindowSize(group);
    }
}

void VMainWindow::resetAutoSaveSettings()
{
    d->autoSaveGroup.clear();
}

bool VMainWindow::autoSaveSettings() const
{
    return !d->autoSaveGroup.isEmpty();
}

QString VMainWindow::autoSaveGroup() const
{
    return d->autoSaveGroup;
}

QString VMainWindow::caption() const
{
    return d->caption;
}

bool VMainWindow::initialGeometrySet()
{
    const QStringList arguments = QCoreApplication::arguments();
    // Matches whole arguments only: "-geometry" followed by a separate value is found,
    // "-geometry=800x600" is not.
    return arguments.contains(QLatin1String("-geometry")) || arguments.contains(QLatin1String("--geometry"));
}

QSize VMainWindow::desktopSize(const QWidget *widget)
{
    if (s_desktopSizeOverride.isValid()) {
        return s_desktopSizeOverride;
    }
    return VGlobalSettings::desktopGeometry(widget).size();
}

void VMainWindow::setDesktopSizeOverride(const QSize &size)
{
    s_desktopSizeOverride = size;
}

void VMainWindow::saveWindowSize(const VConfigGroup &config) const
{
    VConfigGroup group = config;
    // Uses the parent's screen, as restoreWindowSize does; a window without a parent gets the
    // default screen.
    const QSize desktop = desktopSize(parentWidget());
    group.writeEntry(QStringLiteral("Width %1").arg(desktop.width()), width());
    group.writeEntry(QStringLiteral("Height %1").arg(desktop.height()), height());
}

QSize VMainWindow::storedWindowSize(const VConfigGroup &config, const QSize &desktop)
{
    const int w = config.readEntry(QStringLiteral("Width %1").arg(desktop.width()), 0);
    const int h = config.readEntry(QStringLiteral("Height %1").arg(desktop.height()), 0);
    // A missing entry reads as 0, so a size lacking either half, or with a negative one, counts as
    // not stored.
    if (w <= 0 || h <= 0)
        return QSize();
    // On a 1280x800 desktop, a stored 1500x700 comes back as 1280x700.
    return desktop.isEmpty() ? QSize(w, h) : QSize(qMin(w, desktop.width()), qMin(h, desktop.height()));
}

void VMainWindow::restoreWindowSize(const VConfigGroup &config)
{
    const QSize size = storedWindowSize(config, desktopSize(parentWidget()));
    // Without a stored size the window keeps the one it has.
    if (!size.isEmpty())
        resize(size);
}

void VMainWindow::saveMainWindowSettings(const VConfigGroup &config)
{
    VConfigGroup group = config;
    if (QMenuBar *bar = findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden tells whether the bar itself was hidden. isVisible would also be false while
        // the window is not shown, and would store "Disabled" for a bar nobody turned off.
        group.writeEntry("MenuBar", bar->isHidden() ? "Disabled" : "Enabled");
    }
    if (QStatusBar *bar = ownStatusBar(this)) {
        group.writeEntry("StatusBar", bar->isHidden() ? "Disabled" : "Enabled");
    }
    // The state is binary; Base64 makes it plain text for the configuration.
    group.writeEntry("State", saveState().toBase64());
}

void VMainWindow::applyMainWindowSettings(const VConfigGroup &config, bool force)
{
    Q_UNUSED(force);
    // menuBar() creates a bar when there is none, so it is called only if the group has an entry.
    if (config.hasKey(QStringLiteral("MenuBar"))) {
        menuBar()->setVisible(config.readEntry("MenuBar", "Enabled") != QLatin1String("Disabled"));
    }
    if (config.hasKey(QStringLiteral("StatusBar"))) {
        if (QStatusBar *bar = ownStatusBar(this)) {
            bar->setVisible(config.readEntry("StatusBar", "Enabled") != QLatin1String("Disabled"));
        }
    }
    const QByteArray state = QByteArray::fromBase64(config.readEntry("State", QByteArray()));
    // Without a stored state the current layout stays as it is.
    if (!state.isEmpty()) {
        restoreState(state);
    }
}

QToolBar *VMainWindow::toolBar(const QString &name)
{
    const QString wanted = name.isEmpty() ? QStringLiteral("mainToolBar") : name;
    const QList<QToolBar *> bars = toolBars();
    for (QToolBar *bar : bars) {
        if (bar->objectName() == wanted) {
            return bar;
        }
    }
    auto *bar = new QToolBar(this);
    // The name lets the next call find this bar, and saveState needs it to record the bar's place.
    bar->setObjectName(wanted);
    addToolBar(bar);
    return bar;
}

QList<QToolBar *> VMainWindow::toolBars() const
{
    return findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void VMainWindow::saveProperties(VConfigGroup &) { }

void VMainWindow::readProperties(const VConfigGroup &) { }

void VMainWindow::saveGlobalProperties(VConfig *) { }

void VMainWindow::readGlobalProperties(VConfig *) { }

void VMainWindow::setCaption(const QString &caption)
{
    setCaption(caption, false);
}

void VMainWindow::setCaption(const QString &caption, bool modified)
{
    d->caption = caption;
    const QString application = QGuiApplication::applicationDisplayName();
    QString title = caption;
    if (!caption.isEmpty()) {
        // Qt shows "[*]" as an asterisk while the window is modified and hides it otherwise.
        title += QLatin1String("[*]");
    }
    // With the display name "Editor", the caption "Notes" gives "Notes[*] – Editor", an empty
    // caption gives "Editor", and the caption "Editor" gives "Editor[*]" without repeating the
    // name.
    if (!application.isEmpty() && caption != application) {
        title = title.isEmpty() ? application : title + QStringLiteral(" \u2013 ") + application;
    }
    // The title goes first, so that the placeholder is in place when the modified flag is set.
    setWindowTitle(title);
    setWindowModified(modified);
}

bool VMainWindow::queryClose()
{
    return true;
}

void VMainWindow::closeEvent(QCloseEvent *event)
{
    // Nothing is saved when queryClose refuses; the ignored event keeps the window open.
    if (queryClose()) {
        if (!d->autoSaveGroup.isEmpty()) {
            const VConfigGroup group(VGlobal::config(), d->autoSaveGroup);
            saveMainWindowSettings(group);
            if (d->autoSaveWindowSize) {
                saveWindowSize(group);
            }
            d->autoSaved = true;
        }
        event->accept();
    } else {
        event->ignore();
    }
}
