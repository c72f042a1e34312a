/*
 * Puts a search field, next and previous buttons and two search options in one row, and passes
 * what the user does on to the SearchLineEdit inside m_search. Toggling an option sets it on the
 * field first and then, once m_active is true, saves it to the settings. The bar starts hidden.
 * There are two ways to put it away: maybeHide() spends a call on stopping a running search and
 * hides on the next one, while the close button stops and closes in one go.
 */
#include "findbar.h"

#include "searchlineedit.h"
#include "searchlinewidget.h"
#include "settings.h"

#include "vicon.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

FindBar::FindBar(Perusa::Document *document, QWidget *parent)
    : QWidget(parent)
{
    QHBoxLayout *lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);

    QToolButton *closeBtn = new QToolButton(this);
    // Without an icon theme the style's own close icon, and the word itself
    // where the style has none: the button must never be a blank square.
    QIcon closeIcon = VIcon(QStringLiteral("dialog-close"));
    if (closeIcon.isNull())
        closeIcon = style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, closeBtn);
    closeBtn->setIcon(closeIcon);
    if (closeIcon.isNull())
        closeBtn->setText(tr("Close"));
    closeBtn->setToolTip(tr("Close"));
    closeBtn->setAutoRaise(true);
    lay->addWidget(closeBtn);

    QLabel *label = new QLabel(QCoreApplication::translate("Find text", "F&ind:"), this);
    lay->addWidget(label);

    m_search = new SearchLineWidget(this, document);
    SearchLineEdit *edit = m_search->lineEdit();
    // Matches the unchecked state of a new Case sensitive action: when the stored setting is
    // false, setChecked() further down sends no toggled signal and this value stays.
    edit->setSearchCaseSensitivity(Qt::CaseInsensitive);
    edit->setSearchMinimumLength(0);
    edit->setSearchType(Perusa::Document::FindNext);
    edit->setSearchId(1);
    edit->setSearchColor(QColor(255, 255, 64));
    edit->setSearchMoveViewport(true);
    edit->setToolTip(tr("Text to search for"));
    label->setBuddy(edit);
    lay->addWidget(m_search);

    QPushButton *findNextBtn = new QPushButton(
        VIcon(QStringLiteral("go-down-search")),
        QCoreApplication::translate("Find and go to the next search match", "Next"), this);
    findNextBtn->setToolTip(tr("Jump to next match"));
    lay->addWidget(findNextBtn);

    QPushButton *findPrevBtn = new QPushButton(
        VIcon(QStringLiteral("go-up-search")),
        QCoreApplication::translate("Find and go to the previous search match", "Previous"), this);
    findPrevBtn->setToolTip(tr("Jump to previous match"));
    lay->addWidget(findPrevBtn);

    QPushButton *optionsBtn = new QPushButton(this);
    optionsBtn->setText(tr("Options"));
    optionsBtn->setToolTip(tr("Modify search behavior"));
    QMenu *optionsMenu = new QMenu(optionsBtn);
    m_caseSensitiveAct = optionsMenu->addAction(tr("Case sensitive"));
    m_caseSensitiveAct->setCheckable(true);
    m_fromCurrentPageAct = optionsMenu->addAction(tr("From current page"));
    m_fromCurrentPageAct->setCheckable(true);
    optionsBtn->setMenu(optionsMenu);
    lay->addWidget(optionsBtn);

    connect(closeBtn, &QToolButton::clicked, this, &FindBar::closeAndStopSearch);
    connect(findNextBtn, &QPushButton::clicked, this, &FindBar::findNext);
    connect(findPrevBtn, &QPushButton::clicked, this, &FindBar::findPrev);
    connect(m_caseSensitiveAct, &QAction::toggled, this, &FindBar::caseSensitivityChanged);
    connect(m_fromCurrentPageAct, &QAction::toggled, this, &FindBar::fromCurrentPageChanged);

    // Keys typed in the field reach the field first; the widget around it
    // sees only what the field passes on.
    m_search->installEventFilter(this);
    edit->installEventFilter(this);

    // A changed check state sends toggled, and the handlers pass the stored choice on to the
    // field. While m_active is false they stop there, without saving or restarting a search, which
    // is why it is set to true last.
    m_caseSensitiveAct->setChecked(Perusa::Settings::searchCaseSensitive());
    m_fromCurrentPageAct->setChecked(Perusa::Settings::searchFromCurrentPage());

    // An explicit hide() keeps the bar out of sight when its parent is shown, until the bar itself
    // is shown.
    hide();

    m_active = true;
}

FindBar::~FindBar() = default;

bool FindBar::eventFilter(QObject *target, QEvent *event)
{
    if ((target == m_search || target == m_search->lineEdit()) && event->type() == QEvent::KeyPress) {
        QKeyEvent *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_PageUp || keyEvent->key() == Qt::Key_PageDown) {
            // The event lives only for the length of this call, so a receiver must use it at once
            // and not over a queued connection. Returning true then keeps the field from handling
            // the key as well.
            emit forwardKeyPressEvent(keyEvent);
            return true;
        }
    }
    return false;
}

QString FindBar::text() const
{
    return m_search->lineEdit()->text();
}

Qt::CaseSensitivity FindBar::caseSensitivity() const
{
    return m_caseSensitiveAct->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void FindBar::focusAndSetCursor()
{
    setFocus(Qt::OtherFocusReason);
    m_search->lineEdit()->selectAll();
    m_search->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// False tells the caller that the bar is still open, because the call went into stopping the
// search.
bool FindBar::maybeHide()
{
    if (m_search->lineEdit()->isSearchRunning()) {
        m_search->lineEdit()->stopSearch();
        return false;
    }
    hide();
    return true;
}

// The search type stays in the field after the call, so each direction has to set its own; after
// Previous the field would otherwise still hold FindPrevious.
void FindBar::findNext()
{
    m_search->lineEdit()->setSearchType(Perusa::Document::FindNext);
    m_search->lineEdit()->findNext();
}

void FindBar::findPrev()
{
    m_search->lineEdit()->setSearchType(Perusa::Document::FindPrevious);
    m_search->lineEdit()->findPrev();
}

void FindBar::resetSearch()
{
    m_search->lineEdit()->resetSearch();
}

// The new value reaches the field before restartSearch(), so the repeated search runs with it.
void FindBar::caseSensitivityChanged()
{
    m_search->lineEdit()->setSearchCaseSensitivity(caseSensitivity());
    if (!m_active)
        return;
    Perusa::Settings::setSearchCaseSensitive(m_caseSensitiveAct->isChecked());
    Perusa::Settings::self()->writeConfig();
    m_search->lineEdit()->restartSearch();
}

// Option and field count in opposite senses: checked, from the current page, becomes
// setSearchFromStart(false). Unlike the case option, this one doesn't restart the search.
void FindBar::fromCurrentPageChanged()
{
    m_search->lineEdit()->setSearchFromStart(!m_fromCurrentPageAct->isChecked());
    if (!m_active)
        return;
    Perusa::Settings::setSearchFromCurrentPage(m_fromCurrentPageAct->isChecked());
    Perusa::Settings::self()->writeConfig();
}

void FindBar::closeAndStopSearch()
{
    if (m_search->lineEdit()->isSearchRunning())
        m_search->lineEdit()->stopSearch();
    // Sent before close(), so directly connected receivers run while the bar is still open.
    emit onCloseButtonPressed();
    close();
}
