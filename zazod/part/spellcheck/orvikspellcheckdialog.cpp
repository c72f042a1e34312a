#include "orvikspellcheckdialog.h"

#include "orvikview.h"

ZazodSpellCheckDialog::ZazodSpellCheckDialog(ZazodView *view)
    : QObject(view)
    , m_view(view)
{
}
