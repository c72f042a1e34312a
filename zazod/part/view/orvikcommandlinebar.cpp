/*
 * Lays out the command line edit and its help button in the bar and passes text on to the edit.
 * Running a command is left to the edit, which asks back through hideRequested when the bar should
 * close.
 */
#include "orvikcommandlinebar.h"

#include "orvikcmdlineedit.h"

#include <vicon.h>
#include <vtoolinvocation.h>

#include <QHBoxLayout>
#include <QToolButton>

ZazodCommandLineBar::ZazodCommandLineBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
{
    auto *layout = new QHBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);

    m_lineEdit = new ZazodCmdLineEdit(this, view);
    connect(m_lineEdit, &ZazodCmdLineEdit::hideRequested, this, &ZazodCommandLineBar::hideMe);
    layout->addWidget(m_lineEdit);

    auto *helpButton = new QToolButton(centralWidget());
    helpButton->setAutoRaise(true);
    helpButton->setIcon(VIcon(QStringLiteral("help-contextual")));
    connect(helpButton, &QToolButton::clicked, this, &ZazodCommandLineBar::showHelpPage);
    layout->addWidget(helpButton);

    // Focus given to the bar's central widget lands in the line, so that typing can start at once.
    centralWidget()->setFocusProxy(m_lineEdit);
}

void ZazodCommandLineBar::setText(const QString &text, bool selected)
{
    m_lineEdit->setText(text);
    if (selected)
        m_lineEdit->selectAll();
}

void ZazodCommandLineBar::execute(const QString &text)
{
    // Goes straight to the slot behind Return, so the text need not be in the line first.
    m_lineEdit->slotReturnPressed(text);
}

void ZazodCommandLineBar::showHelpPage()
{
    VToolInvocation::invokeHelp(QStringLiteral("advanced-editing-tools-commandline"), QStringLiteral("zazod"));
}
