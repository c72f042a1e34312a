#ifndef VBOOKMARKACTION_H
#define VBOOKMARKACTION_H

// A menu action for one bookmark: its text is the bookmark's title, and
// triggering it hands the bookmark to the owner's openBookmark.

#include <conduit/vbookmark.h>

#include <vaction.h>

class VBookmarkOwner;

class VBookmarkAction : public VAction
{
    Q_OBJECT
public:
    VBookmarkAction(const VBookmark &bookmark, VBookmarkOwner *owner, QObject *parent);
    ~VBookmarkAction() override;

    VBookmark bookmark() const;

private Q_SLOTS:
    void slotSelected(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

private:
    VBookmark m_bookmark;
    VBookmarkOwner *m_owner;
};

#endif
