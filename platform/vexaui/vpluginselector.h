#ifndef VPLUGINSELECTOR_H
#define VPLUGINSELECTOR_H

// A list of plug-ins with a check mark each, grouped by category. The marks
// start from the infos' enabled states (load) or their defaults (defaults);
// updatePluginsState copies them back into the infos.

#include "vplugininfo.h"

#include <QScopedPointer>
#include <QWidget>

class VPluginSelectorPrivate;

class VPluginSelector : public QWidget
{
    Q_OBJECT
public:
    enum PluginLoadMethod { ReadConfigFile = 0, IgnoreConfigFile };

    explicit VPluginSelector(QWidget *parent = nullptr);
    ~VPluginSelector() override;

    void addPlugins(const QList<VPluginInfo> &pluginInfoList, PluginLoadMethod pluginLoadMethod = ReadConfigFile,
                    const QString &categoryName = QString(), const QString &categoryKey = QString());
    // The check mark of the plug-in of that name; false for an unknown name.
    bool isChecked(const QString &pluginName) const;
    void setChecked(const QString &pluginName, bool checked);

public Q_SLOTS:
    void load();
    void save();
    void defaults();
    void updatePluginsState();

Q_SIGNALS:
    void changed(bool hasChanged);
    void configCommitted(const QByteArray &componentName);

private:
    QScopedPointer<VPluginSelectorPrivate> d;
};

#endif
