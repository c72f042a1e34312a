#ifndef VMAINWINDOW_H
#define VMAINWINDOW_H

// A top-level application window: caption with the modified mark, tool bars
// by name, the stored window size per desktop size, the stored menu-bar,
// status-bar and tool-bar settings, and the session hooks the platform calls.

#include <QMainWindow>
#include <QScopedPointer>

class QToolBar;
class VConfig;
class VConfigGroup;
class VMainWindowPrivate;

class VMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit VMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VMainWindow() override;

    // The caption given last, without the platform's decoration.
    QString caption() const;

    // Whether the command line gave a geometry ("-geometry"); windows then
    // keep it instead of sizing themselves.
    static bool initialGeometrySet();

    // Size of the desktop screen that holds widget (the default screen for
    // null). Tests fix it with setDesktopSizeOverride; an invalid size undoes that.
    static QSize desktopSize(const QWidget *widget);
    static void setDesktopSizeOverride(const QSize &size);

    // The window size, stored under keys that name the desktop size
    // ("Width 1280", "Height 800"), so each desktop size keeps its own.
    void saveWindowSize(const VConfigGroup &config) const;
    void restoreWindowSize(const VConfigGroup &config);
    // The size stored in config for that desktop size, never larger than
    // the desktop (a damaged value must not make a window no screen can
    // show; an empty desktop bounds nothing); an empty size when none is
    // stored.
    static QSize storedWindowSize(const VConfigGroup &config, const QSize &desktop);

    // Menu bar, status bar and tool-bar layout.
    void saveMainWindowSettings(const VConfigGroup &config);
    virtual void applyMainWindowSettings(const VConfigGroup &config, bool force = false);

    // The tool bar of that name, created on first use; "mainToolBar" when empty.
    QToolBar *toolBar(const QString &name = QString());
    QList<QToolBar *> toolBars() const;

    // Saves the window's settings (and, with saveWindowSize, its size) into
    // that group of the application configuration when the window closes.
    void setAutoSaveSettings(const QString &groupName = QStringLiteral("MainWindow"), bool saveWindowSize = true);
    void resetAutoSaveSettings();
    bool autoSaveSettings() const;
    QString autoSaveGroup() const;

    // Session hooks: the desktop session and the application's own sessions
    // call them; the base versions store nothing.
    virtual void saveProperties(VConfigGroup &config);
    virtual void readProperties(const VConfigGroup &config);
    virtual void saveGlobalProperties(VConfig *sessionConfig);
    virtual void readGlobalProperties(VConfig *sessionConfig);

public Q_SLOTS:
    virtual void setCaption(const QString &caption);
    virtual void setCaption(const QString &caption, bool modified);

protected:
    // Asked before the window closes; false keeps it open.
    virtual bool queryClose();
    void closeEvent(QCloseEvent *event) override;

private:
    QScopedPointer<VMainWindowPrivate> d;
};

#endif
