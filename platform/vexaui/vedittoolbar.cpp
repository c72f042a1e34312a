/*
 * Lets the user choose which actions a tool bar shows. The constructor collects the factory's tool
 * bars and the clients' actions once; fillActions() then shows them as ticks for the chosen bar,
 * and apply() carries the ticks back. Two index pairings hold this together: combo entry to
 * m_toolBars, and list row to m_allActions.
 */
#include "vedittoolbar.h"

#include "vactioncollection.h"
#include "vxmlguiclient.h"
#include "vxmlguifactory.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

VEditToolBar::VEditToolBar(VXMLGUIFactory *factory, QWidget *parent)
    : VDialog(parent)
{
    setCaption(tr("Configure Toolbars"));
    setButtons(Ok | Apply | Cancel);

    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bars = new QComboBox(page);
    layout->addWidget(m_bars);
    m_actions = new QListWidget(page);
    layout->addWidget(m_actions, 1);
    setMainWidget(page);

    if (factory) {
        for (QWidget *container : factory->containers(QStringLiteral("toolbar"))) {
            if (auto *bar = qobject_cast<QToolBar *>(container)) {
                // Both lists grow together, so a combo index is also an index into m_toolBars.
                m_toolBars << bar;
                m_bars->addItem(bar->windowTitle().isEmpty() ? bar->objectName() : bar->windowTitle());
            }
        }
        for (VXMLGUIClient *client : factory->clients()) {
            for (QAction *action : client->actionCollection()->actions()) {
                // An action found in several clients is listed once.
                if (!action->isSeparator() && !m_allActions.contains(action)) {
                    m_allActions << action;
                }
            }
        }
    }
    // Connected after the combo is filled, so adding the first bar does not trigger a refill; the
    // call below does the first fill. Changing bars rebuilds the ticks from the new bar, dropping
    // those not applied.
    connect(m_bars, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() { fillActions(); });
    fillActions();
}

VEditToolBar::~VEditToolBar() = default;

QToolBar *VEditToolBar::currentBar() const
{
    const int index = m_bars->currentIndex();
    // The index is -1 when there are no tool bars.
    return index >= 0 && index < m_toolBars.size() ? m_toolBars.at(index) : nullptr;
}

void VEditToolBar::fillActions()
{
    m_actions->clear();
    QToolBar *bar = currentBar();
    for (QAction *action : qAsConst(m_allActions)) {
        QString text = action->text();
        text.remove(QLatin1Char('&'));
        // Passing the list as parent appends the item, so row i stands for m_allActions[i], as
        // apply() expects.
        auto *item = new QListWidgetItem(action->icon(), text.isEmpty() ? action->objectName() : text, m_actions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(bar && bar->actions().contains(action) ? Qt::Checked : Qt::Unchecked);
    }
}

void VEditToolBar::apply()
{
    if (QToolBar *bar = currentBar()) {
        for (int i = 0; i < m_allActions.size(); ++i) {
            QAction *action = m_allActions.at(i);
            const bool wanted = m_actions->item(i)->checkState() == Qt::Checked;
            const bool shown = bar->actions().contains(action);
            if (wanted && !shown) {
                bar->addAction(action);
            } else if (!wanted && shown) {
                bar->removeAction(action);
            }
        }
    }
    emit newToolBarConfig();
}

void VEditToolBar::slotButtonClicked(int button)
{
    if (button == Ok || button == Apply) {
        // Applied before the base class handles the button, since Ok ends the dialog there.
        apply();
    }
    VDialog::slotButtonClicked(button);
}
