#include "orvikviewmanager.h"

#include "orvikdocmanager.h"
#include "orvikmainwindow.h"

#include <penna/document.h>
#include <penna/view.h>

#include <QTimer>

ZazodViewManager::ZazodViewManager(QWidget *parentW, ZazodMainWindow *parent)
    : QSplitter(parentW)
    , m_mainWindow(parent)
{
    ZazodDocManager *manager = ZazodDocManager::self();
    connect(manager, &ZazodDocManager::initialDocumentReplaced, this, &ZazodViewManager::viewChanged);
    connect(manager, &ZazodDocManager::documentCreated, this, &ZazodViewManager::documentCreated);
    connect(manager, &ZazodDocManager::documentDeleted, this, &ZazodViewManager::documentDeleted);
}

ZazodViewManager::~ZazodViewManager() = default;

Penna::View *ZazodViewManager::activeView()
{
    if (m_activeView) {
        return m_activeView;
    }
    if (!m_viewList.isEmpty()) {
        setActiveView(m_viewList.first());
        return m_activeView;
    }
    return nullptr;
}

Penna::View *ZazodViewManager::activateView(Penna::Document *doc)
{
    if (!doc || m_blockViewCreationAndActivation) {
        return activeView();
    }
    for (Penna::View *view : qAsConst(m_viewList)) {
        if (view->document() == doc) {
            setActiveView(view);
            emit viewChanged();
            return view;
        }
    }
    createView(doc);
    return activeView();
}

void ZazodViewManager::setActiveView(Penna::View *view)
{
    m_activeView = view;
}

void ZazodViewManager::reactivateActiveView()
{
    Penna::View *view = activeView();
    if (view) {
        m_activeView = nullptr;
        activateView(view->document());
    }
}

bool ZazodViewManager::createView(Penna::Document *doc)
{
    if (m_blockViewCreationAndActivation) {
        return false;
    }
    if (!doc) {
        doc = ZazodDocManager::self()->createDoc();
    }
    Penna::View *view = doc->createView(this);
    m_viewList.append(view);
    setActiveView(view);
    emit viewChanged();
    return true;
}

void ZazodViewManager::closeViews(Penna::Document *doc)
{
    const QList<Penna::View *> views = m_viewList;
    for (Penna::View *view : views) {
        if (view->document() == doc) {
            m_viewList.removeAll(view);
            if (m_activeView == view) {
                m_activeView = nullptr;
            }
            delete view;
        }
    }
    if (!m_blockViewCreationAndActivation) {
        QTimer::singleShot(0, this, &ZazodViewManager::viewChanged);
    }
}

void ZazodViewManager::setViewActivationBlocked(bool blocked)
{
    m_blockViewCreationAndActivation = blocked;
}

int ZazodViewManager::viewCount() const
{
    return m_viewList.size();
}

Penna::Document *ZazodViewManager::openUrl(const VUrl &url, const QString &encoding, bool activate,
                                           bool isTempFile, const ZazodDocumentInfo &info)
{
    Penna::Document *doc = ZazodDocManager::self()->openUrl(url, encoding, isTempFile, info);
    if (activate) {
        activateView(doc);
    }
    return doc;
}

Penna::Document *ZazodViewManager::openUrls(const QList<VUrl> &urls, const QString &encoding, bool isTempFile,
                                            const ZazodDocumentInfo &info)
{
    const QList<Penna::Document *> docs = ZazodDocManager::self()->openUrls(urls, encoding, isTempFile, info);
    return docs.isEmpty() ? nullptr : docs.last();
}

Penna::View *ZazodViewManager::openUrlWithView(const VUrl &url, const QString &encoding)
{
    Penna::Document *doc = ZazodDocManager::self()->openUrl(url, encoding);
    return doc ? activateView(doc) : nullptr;
}

void ZazodViewManager::splitViewSpace(ZazodViewSpace *, Qt::Orientation)
{
}

void ZazodViewManager::slotDocumentNew()
{
    createView();
}

void ZazodViewManager::slotDocumentOpen()
{
}

void ZazodViewManager::slotCloseCurrentViewSpace()
{
}

void ZazodViewManager::slotCloseOtherViews()
{
}

void ZazodViewManager::documentCreated(Penna::Document *)
{
}

void ZazodViewManager::documentDeleted(Penna::Document *)
{
}
