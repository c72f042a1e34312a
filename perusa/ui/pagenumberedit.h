#ifndef PAGENUMBEREDIT_H
#define PAGENUMBEREDIT_H

// The page bar's entry for a page number, 1 to the page count.

#include "pagesedit.h"

class QIntValidator;

class PageNumberEdit : public PagesEdit
{
    Q_OBJECT
public:
    explicit PageNumberEdit(MiniBar *parent);

    void setPagesNumber(int pages);

private:
    QIntValidator *m_validator;
};

#endif
