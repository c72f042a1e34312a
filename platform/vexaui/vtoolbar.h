#ifndef VTOOLBAR_H
#define VTOOLBAR_H

// A tool bar that can take the user's tool bar style from the global
// settings (group "Toolbar style", keys "ToolButtonStyle" and
// "ToolButtonStyleOtherToolbars": "IconOnly", "TextOnly", "TextBesideIcon",
// "TextUnderIcon").

#include <QToolBar>

class VToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit VToolBar(QWidget *parent, bool isMainToolBar = false, bool readConfig = true);
    VToolBar(const QString &objectName, QWidget *parent, bool readConfig = true);
    ~VToolBar() override;

    bool isMainToolBar() const { return m_mainToolBar; }
    // Applies the style of the global settings.
    void applySettings();

private:
    bool m_mainToolBar;
};

#endif
