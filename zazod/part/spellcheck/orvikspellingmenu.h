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
    // Whether the next menu offers the misspelling under the pointer (true)
    // or the one at the caret.
    void setUseMouseForMisspelledRange(bool useMouse) { m_useMouseForMisspelledRange = useMouse; }
    bool useMouseForMisspelledRange() const { return m_useMouseForMisspelledRange; }

private:
    ZazodView *m_view;
    bool m_visible = false;
    bool m_useMouseForMisspelledRange = false;
};

#endif
