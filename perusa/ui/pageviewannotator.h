#ifndef PAGEVIEWANNOTATOR_H
#define PAGEVIEWANNOTATOR_H

#include <QCursor>
#include <QDomDocument>
#include <QDomElement>
#include <QLinkedList>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QString>

#include "annotatorengine.h"

class PageView;
class PageViewItem;
class PageViewToolBar;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTabletEvent;

namespace Perusa
{
class Annotation;
class Document;
}

// One tool of the annotation tool bar, as read from the tool list.
struct AnnotationToolItem {
    AnnotationToolItem()
        : id(-1)
        , isText(false)
    {
    }

    int id;
    QString text;
    QPixmap pixmap;
    QString shortcut;
    bool isText;
};

// The annotation tools controller of a page view, which owns it: shows the
// tool bar while review is on and hands the active tool the view's input
// and paints. Its two static helpers work on one annotation tool element
// without an annotator (the tool list editor uses them).
class PageViewAnnotator : public QObject
{
    Q_OBJECT
public:
    PageViewAnnotator(PageView *view, Perusa::Document *document);
    ~PageViewAnnotator() override;

    // Re-reads the tool list from the settings; a shown tool bar keeps its
    // buttons until it is enabled anew.
    void reparseConfig();

    // The caption of a tool by its kind keyword; empty for an unknown one.
    static QString defaultToolName(const QDomElement &toolElement);
    // The tool's 32 by 32 icon, drawn over the base icon in its colours.
    static QPixmap makeToolPixmap(const QDomElement &toolElement);

    // Shows the tool bar, or hides it and drops the chosen tool.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setTextToolsEnabled(bool enabled);
    bool textToolsEnabled() const;
    void setToolsEnabled(bool enabled);
    bool toolsEnabled() const;
    // Marks that the view, not the user, hid the tool bar.
    void setHidingForced(bool forced);
    bool hidingWasForced() const;

    // A tool with an engine is chosen and the tool bar is shown.
    bool active() const;
    // active() and a drawing is bound to a page.
    bool annotating() const;
    // The chosen tool's cursor; asked only while active().
    QCursor cursor() const;

    // Hand the view's input to the chosen tool; the rectangles are the
    // repainted content area.
    QRect routeMouseEvent(QMouseEvent *event, PageViewItem *item);
    QRect routeTabletEvent(QTabletEvent *event, PageViewItem *item, const QPoint &localOriginInGlobal);
    bool routeKeyEvent(QKeyEvent *event);
    // Whether the drawing in progress paints inside the content rectangle,
    // and its preview.
    bool routePaints(const QRect &wantedRect) const;
    void routePaint(QPainter *painter, const QRect &paintRect);

    // Deselects the chosen tool, dropping any drawing in progress.
    void detachAnnotation();
    // The page view is about to delete its page items: a drawing in progress
    // on one of them is dropped, the chosen tool stays.
    void pageItemsReplaced();

    // The parsed tool list and its items (tests and the tool bar read them).
    const QLinkedList<AnnotationToolItem> &items() const;
    int toolCount() const;
    bool continuousMode() const;
    PageViewToolBar *toolBar() const;
    AnnotatorEngine *engine() const;

public Q_SLOTS:
    void slotToolSelected(int toolID);
    void slotSaveToolbarOrientation(int side);
    void slotToolDoubleClicked(int buttonID);

private:
    QRect performRouteMouseOrTabletEvent(AnnotatorEngine::EventType eventType, AnnotatorEngine::Button button,
                                         const QPointF &pos, PageViewItem *item);
    void finishAnnotation();
    void addAnnotation(Perusa::Annotation *annotation, int pageNumber);

    Perusa::Document *m_document;
    PageView *m_pageView;
    PageViewToolBar *m_toolBar = nullptr;
    AnnotatorEngine *m_engine = nullptr;
    QDomDocument m_toolsDocument;
    QDomElement m_toolsDefinition;
    QLinkedList<AnnotationToolItem> m_items;
    bool m_textToolsEnabled = false;
    bool m_toolsEnabled = false;
    bool m_continuousMode = false;
    bool m_hidingWasForced = false;
    int m_lastToolID = -1;
    QRect m_lastDrawnRect;
    PageViewItem *m_lockedItem = nullptr;
    bool m_enabled = false;
};

#endif
