#ifndef PENNA_CONFIGPAGE_H
#define PENNA_CONFIGPAGE_H

// A page of the editor's configuration dialog.

#include <QWidget>

namespace Penna
{
class ConfigPage : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigPage(QWidget *parent = nullptr);
    ~ConfigPage() override;

public Q_SLOTS:
    // Stores the page's choices in the settings.
    virtual void apply() = 0;
    // Fills the page from the settings again.
    virtual void reset() = 0;
    // Fills the page with the built-in defaults.
    virtual void defaults() = 0;

Q_SIGNALS:
    // The user changed something on the page.
    void changed();
};
}

#endif
