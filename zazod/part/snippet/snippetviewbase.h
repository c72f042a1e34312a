/*
 * Creates and arranges the two widgets of the panel; a class that inherits it calls setupUi()
 * once, before it touches the member pointers, which are unset until then.
 */
#ifndef SNIPPETVIEWBASE_H
#define SNIPPETVIEWBASE_H

// The form of the snippet panel: a filter line above the tree of
// repositories and snippets.

#include <vlineedit.h>
#include <vlocalizedstring.h>

#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

class Ui_SnippetViewBase
{
public:
    QVBoxLayout *vboxLayout;
    QHBoxLayout *hboxLayout;
    VLineEdit *filterText;
    QTreeView *snippetTree;

    void setupUi(QWidget *base)
    {
        base->setObjectName(QStringLiteral("SnippetViewBase"));
        base->resize(210, 377);
        // The widgets and this outer layout have the base as parent and are destroyed with it.
        vboxLayout = new QVBoxLayout(base);
        vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
        vboxLayout->setSpacing(2);
        vboxLayout->setContentsMargins(0, 0, 0, 0);
        // Made without a parent; addLayout() below hands it to the outer layout.
        hboxLayout = new QHBoxLayout;
        hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
        hboxLayout->setSpacing(0);
        filterText = new VLineEdit(base);
        filterText->setObjectName(QStringLiteral("filterText"));
        filterText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Set by name, so a misspelt property would still compile and merely have no effect.
        filterText->setProperty("showClearButton", true);
        filterText->setClickMessage(i18n("Filter..."));
        filterText->setToolTip(i18n("Define filter here"));
        hboxLayout->addWidget(filterText);
        vboxLayout->addLayout(hboxLayout);
        snippetTree = new QTreeView(base);
        snippetTree->setObjectName(QStringLiteral("snippetTree"));
        vboxLayout->addWidget(snippetTree);
        // Tab moves from the filter line to the tree; both widgets must exist by now.
        QWidget::setTabOrder(filterText, snippetTree);
    }
};

#endif
