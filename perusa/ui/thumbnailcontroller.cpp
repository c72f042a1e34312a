/*
 * Builds a small fixed toolbar with one checkable button that switches the thumbnail list's
 * bookmark filter.
 */
#include "thumbnailcontroller.h"

#include "settings.h"
#include "thumbnaillist.h"

#include "vicon.h"
#include "vlocalizedstring.h"

#include <QAction>

ThumbnailController::ThumbnailController(QWidget *parent, ThumbnailList *list)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("ThumbsControlBar"));
    setIconSize(QSize(16, 16));
    setMovable(false);
    QSizePolicy sp = sizePolicy();
    sp.setVerticalPolicy(QSizePolicy::Minimum);
    setSizePolicy(sp);

    QAction *showBookmarkOnlyAction = addAction(VIcon(QStringLiteral("bookmarks")), i18n("Show bookmarked pages only"));
    showBookmarkOnlyAction->setCheckable(true);
    connect(showBookmarkOnlyAction, &QAction::toggled, list, &ThumbnailList::slotFilterBookmarks);
    // Must follow the connect: a saved true emits toggled() and so filters the list at once, while
    // false changes nothing and emits no signal.
    showBookmarkOnlyAction->setChecked(Perusa::Settings::filterBookmarks());
}
