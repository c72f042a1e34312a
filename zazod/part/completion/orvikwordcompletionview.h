#ifndef ORVIK_WORDCOMPLETIONVIEW_H
#define ORVIK_WORDCOMPLETIONVIEW_H

// The word-completion actions of one view, created once per view as its
// child.

#include <QObject>

class VActionCollection;

namespace Penna
{
class View;
}

class ZazodWordCompletionView : public QObject
{
    Q_OBJECT

public:
    ZazodWordCompletionView(Penna::View *view, VActionCollection *ac);

    Penna::View *view() const { return m_view; }

private:
    Penna::View *m_view;
};

#endif
