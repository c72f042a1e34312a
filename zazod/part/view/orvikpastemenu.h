#ifndef ORVIK_PASTEMENU_H
#define ORVIK_PASTEMENU_H

// The view's "edit_paste_menu": the editor's clipboard history, newest text
// first, rebuilt each time it opens; an entry pastes its text into the view.
// Owned by the view's action table.

#include <vactionmenu.h>

class ZazodView;

class ZazodPasteMenu : public VActionMenu
{
    Q_OBJECT

public:
    ZazodPasteMenu(const QString &text, ZazodView *view);

private Q_SLOTS:
    void slotAboutToShow();
    void paste();

private:
    ZazodView *m_view;
};

#endif
