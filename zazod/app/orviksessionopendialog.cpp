/*
 * Lists the stored sessions, read anew by the session manager on construction, and closes with one
 * of the dialog's own result codes. User1 cancels; User2 or a double click on a row opens. Nothing
 * is switched here: the choice is only handed out through selectedSession().
 */
#include "orviksessionopendialog.h"

#include "orviksessionchooseritem.h"
#include "orviksessionmanager.h"

#include <vlocalizedstring.h>
#include <vstandardguiitem.h>

#include <QTreeWidget>

ZazodSessionOpenDialog::ZazodSessionOpenDialog(QWidget *parent)
    : VDialog(parent)
{
    setCaption(i18n("Open Session"));
    setButtons(User1 | User2);
    setButtonGuiItem(User1, VStandardGuiItem::cancel());
    setButtonGuiItem(User2, VGuiItem(i18n("&Open"), QStringLiteral("document-open")));
    setDefaultButton(User2);
    // Stays off until selectionChanged() reports a current row.
    enableButton(User2, false);

    m_sessions = new QTreeWidget(this);
    m_sessions->setMinimumSize(400, 200);
    setMainWidget(m_sessions);
    ZazodSessionChooserItem::setupList(m_sessions);

    ZazodSessionManager *manager = ZazodSessionManager::self();
    manager->updateSessionList();
    ZazodSessionChooserItem::fillList(m_sessions, manager->sessionList());

    connect(m_sessions, &QTreeWidget::currentItemChanged, this, &ZazodSessionOpenDialog::selectionChanged);
    connect(m_sessions, &QTreeWidget::itemDoubleClicked, this, &ZazodSessionOpenDialog::slotUser2);
    connect(this, &VDialog::user1Clicked, this, &ZazodSessionOpenDialog::slotUser1);
    connect(this, &VDialog::user2Clicked, this, &ZazodSessionOpenDialog::slotUser2);
    setResult(resultCancel);
}

ZazodSessionOpenDialog::~ZazodSessionOpenDialog() = default;

ZazodSession::Ptr ZazodSessionOpenDialog::selectedSession()
{
    // The unchecked cast needs every row to be a ZazodSessionChooserItem, so rows have to come
    // from fillList().
    auto *item = static_cast<ZazodSessionChooserItem *>(m_sessions->currentItem());
    return item ? item->session : ZazodSession::Ptr();
}

void ZazodSessionOpenDialog::slotUser1()
{
    done(resultCancel);
}

void ZazodSessionOpenDialog::slotUser2()
{
    // resultOk is 0, unlike QDialog::Accepted, so compare results with this class's enum.
    done(resultOk);
}

void ZazodSessionOpenDialog::selectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    enableButton(User2, current != nullptr);
}
