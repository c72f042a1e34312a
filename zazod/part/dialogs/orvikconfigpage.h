#ifndef ORVIK_CONFIGPAGE_H
#define ORVIK_CONFIGPAGE_H

// The base of every configuration page and tab of the editor: it remembers
// whether the user changed anything since the last apply, so that applying
// an untouched page writes nothing.

#include <penna/configpage.h>

class ZazodConfigPage : public Penna::ConfigPage
{
    Q_OBJECT

public:
    explicit ZazodConfigPage(QWidget *parent = nullptr, const char *name = nullptr);
    ~ZazodConfigPage() override;

    bool hasChanged() const { return m_changed; }

public Q_SLOTS:
    void slotChanged();
    // Shows text (a link's target) as What's This help at the mouse.
    void showWhatsThis(const QString &text);

private Q_SLOTS:
    void somethingHasChanged();

protected:
    // True when there is something to apply; clears the flag.
    bool takeChanged();

private:
    bool m_changed = false;
};

#endif
