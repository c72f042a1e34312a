/*
 * setupUi creates the widgets, arranges them in nested layouts, sets label buddies and tab order,
 * then has retranslateUi fill in the texts before slots are connected by name. The outer row holds
 * a grid on the left and a narrow column with mutate on the right. retranslateUi writes through
 * the pointers setupUi fills, so it must not run first; later it may run again by itself.
 */
#ifndef ORVIK_POWERSEARCHBAR_H
#define ORVIK_POWERSEARCHBAR_H

// The form of the search bar's search-and-replace face: pattern and
// replacement boxes, their buttons, the search mode, match case, selection
// only, find all and the switch to the incremental form. Built into its
// widget by ZazodSearchBar, which connects and fills it.

#include <vcombobox.h>
#include <vlocalizedstring.h>
#include <vpushbutton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

// The pointers are null until setupUi has run. The widgets and layouts end up owned by the widget
// passed to it, so nothing is deleted here, and the pointers must not be used once that widget is
// gone.
class Ui_PowerSearchBar
{
public:
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    // The label numbers do not follow the rows: label belongs to pattern, label_3 to replacement
    // and label_2 to searchMode.
    QLabel *label = nullptr;
    VComboBox *pattern = nullptr;
    QPushButton *findNext = nullptr;
    QPushButton *findPrev = nullptr;
    QLabel *label_3 = nullptr;
    VComboBox *replacement = nullptr;
    QPushButton *replaceNext = nullptr;
    QPushButton *replaceAll = nullptr;
    QFrame *line_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QComboBox *searchMode = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QCheckBox *matchCase = nullptr;
    QCheckBox *selectionOnly = nullptr;
    QLabel *label_2 = nullptr;
    VPushButton *findAll = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QToolButton *mutate = nullptr;
    QSpacerItem *verticalSpacer = nullptr;

    // Call this once, on a widget that has no layout yet: Qt does not install a second one, and
    // another call would overwrite the pointers to the first set of widgets.
    void setupUi(QWidget *PowerSearchBar)
    {
        if (PowerSearchBar->objectName().isEmpty())
            PowerSearchBar->setObjectName(QStringLiteral("PowerSearchBar"));
        PowerSearchBar->resize(100, 99);
        // Takes all the width it can get; the height may grow but not drop below the size hint.
        PowerSearchBar->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));

        horizontalLayout_2 = new QHBoxLayout(PowerSearchBar);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

        // This layout has no parent until addLayout below puts it into the outer row. Column 0
        // holds labels, column 1 the boxes, columns 2 and 3 buttons; the rows are find, replace, a
        // dividing line and the options.
        gridLayout = new QGridLayout();
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);

        label = new QLabel(PowerSearchBar);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        gridLayout->addWidget(label, 0, 0, 1, 1);

        pattern = new VComboBox(PowerSearchBar);
        pattern->setObjectName(QStringLiteral("pattern"));
        pattern->setEditable(true);
        pattern->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
        pattern->setFocusPolicy(Qt::WheelFocus);
        // The width hint comes from the minimum contents length, not from the entries, so a long
        // entry does not widen the bar.
        pattern->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        gridLayout->addWidget(pattern, 0, 1, 1, 1);

        findNext = new QPushButton(PowerSearchBar);
        findNext->setObjectName(QStringLiteral("findNext"));
        gridLayout->addWidget(findNext, 0, 2, 1, 1);

        findPrev = new QPushButton(PowerSearchBar);
        findPrev->setObjectName(QStringLiteral("findPrev"));
        findPrev->setIcon(QIcon());
        gridLayout->addWidget(findPrev, 0, 3, 1, 1);

        label_3 = new QLabel(PowerSearchBar);
        label_3->setObjectName(QStringLiteral("label_3"));
        label_3->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        gridLayout->addWidget(label_3, 1, 0, 1, 1);

        replacement = new VComboBox(PowerSearchBar);
        replacement->setObjectName(QStringLiteral("replacement"));
        replacement->setEditable(true);
        replacement->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
        replacement->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        gridLayout->addWidget(replacement, 1, 1, 1, 1);

        replaceNext = new QPushButton(PowerSearchBar);
        replaceNext->setObjectName(QStringLiteral("replaceNext"));
        gridLayout->addWidget(replaceNext, 1, 2, 1, 1);

        replaceAll = new QPushButton(PowerSearchBar);
        replaceAll->setObjectName(QStringLiteral("replaceAll"));
        gridLayout->addWidget(replaceAll, 1, 3, 1, 1);

        line_2 = new QFrame(PowerSearchBar);
        line_2->setObjectName(QStringLiteral("line_2"));
        line_2->setFrameShape(QFrame::HLine);
        line_2->setFrameShadow(QFrame::Sunken);
        gridLayout->addWidget(line_2, 2, 0, 1, 4);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setSpacing(6);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        // The margins are read back first so that just the right one changes, to 6.
        int left = 0, top = 0, right = 0, bottom = 0;
        horizontalLayout->getContentsMargins(&left, &top, &right, &bottom);
        horizontalLayout->setContentsMargins(left, top, 6, bottom);

        searchMode = new QComboBox(PowerSearchBar);
        searchMode->setObjectName(QStringLiteral("searchMode"));
        searchMode->setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed));
        // Four is the number of modes retranslateUi inserts; change both together.
        searchMode->setMaxVisibleItems(4);
        searchMode->setFrame(true);
        horizontalLayout->addWidget(searchMode);

        // With no width of its own, the spacer takes up the spare room and pushes the check boxes
        // to the right, away from searchMode.
        horizontalSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);

        matchCase = new QCheckBox(PowerSearchBar);
        matchCase->setObjectName(QStringLiteral("matchCase"));
        horizontalLayout->addWidget(matchCase);

        selectionOnly = new QCheckBox(PowerSearchBar);
        selectionOnly->setObjectName(QStringLiteral("selectionOnly"));
        horizontalLayout->addWidget(selectionOnly);

        // Spans columns 1 and 2, leaving column 0 of this row to label_2 and column 3 to findAll.
        gridLayout->addLayout(horizontalLayout, 3, 1, 1, 2);

        label_2 = new QLabel(PowerSearchBar);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        gridLayout->addWidget(label_2, 3, 0, 1, 1);

        findAll = new VPushButton(PowerSearchBar);
        findAll->setObjectName(QStringLiteral("findAll"));
        gridLayout->addWidget(findAll, 3, 3, 1, 1);

        horizontalLayout_2->addLayout(gridLayout);

        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

        mutate = new QToolButton(PowerSearchBar);
        mutate->setObjectName(QStringLiteral("mutate"));
        mutate->setIcon(QIcon());
        mutate->setAutoRaise(true);
        verticalLayout_2->addWidget(mutate);

        // Takes the spare height below mutate, which keeps the button at the top.
        verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout_2->addItem(verticalSpacer);

        horizontalLayout_2->addLayout(verticalLayout_2);

        label->setBuddy(pattern);
        label_3->setBuddy(replacement);
        label_2->setBuddy(searchMode);

        // Each call places its second widget after its first, so the pairs have to follow one
        // another as a chain. Without them Tab would go in order of creation, from pattern to
        // findNext before replacement.
        QWidget::setTabOrder(pattern, replacement);
        QWidget::setTabOrder(replacement, findNext);
        QWidget::setTabOrder(findNext, findPrev);
        QWidget::setTabOrder(findPrev, replaceNext);
        QWidget::setTabOrder(replaceNext, replaceAll);
        QWidget::setTabOrder(replaceAll, searchMode);
        QWidget::setTabOrder(searchMode, matchCase);
        QWidget::setTabOrder(matchCase, selectionOnly);
        QWidget::setTabOrder(selectionOnly, findAll);
        QWidget::setTabOrder(findAll, mutate);

        // Filling searchMode changes its current index and emits signals; done before the next
        // call, this does not reach slots connected by name.
        retranslateUi(PowerSearchBar);

        // Connects slots of the widget named like on_findNext_clicked to the child with that
        // object name, so renaming an object here can silently cut a connection.
        QMetaObject::connectSlotsByName(PowerSearchBar);
    }

    // After a change of language this can run again, but refilling searchMode puts it back to
    // index 0; a caller that wants to keep the chosen mode has to restore it.
    void retranslateUi(QWidget *PowerSearchBar)
    {
        Q_UNUSED(PowerSearchBar);
        // The letters marked with "&" in this form all differ, so that each shortcut reaches one
        // widget; a new text needs a free letter.
        label->setText(i18n("F&ind:"));
        pattern->setToolTip(i18n("Text to search for"));
        findNext->setToolTip(i18n("Jump to next match"));
        findNext->setText(i18n("&Next"));
        findPrev->setToolTip(i18n("Jump to previous match"));
        findPrev->setText(i18n("&Previous"));
        label_3->setText(i18n("Rep&lace:"));
        replacement->setToolTip(i18n("Text to replace with"));
        replaceNext->setToolTip(i18n("Replace next match"));
        replaceNext->setText(i18n("&Replace"));
        replaceAll->setToolTip(i18n("Replace all matches"));
        replaceAll->setText(i18n("Replace &All"));
        // The indices are the search modes: plain text, whole words, escape
        // sequences, regular expression.
        searchMode->clear();
        searchMode->insertItems(0, QStringList() << i18n("Plain text") << i18n("Whole words")
                                                 << i18n("Escape sequences") << i18n("Regular expression"));
        searchMode->setToolTip(i18n("Search mode"));
        matchCase->setToolTip(i18n("Case-sensitive searching"));
        matchCase->setText(i18n("&Match case"));
        selectionOnly->setText(i18n("Selection &only"));
        label_2->setText(i18n("Mo&de:"));
        findAll->setText(i18n("&Find All"));
        mutate->setToolTip(i18n("Switch to incremental search bar"));
        mutate->setText(QString());
    }
};

namespace Ui
{
// Adds nothing to its base; the namespace lets a widget class elsewhere carry the same short name.
class PowerSearchBar : public Ui_PowerSearchBar
{
};
}

#endif
