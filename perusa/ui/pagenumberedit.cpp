/*
 * Limits the typed number to 1 up to the page count through a validator.
 */
#include "pagenumberedit.h"

#include <QIntValidator>

PageNumberEdit::PageNumberEdit(MiniBar *parent)
    : PagesEdit(parent)
    , m_validator(new QIntValidator(1, 1, this))
{
    setValidator(m_validator);
}

void PageNumberEdit::setPagesNumber(int pages)
{
    m_validator->setTop(pages);
}
