#ifndef VORLAGE_MARKUPDIRECTOR_P_H
#define VORLAGE_MARKUPDIRECTOR_P_H

#include "markupdirector.h"

#include <QBrush>
#include <QList>
#include <QString>

namespace Vorlage
{

// The formatting state a director carries from one fragment to the next:
// the elements open (innermost last), those waiting to be opened, and the
// value each kind was last opened or became pending with.
class MarkupDirectorPrivate
{
public:
    explicit MarkupDirectorPrivate(MarkupDirector *director)
        : q_ptr(director)
    {
    }

    MarkupDirector *const q_ptr;

    QList<int> openedElements;
    // An ordered set, in the order the kinds were found.
    QList<int> pendingElements;

    QString openedAnchorHref;
    QString pendingAnchorHref;
    QBrush openedForeground = QBrush(Qt::NoBrush);
    QBrush pendingForeground = QBrush(Qt::NoBrush);
    QBrush openedBackground = QBrush(Qt::NoBrush);
    QBrush pendingBackground = QBrush(Qt::NoBrush);
    int openedFontPointSize = 0;
    int pendingFontPointSize = 0;
    QString openedFontFamily;
    QString pendingFontFamily;
};

}

#endif
