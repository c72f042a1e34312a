#include "orvikargumenthinttree.h"

#include "orvikcompletionwidget.h"

#include <QAbstractItemModel>
#include <QHeaderView>

ZazodArgumentHintTree::ZazodArgumentHintTree(ZazodCompletionWidget *parent)
    : ExpandingTree(nullptr)
    , m_parent(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFocusPolicy(Qt::ClickFocus);
    setUniformRowHeights(false);
    header()->hide();
    setRootIsDecorated(false);
    setIndentation(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The popup may go first; the window follows it from the event loop.
    connect(parent, &QObject::destroyed, this, &QObject::deleteLater);
}

void ZazodArgumentHintTree::updateGeometry(QRect rect)
{
    if (!model() || model()->rowCount() == 0) {
        hide();
        return;
    }
    setGeometry(rect);
}

void ZazodArgumentHintTree::clearCompletion()
{
    setCurrentIndex(QModelIndex());
}

bool ZazodArgumentHintTree::nextCompletion()
{
    return false;
}

bool ZazodArgumentHintTree::previousCompletion()
{
    return false;
}

bool ZazodArgumentHintTree::pageDown()
{
    return false;
}

bool ZazodArgumentHintTree::pageUp()
{
    return false;
}

void ZazodArgumentHintTree::top()
{
}

void ZazodArgumentHintTree::bottom()
{
}
