/*
 * Sets a tool bar's button style from the global configuration, with a separate key and default
 * for the main tool bar and for the others. Both constructors settle m_mainToolBar before
 * applySettings() uses it to choose the key.
 */
#include "vtoolbar.h"

#include <vconfiggroup.h>
#include <vglobal.h>

VToolBar::VToolBar(QWidget *parent, bool isMainToolBar, bool readConfig)
    : QToolBar(parent)
    , m_mainToolBar(isMainToolBar)
{
    if (isMainToolBar)
        setObjectName(QStringLiteral("mainToolBar"));
    if (readConfig)
        applySettings();
}

VToolBar::VToolBar(const QString &objectName, QWidget *parent, bool readConfig)
    : QToolBar(parent)
    , m_mainToolBar(objectName == QLatin1String("mainToolBar"))
{
    setObjectName(objectName);
    if (readConfig)
        applySettings();
}

VToolBar::~VToolBar() = default;

void VToolBar::applySettings()
{
    const VConfigGroup group(VGlobal::config(), QStringLiteral("Toolbar style"));
    const QString key = m_mainToolBar ? QStringLiteral("ToolButtonStyle")
                                      : QStringLiteral("ToolButtonStyleOtherToolbars");
    // A missing key gives the default for this kind of bar, but an unknown value such as "Foo"
    // falls through to text under the icon for both kinds.
    const QString style = group.readEntry(key, m_mainToolBar ? "TextUnderIcon" : "TextBesideIcon");
    if (style == QLatin1String("IconOnly"))
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else if (style == QLatin1String("TextOnly"))
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (style == QLatin1String("TextBesideIcon"))
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    else
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}
