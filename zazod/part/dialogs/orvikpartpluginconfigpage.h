#ifndef ORVIK_PARTPLUGINCONFIGPAGE_H
#define ORVIK_PARTPLUGINCONFIGPAGE_H

// The Extensions page: which part plug-ins are active.

#include "orvikconfigpage.h"

#include <vplugininfo.h>

#include <QList>

class VPluginSelector;

class ZazodPartPluginConfigPage : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodPartPluginConfigPage(QWidget *parent);
    ~ZazodPartPluginConfigPage() override;

    VPluginSelector *selector() const { return m_selector; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private:
    VPluginSelector *m_selector;
    // Entry i describes entry i of the manager's list.
    QList<VPluginInfo> m_plugins;
};

#endif
