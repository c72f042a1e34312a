#ifndef ORVIK_SPELLINGMENU_H
#define ORVIK_SPELLINGMENU_H

// The spelling suggestions submenu of one view (a child object of it).

#include <QObject>

class ZazodView;

class ZazodSpellingMenu : public QObject
{
    Q_OBJECT

public:
    explicit ZazodSpellingMenu(ZazodView *view);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

private:
    ZazodView *m_view;
    bool m_visible = false;
};

#endif
