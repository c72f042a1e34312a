/*
 * Builds a menu action from a bookmark's title and URL as they stand at construction, and passes
 * the bookmark to its owner when triggered.
 */
#include "vbookmarkaction.h"

#include "vbookmarkowner.h"

#include <QGuiApplication>

// A single ampersand would mark a shortcut letter, so "R&D" is stored as "R&&D" and shows as
// "R&D".
VBookmarkAction::VBookmarkAction(const VBookmark &bookmark, VBookmarkOwner *owner, QObject *parent)
    : VAction(bookmark.fullText().replace(QLatin1Char('&'), QLatin1String("&&")), parent)
    , m_bookmark(bookmark)
    , m_owner(owner)
{
    setIconText(text());
    setToolTip(bookmark.url().toDisplayString(QUrl::PreferLocalFile));
    connect(this, &QAction::triggered, this,
            [this] { slotSelected(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()); });
}

VBookmarkAction::~VBookmarkAction() = default;

VBookmark VBookmarkAction::bookmark() const
{
    return m_bookmark;
}

void VBookmarkAction::slotSelected(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Without an owner a trigger does nothing.
    if (m_owner)
        m_owner->openBookmark(m_bookmark, buttons, modifiers);
}
