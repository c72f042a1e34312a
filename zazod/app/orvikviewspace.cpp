/*
 * Keeps two structures in step for one pane: a widget stack that displays a single editor view,
 * and a list ordered by when the views were last shown, whose last entry is the displayed one.
 * Adding a view, or removing the displayed one while others remain, ends in the same show routine,
 * which moves a view to the end of the list, raises it in the stack and refreshes the status bar.
 * Hidden views have their updates switched off until they are shown or removed. Saving writes the
 * list in that order, while restoring recreates one view and remembers the group name, so that
 * views added later can pick up their saved settings.
 */
#include "orvikviewspace.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksession.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"
#include "orvikvsstatusbar.h"

#include <penna/document.h>
#include <penna/modificationinterface.h>
#include <penna/sessionconfiginterface.h>
#include <penna/view.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vsqueezedtextlabel.h>
#include <vurl.h>

#include <QLabel>

#include <QStackedWidget>

// The view manager must not be null and must already have its main window, since both are
// dereferenced here.
ZazodViewSpace::ZazodViewSpace(ZazodViewManager *viewManager, QWidget *parent, const char *name)
    : VVBox(parent)
    , m_viewManager(viewManager)
{
    setObjectName(QLatin1String(name));

    m_stack = new QStackedWidget(this);
    m_stack->setFocus(Qt::OtherFocusReason);
    m_stack->setSizePolicy(QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));

    m_statusBar = new ZazodVSStatusBar(this);
    m_isActiveSpace = false;
    // Keeps a splitter from squeezing the pane narrower than its status bar.
    setMinimumWidth(m_statusBar->minimumWidth());

    connect(viewManager->mainWindow(), SIGNAL(statusBarToggled()), this, SLOT(statusBarToggled()));
    connect(viewManager, SIGNAL(cursorPositionItemVisibilityChanged(bool)), m_statusBar,
            SLOT(cursorPositionItemVisibilityChanged(bool)));
    connect(viewManager, SIGNAL(charactersCountItemVisibilityChanged(bool)), m_statusBar,
            SLOT(charactersCountItemVisibilityChanged(bool)));
    connect(viewManager, SIGNAL(insertModeItemVisibilityChanged(bool)), m_statusBar,
            SLOT(insertModeItemVisibilityChanged(bool)));
    connect(viewManager, SIGNAL(selectModeItemVisibilityChanged(bool)), m_statusBar,
            SLOT(selectModeItemVisibilityChanged(bool)));
    connect(viewManager, SIGNAL(encodingItemVisibilityChanged(bool)), m_statusBar,
            SLOT(encodingItemVisibilityChanged(bool)));
    connect(viewManager, SIGNAL(documentNameItemVisibilityChanged(bool)), m_statusBar,
            SLOT(documentNameItemVisibilityChanged(bool)));

    // The signals above report only later changes, so a new pane has to fetch the current
    // visibility of each label itself.
    m_statusBar->lineColumnLabel()->setVisible(viewManager->isCursorPositionVisible());
    m_statusBar->charactersCountLabel()->setVisible(viewManager->isCharactersCountVisible());
    m_statusBar->insertModeLabel()->setVisible(viewManager->isInsertModeVisible());
    m_statusBar->selectModeLabel()->setVisible(viewManager->isSelectModeVisible());
    m_statusBar->encodingLabel()->setVisible(viewManager->isEncodingVisible());
    m_statusBar->documentNameLabel()->setVisible(viewManager->isDocumentNameVisible());
    if (viewManager->isCharactersCountVisible()) {
        m_statusBar->updateStatus();
    }

    m_statusBar->setVisible(viewManager->mainWindow()->showStatusBar());
}

ZazodViewSpace::~ZazodViewSpace() = default;

void ZazodViewSpace::statusBarToggled()
{
    m_statusBar->setVisible(m_viewManager->mainWindow()->showStatusBar());
}

void ZazodViewSpace::addView(Penna::View *view, bool show)
{
    if (!view) {
        return;
    }
    Penna::Document *document = view->document();
    // Settings the view had in this space when the session was saved.
    if (!m_group.isEmpty() && document) {
        const QString url = document->url().prettyUrl();
        // An untitled document has no URL and so no settings group to look up.
        if (!url.isEmpty()) {
            const QString viewGroup = QStringLiteral("%1 %2").arg(m_group, url);
            ZazodSessionManager *sessions = ZazodSessionManager::self();
            VConfig *config = sessions && sessions->activeSession() ? sessions->activeSession()->configRead() : nullptr;
            if (config && config->hasGroup(viewGroup)) {
                if (auto *iface = qobject_cast<Penna::SessionConfigInterface *>(view)) {
                    iface->readSessionConfig(VConfigGroup(config, viewGroup));
                }
            }
        }
    }

    m_stack->addWidget(view);
    // The list position is set before showView runs, because it searches from the end. A new
    // second view of an already open document is therefore found before the older one.
    if (show) {
        m_viewList.append(view);
        showView(document);
    } else {
        m_viewList.prepend(view);
        // In a stack that was empty, the view just added has become the current widget and is
        // shown even though show is false. Otherwise this finds the view already displayed, and
        // the order stays as it was.
        if (auto *current = qobject_cast<Penna::View *>(m_stack->currentWidget())) {
            showView(current->document());
        }
    }
    if (m_stack->currentWidget() != view) {
        view->setUpdatesEnabled(false);
    }

    // These string-based connections are checked only at run time, so renaming a signal or slot
    // still compiles but leaves the status bar without that update.
    connect(view, SIGNAL(cursorPositionChanged(Penna::View *, Penna::Cursor)), m_statusBar,
            SLOT(cursorPositionChanged(Penna::View *)));
    connect(view, SIGNAL(viewModeChanged(Penna::View *)), m_statusBar, SLOT(viewModeChanged(Penna::View *)));
    connect(view, SIGNAL(selectionChanged(Penna::View *)), m_statusBar, SLOT(selectionChanged(Penna::View *)));
    connect(view, SIGNAL(informationMessage(Penna::View *, QString)), m_statusBar,
            SLOT(informationMessage(Penna::View *, QString)));
    if (document) {
        connect(document, SIGNAL(modifiedChanged(Penna::Document *)), m_statusBar, SLOT(modifiedChanged()));
        connect(document,
                SIGNAL(modifiedOnDisk(Penna::Document *, bool, Penna::ModificationInterface::ModifiedOnDiskReason)),
                m_statusBar, SLOT(modifiedChanged()));
        connect(document, SIGNAL(documentNameChanged(Penna::Document *)), m_statusBar, SLOT(documentNameChanged()));
        connect(document, SIGNAL(configChanged()), m_statusBar, SLOT(documentConfigChanged()));
        // Several views of one document can share this pane; the unique connection keeps one edit
        // from running the slot once per view.
        connect(document, SIGNAL(textChanged(Penna::Document *)), m_statusBar,
                SLOT(documentTextChanged(Penna::Document *)), Qt::UniqueConnection);
    }
}

void ZazodViewSpace::removeView(Penna::View *view)
{
    // Must be read before the removal, because the stack then picks another current widget by
    // itself.
    const bool wasCurrent = m_stack->currentWidget() == view;
    m_viewList.removeAll(view);
    m_stack->removeWidget(view);
    // Undoes the switch-off for hidden views. The view stays a child of the stack widget until it
    // is deleted or given another parent.
    view->setUpdatesEnabled(true);
    // Replaces the stack's own choice with the most recently shown view: with the list A, B, C and
    // C removed, B is displayed.
    if (wasCurrent && !m_viewList.isEmpty()) {
        showView(m_viewList.last()->document());
    }
}

bool ZazodViewSpace::showView(Penna::Document *document)
{
    for (int i = m_viewList.count() - 1; i >= 0; --i) {
        Penna::View *view = m_viewList.at(i);
        if (view->document() != document) {
            continue;
        }
        // Changing the list inside the loop is harmless because the function returns in this same
        // pass. Showing A in the list A, B, C leaves B, C, A.
        m_viewList.removeAt(i);
        m_viewList.append(view);
        QWidget *previous = m_stack->currentWidget();
        m_stack->setCurrentWidget(view);
        // A hidden view keeps its updates off, so that switching views and
        // merging the GUI, which turn updates off and on for a whole widget
        // tree, do not walk every hidden view's widgets each time.
        if (previous && previous != view) {
            previous->setUpdatesEnabled(false);
        }
        view->setUpdatesEnabled(true);
        view->show();
        m_statusBar->updateStatus();
        return true;
    }
    return false;
}

Penna::View *ZazodViewSpace::currentView()
{
    if (m_stack->count() == 0) {
        return nullptr;
    }
    return qobject_cast<Penna::View *>(m_stack->currentWidget());
}

bool ZazodViewSpace::isActiveSpace() const
{
    return m_isActiveSpace;
}

// Changes this space only; whoever activates it has to deactivate the previously active one.
void ZazodViewSpace::setActive(bool active)
{
    m_isActiveSpace = active;
    m_statusBar->setEnabled(active);
}

void ZazodViewSpace::saveConfig(VConfig *config, int myIndex, const QString &viewConfGrp)
{
    const QString groupname = viewConfGrp + QStringLiteral("-ViewSpace %1").arg(myIndex);
    VConfigGroup group(config, groupname);
    // Entries of an earlier save must not outlive the views they named.
    group.deleteGroup();
    group.writeEntry("Count", m_viewList.count());

    if (Penna::View *current = currentView()) {
        // For an untitled document this writes an empty URL, which restoreConfig treats like a
        // missing entry.
        group.writeEntry("Active View", current->document()->url().prettyUrl());
    }

    // Untitled views keep their position in the numbering but write nothing.
    for (int i = 0; i < m_viewList.count(); ++i) {
        Penna::View *view = m_viewList.at(i);
        const QString url = view->document()->url().prettyUrl();
        if (url.isEmpty()) {
            continue;
        }
        // With three views of which the second is untitled, Count is 3 and only "View 0" and "View
        // 2" are written.
        group.writeEntry(QStringLiteral("View %1").arg(i), url);
        if (auto *iface = qobject_cast<Penna::SessionConfigInterface *>(view)) {
            // Two views of one document share this group, so the more recently shown one writes
            // last.
            VConfigGroup viewGroup(config, QStringLiteral("%1 %2").arg(groupname, url));
            iface->writeSessionConfig(viewGroup);
        }
    }
}

void ZazodViewSpace::restoreConfig(ZazodViewManager *viewMan, const VConfig *config, const QString &groupname)
{
    const VConfigGroup group(config, groupname);
    const QString fn = group.readEntry("Active View", QString());
    ZazodDocManager *docManager = ZazodDocManager::self();

    if (!fn.isEmpty()) {
        if (Penna::Document *doc = docManager->findDocument(VUrl(fn))) {
            // createView puts the view into the active space and activates it, which is why the
            // next line can reach it through activeView().
            viewMan->createView(doc);
            if (auto *iface = qobject_cast<Penna::SessionConfigInterface *>(viewMan->activeView())) {
                iface->readSessionConfig(VConfigGroup(config, QStringLiteral("%1 %2").arg(groupname, fn)));
            }
        }
    }

    // Also covers a saved document that is no longer open; with no documents at all, the space
    // stays empty.
    if (m_viewList.isEmpty()) {
        if (Penna::Document *first = docManager->document(0)) {
            viewMan->createView(first);
        }
    }

    // Set last, so that addView does not look up settings under this group for the view created
    // above, which has already read its own from the given config.
    m_group = groupname;
}
