#ifndef MAGNIFIERVIEW_H
#define MAGNIFIERVIEW_H

#include "observer.h"

#include <QWidget>

namespace Perusa {
class Document;
}

// The magnifier window of the page view: a hidden child widget and a
// document observer of its own, so that it gets its own page images. The
// page view owns it.
class MagnifierView : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    MagnifierView(Perusa::Document *document, QWidget *parent);
    ~MagnifierView() override;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;

private:
    Perusa::Document *m_document;
    QVector<Perusa::Page *> m_pages;
};

#endif
