/*
 * Puts a label and a filter line side by side, built by a deferred createWidgets unless
 * searchLine() is asked for the line sooner; both share the one cached line.
 */
#include "vtreeviewsearchlinewidget.h"

#include "vtreeviewsearchline.h"
#include "vlocalizedstring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

class VTreeViewSearchLineWidget::Private
{
public:
    // Turns null if the view is deleted before the line exists, which then starts out disabled.
    QPointer<QTreeView> treeView;
    VTreeViewSearchLine *searchLine = nullptr;
};

VTreeViewSearchLineWidget::VTreeViewSearchLineWidget(QWidget *parent, QTreeView *treeView)
    : QWidget(parent)
    , d(new Private)
{
    d->treeView = treeView;
    // By the time this fires the derived constructors have finished, so overrides of createWidgets
    // and createSearchLine take effect.
    QTimer::singleShot(0, this, SLOT(createWidgets()));
}

VTreeViewSearchLineWidget::~VTreeViewSearchLineWidget()
{
    delete d;
}

VTreeViewSearchLine *VTreeViewSearchLineWidget::searchLine() const
{
    if (!d->searchLine)
        d->searchLine = createSearchLine(d->treeView);
    return d->searchLine;
}

void VTreeViewSearchLineWidget::createWidgets()
{
    auto *label = new QLabel(i18n("S&earch:"), this);
    label->setObjectName(QStringLiteral("vexa toolbar widget"));
    searchLine()->show();
    label->setBuddy(d->searchLine);
    label->show();

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(d->searchLine);
}

VTreeViewSearchLine *VTreeViewSearchLineWidget::createSearchLine(QTreeView *treeView) const
{
    return new VTreeViewSearchLine(const_cast<VTreeViewSearchLineWidget *>(this), treeView);
}
