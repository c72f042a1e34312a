#include "orvikwordcompletionview.h"

#include <penna/view.h>

ZazodWordCompletionView::ZazodWordCompletionView(Penna::View *view, VActionCollection *)
    : QObject(view)
    , m_view(view)
{
}
