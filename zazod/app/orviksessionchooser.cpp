/*
 * Fills a tree with the sessions from the session manager and turns the user's way out of the
 * dialog into one result code. The slots do no work on sessions themselves: they end the dialog
 * through done(), and ZazodSessionManager::chooseSession() reads the code, then asks
 * selectedSession() and reopenLastSession() while the dialog object still exists. The current row
 * decides whether Open Session is enabled.
 */
#include "orviksessionchooser.h"

#include "orvikappdebugarea.h"
#include "orviksessionchooseritem.h"
#include "orviksessionmanager.h"

#include <vdebug.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vpushbutton.h>
#include <vstandardguiitem.h>

#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

ZazodSessionChooser::ZazodSessionChooser(QWidget *parent, const QString &lastSession)
    : VDialog(parent)
{
    setCaption(i18n("Session Chooser"));
    setButtons(User1 | User2 | User3);
    setButtonGuiItem(User1, VStandardGuiItem::quit());
    setButtonGuiItem(User2, VGuiItem(i18n("Open Session"), QStringLiteral("document-open")));
    setButtonGuiItem(User3, VGuiItem(i18n("New Session"), QStringLiteral("document-new")));

    auto *page = new QFrame(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setMinimumSize(400, 200);
    setMainWidget(page);

    m_sessions = new QTreeWidget(page);
    ZazodSessionChooserItem::setupList(m_sessions);
    layout->addWidget(m_sessions);

    m_useLast = new QCheckBox(i18n("&Always use this choice"), page);
    layout->addWidget(m_useLast);

    auto *templateMenu = new QMenu(this);
    QAction *copy = templateMenu->addAction(i18n("Use selected session as template"));
    connect(copy, &QAction::triggered, this, &ZazodSessionChooser::slotCopySession);
    // The entry in the menu ends with resultCopy, while the button itself still ends with
    // resultNew through slotUser3().
    if (auto *newButton = qobject_cast<VPushButton *>(button(User3))) {
        newButton->setDelayedMenu(templateMenu);
    }

    ZazodSessionManager *manager = ZazodSessionManager::self();
    manager->updateSessionList();
    vDebug(ZazodAppDebugArea).nospace().noquote() << "Last session is: \"" << lastSession << '"';
    const QList<ZazodSession::Ptr> &sessions = manager->sessionList();
    for (const ZazodSession::Ptr &session : sessions) {
        auto *item = new ZazodSessionChooserItem(m_sessions, session);
        vDebug(ZazodAppDebugArea).nospace().noquote()
            << "Session added to chooser: \"" << session->sessionName() << '"';
        // Compared by relative file name, the form in which saveActiveSession() stores "Last
        // Session". When that file is gone or none was stored, no row is made current here.
        if (session->sessionFileRelative() == lastSession) {
            m_sessions->setCurrentItem(item);
        }
    }
    m_sessions->resizeColumnToContents(0);

    connect(m_sessions, &QTreeWidget::currentItemChanged, this, &ZazodSessionChooser::selectionChanged);
    connect(m_sessions, &QTreeWidget::itemDoubleClicked, this, &ZazodSessionChooser::slotUser2);
    connect(this, &VDialog::user1Clicked, this, &ZazodSessionChooser::slotUser1);
    connect(this, &VDialog::user2Clicked, this, &ZazodSessionChooser::slotUser2);
    connect(this, &VDialog::user3Clicked, this, &ZazodSessionChooser::slotUser3);

    // The row made current above was set before selectionChanged() was connected, so the button's
    // first state has to be set by hand.
    enableButton(User2, m_sessions->currentItem() != nullptr);
    setResult(resultNone);
    setDefaultButton(User2);
    setEscapeButton(User1);
    setButtonFocus(User2);
}

ZazodSessionChooser::~ZazodSessionChooser() = default;

ZazodSession::Ptr ZazodSessionChooser::selectedSession()
{
    // The cast holds because the constructor puts only ZazodSessionChooserItem rows into this
    // tree.
    auto *item = static_cast<ZazodSessionChooserItem *>(m_sessions->currentItem());
    return item ? item->session : ZazodSession::Ptr();
}

// Only reports the box. chooseSession() decides whether the choice is stored, depending on the
// result.
bool ZazodSessionChooser::reopenLastSession()
{
    return m_useLast->isChecked();
}

void ZazodSessionChooser::slotUser1()
{
    done(resultQuit);
}

void ZazodSessionChooser::slotUser2()
{
    done(resultOpen);
}

void ZazodSessionChooser::slotUser3()
{
    done(resultNew);
}

void ZazodSessionChooser::slotCopySession()
{
    done(resultCopy);
}

void ZazodSessionChooser::selectionChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    enableButton(User2, current != nullptr);
}
