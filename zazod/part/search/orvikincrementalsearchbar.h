/*
 * Creates the child widgets of a one-row form inside a widget the caller passes in, and keeps
 * plain pointers to them. setupUi() has to run first: until then the pointers are null, and
 * retranslateUi() uses them unchecked. Visible texts are set only in retranslateUi(), so they can
 * be set again after a language change without rebuilding the form.
 */
#ifndef ORVIK_INCREMENTALSEARCHBAR_H
#define ORVIK_INCREMENTALSEARCHBAR_H

// The form of the search bar's find-as-you-type face: the pattern box, next
// and previous buttons, match case and the switch to the power form. Built
// into its widget by ZazodSearchBar, which connects and fills it.

#include <vcombobox.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

// Owns nothing itself: the widgets are children of the host widget and die with it, after which
// these pointers must not be used.
class Ui_IncrementalSearchBar
{
public:
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    QLabel *label = nullptr;
    VComboBox *pattern = nullptr;
    QPushButton *next = nullptr;
    QPushButton *prev = nullptr;
    QSpacerItem *spacerItem = nullptr;
    QCheckBox *matchCase = nullptr;
    QToolButton *mutate = nullptr;

    void setupUi(QWidget *IncrementalSearchBar)
    {
        // A name the caller has already given the widget is kept.
        if (IncrementalSearchBar->objectName().isEmpty())
            IncrementalSearchBar->setObjectName(QStringLiteral("IncrementalSearchBar"));
        IncrementalSearchBar->resize(100, 31);
        IncrementalSearchBar->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));

        // Passing the widget installs this as its top-level layout, so the widget must not have a
        // layout yet.
        gridLayout = new QGridLayout(IncrementalSearchBar);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);

        // Has no parent until addLayout() below hands it to the grid.
        hboxLayout = new QHBoxLayout();
        hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
        hboxLayout->setContentsMargins(0, 0, 0, 0);

        label = new QLabel(IncrementalSearchBar);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        hboxLayout->addWidget(label);

        pattern = new VComboBox(IncrementalSearchBar);
        pattern->setObjectName(QStringLiteral("pattern"));
        pattern->setEditable(true);
        // The one expanding item in the row, so spare width goes to the pattern box.
        pattern->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
        pattern->setMouseTracking(false);
        pattern->setFocusPolicy(Qt::WheelFocus);
        pattern->setAcceptDrops(true);
        // The size hint comes from the minimum contents length and not from the entries, so a long
        // remembered pattern doesn't widen the bar.
        pattern->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        hboxLayout->addWidget(pattern);

        next = new QPushButton(IncrementalSearchBar);
        next->setObjectName(QStringLiteral("next"));
        next->setIcon(QIcon());
        hboxLayout->addWidget(next);

        prev = new QPushButton(IncrementalSearchBar);
        prev->setObjectName(QStringLiteral("prev"));
        prev->setIcon(QIcon());
        hboxLayout->addWidget(prev);

        // A fixed gap 12 pixels wide that sets the match case box apart from the buttons. It is no
        // widget, so the layout owns it.
        spacerItem = new QSpacerItem(12, 26, QSizePolicy::Fixed, QSizePolicy::Minimum);
        hboxLayout->addItem(spacerItem);

        matchCase = new QCheckBox(IncrementalSearchBar);
        matchCase->setObjectName(QStringLiteral("matchCase"));
        hboxLayout->addWidget(matchCase);

        mutate = new QToolButton(IncrementalSearchBar);
        mutate->setObjectName(QStringLiteral("mutate"));
        mutate->setIcon(QIcon());
        mutate->setAutoRaise(true);
        hboxLayout->addWidget(mutate);

        gridLayout->addLayout(hboxLayout, 0, 0, 1, 1);

        label->setBuddy(pattern);

        // Has to come after the last widget is created, as it sets texts on most of them.
        retranslateUi(IncrementalSearchBar);

        // Connects slots of the host named on_<object name>_<signal> to the children, which is why
        // the object names are set before this call.
        QMetaObject::connectSlotsByName(IncrementalSearchBar);
    }

    void retranslateUi(QWidget *IncrementalSearchBar)
    {
        Q_UNUSED(IncrementalSearchBar);
        // The letters after the ampersands (I, N, P, M) differ within the form; a repeated letter
        // would make its shortcut ambiguous.
        label->setText(i18n("F&ind:"));
        pattern->setToolTip(i18n("Text to search for"));
        next->setToolTip(i18n("Jump to next match"));
        next->setText(i18n("&Next"));
        prev->setToolTip(i18n("Jump to previous match"));
        prev->setText(i18n("&Previous"));
        matchCase->setText(i18n("&Match case"));
        mutate->setToolTip(i18n("Switch to power search and replace bar"));
        // No text, so the button shows nothing until an icon is set; the tool tip tells what it
        // does.
        mutate->setText(QString());
    }
};

namespace Ui
{
class IncrementalSearchBar : public Ui_IncrementalSearchBar
{
};
}

#endif
