#ifndef ZAZOD_PLUGINCONFIGPAGEINTERFACE_H
#define ZAZOD_PLUGINCONFIGPAGEINTERFACE_H

// What a plug-in offers the application's configuration dialog: pages, and
// the interface through which the dialog finds and makes them.

#include <QString>
#include <QWidget>

class VIcon;

namespace Zazod
{

class PluginConfigPage : public QWidget
{
    Q_OBJECT
public:
    explicit PluginConfigPage(QWidget *parent = nullptr, const char *name = nullptr);
    ~PluginConfigPage() override;

    // Stores the page's settings; called on Apply and OK.
    virtual void apply() = 0;
    // Puts the stored settings back into the page, and the defaults.
    virtual void reset() = 0;
    virtual void defaults() = 0;

Q_SIGNALS:
    // The user changed something on the page.
    void changed();
};

class PluginConfigPageInterface
{
public:
    // Every interface object gets its own odd number: 1, 3, 5, ...
    PluginConfigPageInterface();
    virtual ~PluginConfigPageInterface();

    uint pluginConfigPageInterfaceNumber() const;

    // How many pages the plug-in offers; 0 means none.
    virtual uint pageCount() const = 0;
    virtual PluginConfigPage *createPage(uint number = 0, QWidget *parent = nullptr, const char *name = nullptr) = 0;
    virtual QString pageName(uint number = 0) const = 0;
    virtual QString pageHeader(uint number = 0) const = 0;
    virtual VIcon pageIcon(uint number = 0) const = 0;

private:
    uint m_number;
};

}

Q_DECLARE_INTERFACE(Zazod::PluginConfigPageInterface, "org.vexa.Zazod.PluginConfigPageInterface")

#endif
