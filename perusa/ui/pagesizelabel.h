#ifndef PAGESIZELABEL_H
#define PAGESIZELABEL_H

// The bottom bar's label with the paper size of the current page, for
// documents whose pages differ in size. It observes the document, which
// its creator registers it with and which must outlive it.

#include "observer.h"

#include "vsqueezedtextlabel.h"

namespace Perusa
{
class Document;
}

class PageSizeLabel : public VSqueezedTextLabel, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    PageSizeLabel(QWidget *parent, Perusa::Document *document);
    ~PageSizeLabel() override;

    void notifyCurrentPageChanged(int previous, int current) override;

private:
    Perusa::Document *m_document;
};

#endif
