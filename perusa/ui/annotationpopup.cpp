#include "annotationpopup.h"

#include "annotations.h"
#include "guiutils.h"

#include "vlocalizedstring.h"
#include "vmenu.h"

#include <QPoint>

AnnotationPopup::AnnotationPopup(Perusa::Document *document, MenuMode mode, QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_document(document)
    , m_mode(mode)
{
}

void AnnotationPopup::addAnnotation(Perusa::Annotation *annotation, int pageNumber)
{
    const QPair<Perusa::Annotation *, int> pair(annotation, pageNumber);
    if (!m_annotations.contains(pair)) {
        m_annotations.append(pair);
    }
}

void AnnotationPopup::exec(const QPoint &point)
{
    if (m_annotations.isEmpty()) {
        return;
    }
    VMenu menu(m_parent);
    for (const auto &pair : qAsConst(m_annotations)) {
        QMenu *target = &menu;
        if (m_mode == MultiAnnotationMode) {
            target = menu.addMenu(GuiUtils::captionForAnnotation(pair.first));
        }
        QAction *open = target->addAction(i18n("&Open Pop-up Note"));
        Perusa::Annotation *annotation = pair.first;
        const int page = pair.second;
        connect(open, &QAction::triggered, this, [this, annotation, page]() { emit openAnnotationWindow(annotation, page); });
    }
    menu.exec(point);
}
