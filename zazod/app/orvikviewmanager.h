#ifndef ORVIK_VIEWMANAGER_H
#define ORVIK_VIEWMANAGER_H

// The editor views of one main window: a splitter of view spaces, the list of
// every view of the window and the active one; opens URLs for the window
// through the document manager. Owned by its main window.

#include "orvikdocumentinfo.h"

#include <QList>
#include <QSplitter>

class VUrl;
class ZazodMainWindow;
class ZazodViewSpace;

namespace Penna
{
class Document;
class View;
}

class ZazodViewManager : public QSplitter
{
    Q_OBJECT
public:
    ZazodViewManager(QWidget *parentW, ZazodMainWindow *parent);
    ~ZazodViewManager() override;

    // The active view: the one marked active, else the active view space's
    // current view, else the first view; null when the window has none.
    Penna::View *activeView();
    // Shows the document in the active view space; returns the active view.
    Penna::View *activateView(Penna::Document *doc);
    void setActiveView(Penna::View *view);
    void reactivateActiveView();

    // A view of the document (of a new empty one when null); false while
    // view creation is blocked.
    bool createView(Penna::Document *doc = nullptr);
    // Deletes every view of the document in this window.
    void closeViews(Penna::Document *doc);
    // Stops view creation and activation while documents are closed in bulk.
    void setViewActivationBlocked(bool blocked);

    int viewCount() const;

    Penna::Document *openUrl(const VUrl &url, const QString &encoding, bool activate = true,
                             bool isTempFile = false, const ZazodDocumentInfo &info = ZazodDocumentInfo());
    // Opens all URLs, activates nothing, returns the last document (null when none).
    Penna::Document *openUrls(const QList<VUrl> &urls, const QString &encoding, bool isTempFile = false,
                              const ZazodDocumentInfo &info = ZazodDocumentInfo());
    Penna::View *openUrlWithView(const VUrl &url, const QString &encoding);

    void splitViewSpace(ZazodViewSpace *vs = nullptr, Qt::Orientation o = Qt::Horizontal);

Q_SIGNALS:
    void viewChanged();

public Q_SLOTS:
    void slotDocumentNew();
    void slotDocumentOpen();
    void slotCloseCurrentViewSpace();
    void slotCloseOtherViews();

private Q_SLOTS:
    void documentCreated(Penna::Document *doc);
    void documentDeleted(Penna::Document *doc);

private:
    ZazodMainWindow *m_mainWindow;
    QList<Penna::View *> m_viewList;
    Penna::View *m_activeView = nullptr;
    bool m_blockViewCreationAndActivation = false;
};

#endif
