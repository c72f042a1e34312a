/*
 * Shows the stored sessions and carries out rename, delete and open on the current row at once,
 * instead of returning a choice to the caller. After a rename or a delete the manager reads the
 * sessions folder again and the tree is refilled, which destroys the rows, so a slot that needs
 * the session for longer than its row keeps its own reference. The button states follow the
 * current row through selectionChanged().
 */
#include "orviksessionmanagedialog.h"

#include "orviksessionchooseritem.h"
#include "orviksessionmanager.h"

#include <vinputdialog.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vpushbutton.h>
#include <vstandardguiitem.h>

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

ZazodSessionManageDialog::ZazodSessionManageDialog(QWidget *parent)
    : VDialog(parent)
{
    setCaption(i18n("Manage Sessions"));
    setButtons(User1 | User2);
    setButtonGuiItem(User1, VStandardGuiItem::close());
    setButtonGuiItem(User2, VGuiItem(i18n("&Open"), QStringLiteral("document-open")));
    setDefaultButton(User1);

    auto *page = new QFrame(this);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacingHint());
    page->setMinimumSize(400, 200);
    setMainWidget(page);

    m_sessions = new QTreeWidget(page);
    ZazodSessionChooserItem::setupList(m_sessions);
    layout->addWidget(m_sessions);

    auto *buttons = new QVBoxLayout();
    buttons->setSpacing(spacingHint());
    layout->addLayout(buttons);

    m_rename = new VPushButton(VGuiItem(i18n("&Rename...")), page);
    connect(m_rename, &QPushButton::clicked, this, &ZazodSessionManageDialog::rename);
    buttons->addWidget(m_rename);

    m_del = new VPushButton(VStandardGuiItem::del(), page);
    connect(m_del, &QPushButton::clicked, this, &ZazodSessionManageDialog::del);
    buttons->addWidget(m_del);
    buttons->addStretch();

    connect(m_sessions, &QTreeWidget::currentItemChanged, this, &ZazodSessionManageDialog::selectionChanged);
    connect(this, &VDialog::user1Clicked, this, &ZazodSessionManageDialog::slotUser1);
    connect(this, &VDialog::user2Clicked, this, &ZazodSessionManageDialog::open);

    updateSessionList();
    // Starts with Rename, Delete and Open disabled until a row becomes current.
    selectionChanged(nullptr, nullptr);
}

ZazodSessionManageDialog::~ZazodSessionManageDialog() = default;

void ZazodSessionManageDialog::updateSessionList()
{
    // The manager's list has to be rebuilt first, as fillList() only copies what that list holds.
    ZazodSessionManager *manager = ZazodSessionManager::self();
    manager->updateSessionList();
    ZazodSessionChooserItem::fillList(m_sessions, manager->sessionList());
}

void ZazodSessionManageDialog::slotUser1()
{
    done(0);
}

void ZazodSessionManageDialog::selectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    // The active session is recognised by pointer, which works because the manager puts its own
    // object into the list in place of a fresh one. It can still be renamed and opened here.
    const bool hasCurrent = current != nullptr;
    // The active session cannot be deleted.
    const bool isActive = hasCurrent
                          && static_cast<ZazodSessionChooserItem *>(current)->session
                                 == ZazodSessionManager::self()->activeSession();
    m_rename->setEnabled(hasCurrent);
    m_del->setEnabled(hasCurrent && !isActive);
    enableButton(User2, hasCurrent);
}

void ZazodSessionManageDialog::rename()
{
    auto *item = static_cast<ZazodSessionChooserItem *>(m_sessions->currentItem());
    if (!item) {
        return;
    }
    // The row goes with the list when it is refilled; the session stays.
    const ZazodSession::Ptr session = item->session;
    bool ok = true;
    const QString name = VInputDialog::getText(i18n("Specify New Name for Session"), i18n("Session name:"),
                                               session->sessionName(), &ok, nullptr);
    if (!ok) {
        return;
    }
    // Caught here because ZazodSession::rename() also refuses an empty name without an error text,
    // and the branch below would then report a taken name.
    if (name.isEmpty()) {
        VMessageBox::sorry(this, i18n("To save a session, you must specify a name."), i18n("Missing Session Name"));
        return;
    }
    QString error;
    if (!session->rename(name, &error)) {
        // With the empty name ruled out and the listed sessions all coming from files, an empty
        // error leaves an existing target as the reason. A failed move brings its own text.
        if (error.isEmpty()) {
            VMessageBox::sorry(this,
                               i18n("The session could not be renamed to \"%1\", there already exists another session "
                                    "with the same name",
                                    name),
                               i18n("Session Renaming"));
        } else {
            VMessageBox::error(this, i18n("The session could not be renamed to \"%1\": %2", name, error),
                               i18n("Session Renaming"));
        }
        return;
    }
    ZazodSessionManager *manager = ZazodSessionManager::self();
    // The signal concerns the active session only; another session's new name shows up through the
    // refilled list.
    if (session == manager->activeSession()) {
        emit manager->sessionChanged();
    }
    // Refilled rather than edited in place, since the new name can move the row in the sorted
    // list. The item pointer must not be used after this.
    updateSessionList();
}

// Relies on selectionChanged() keeping the button disabled for the active session.
void ZazodSessionManageDialog::del()
{
    auto *item = static_cast<ZazodSessionChooserItem *>(m_sessions->currentItem());
    if (!item) {
        return;
    }
    QFile::remove(item->session->sessionFile());
    // The rows come from the folder again, so a file that could not be removed shows up once more.
    updateSessionList();
}

void ZazodSessionManageDialog::open()
{
    auto *item = static_cast<ZazodSessionChooserItem *>(m_sessions->currentItem());
    if (!item) {
        return;
    }
    const ZazodSession::Ptr session = item->session;
    // Hidden first, since activateSession() can put up questions of its own, such as the one about
    // another instance.
    hide();
    ZazodSessionManager::self()->activateSession(session, true, true, true);
    // Ends the dialog even when the activation was refused; sessionManage() does not look at the
    // result.
    done(0);
}
