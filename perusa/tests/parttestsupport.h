#ifndef PERUSA_PARTTESTSUPPORT_H
#define PERUSA_PARTTESTSUPPORT_H

// What the viewer component's tests share.

#include "presentationwidget.h"

#include <QApplication>

namespace PartTestSupport
{
// The open presentation: a window of its own, outside the part's widgets.
inline PresentationWidget *openPresentation()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *presentation = qobject_cast<PresentationWidget *>(widget))
            return presentation;
    }
    return nullptr;
}
}

#endif
