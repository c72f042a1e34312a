/*
 * Builds a row of a search field and a menu button, and turns the chosen menu entry into a search
 * option of the field. The constructor gives the field its search number, colour, minimum length
 * and match mode, and ticks the menu entry for that mode. A later choice changes the field and
 * restarts its search after the usual pause, so text already typed is filtered anew.
 */
#include "searchwidget.h"

#include "searchlineedit.h"

#include "vicon.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

SearchWidget::SearchWidget(QWidget *parent, Perusa::Document *document)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("iSearchBar"));

    QSizePolicy sp = sizePolicy();
    sp.setVerticalPolicy(QSizePolicy::Minimum);
    setSizePolicy(sp);

    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    m_lineEdit = new SearchLineEdit(this, document);
    m_lineEdit->setClearButtonShown(true);
    m_lineEdit->setToolTip(tr("Enter at least 3 letters to filter pages"));
    m_lineEdit->setSearchCaseSensitivity(Qt::CaseInsensitive);
    // Matches the number in the tooltip; the two have to change together.
    m_lineEdit->setSearchMinimumLength(3);
    m_lineEdit->setSearchType(Perusa::Document::FindAllWords);
    m_lineEdit->setSearchId(3);
    m_lineEdit->setSearchColor(QColor(0, 183, 255));
    layout->addWidget(m_lineEdit);

    m_optionsButton = new QToolButton(this);
    m_optionsButton->setAutoRaise(true);
    m_optionsButton->setIcon(VIcon(QStringLiteral("view-filter")));
    m_optionsButton->setToolTip(tr("Filter Options"));
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(m_optionsButton);

    m_menu = new QMenu(this);
    m_caseSensitiveAction = m_menu->addAction(tr("Case Sensitive"));
    m_caseSensitiveAction->setCheckable(true);
    m_menu->addSeparator();
    m_matchPhraseAction = m_menu->addAction(tr("Match Phrase"));
    m_matchPhraseAction->setCheckable(true);
    m_matchAllWordsAction = m_menu->addAction(tr("Match All Words"));
    m_matchAllWordsAction->setCheckable(true);
    m_matchAnyWordAction = m_menu->addAction(tr("Match Any Word"));
    m_matchAnyWordAction->setCheckable(true);
    // Must agree with the FindAllWords type given to the field above, as setting the tick does not
    // emit triggered and so does not reach the slot.
    m_matchAllWordsAction->setChecked(true);

    // The three match modes exclude one another; the case entry stays out of the group and is
    // switched on its own.
    QActionGroup *matchGroup = new QActionGroup(m_menu);
    matchGroup->setExclusive(true);
    matchGroup->addAction(m_matchPhraseAction);
    matchGroup->addAction(m_matchAllWordsAction);
    matchGroup->addAction(m_matchAnyWordAction);

    m_optionsButton->setMenu(m_menu);
    connect(m_menu, &QMenu::triggered, this, &SearchWidget::slotMenuChaged);
}

void SearchWidget::clearText()
{
    m_lineEdit->clearText();
}

void SearchWidget::slotMenuChaged(QAction *action)
{
    // A checkable action has its new state by the time triggered is emitted.
    if (action == m_caseSensitiveAction) {
        m_lineEdit->setSearchCaseSensitivity(m_caseSensitiveAction->isChecked() ? Qt::CaseSensitive
                                                                                : Qt::CaseInsensitive);
    } else if (action == m_matchPhraseAction) {
        m_lineEdit->setSearchType(Perusa::Document::FindAll);
    } else if (action == m_matchAllWordsAction) {
        m_lineEdit->setSearchType(Perusa::Document::FindAllWords);
    } else if (action == m_matchAnyWordAction) {
        m_lineEdit->setSearchType(Perusa::Document::FindAnyWord);
    } else {
        return;
    }
    // Also marks the query as changed, and waits for the delay like typing does.
    m_lineEdit->restartSearch();
}
