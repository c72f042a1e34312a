/*
 * Shows the annotations of the document as a tree fed by a chain of models: the annotation model,
 * a page filter, a grouping by page and a grouping by author, the last of which the view displays.
 * The toolbar toggles store their setting, switch the matching proxy and unfold the tree again.
 * Rows handed over by the view belong to the outermost proxy, so activation and the context menu
 * map them back through the chain before they ask the annotation model for an annotation.
 */
#include "reviews.h"

#include "annotationmodel.h"
#include "annotationpopup.h"
#include "annotations.h"
#include "annotationutils.h"
#include "area.h"
#include "authorgroupproxymodel.h"
#include "document.h"
#include "documentviewport.h"
#include "page.h"
#include "pagefilterproxymodel.h"
#include "pagegroupproxymodel.h"
#include "settings.h"
#include "vtreeviewsearchline.h"

#include <vicon.h>
#include <vlocalizedstring.h>

#include <QAction>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

TreeView::TreeView(Perusa::Document *document, QWidget *parent)
    : QTreeView(parent)
    , m_document(document)
{
}

// Looks through the pages on each repaint and stops at the first with annotations; a document
// without them costs a full pass.
void TreeView::paintEvent(QPaintEvent *event)
{
    bool hasAnnotations = false;
    for (uint i = 0; i < m_document->pages(); ++i) {
        if (m_document->page(int(i))->hasAnnotations()) {
            hasAnnotations = true;
            break;
        }
    }
    if (hasAnnotations) {
        QTreeView::paintEvent(event);
        return;
    }

    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(event->rect());

    QTextDocument document;
    document.setHtml(i18n("<div align=center><h3>No annotations</h3>"
                          "To create new annotations press F6 or select <i>Tools -&gt; Review</i>"
                          " from the menu.</div>"));
    document.setTextWidth(width() - 50);

    const uint w = uint(document.size().width() + 20);
    const uint h = uint(document.size().height() + 20);

    p.setBrush(palette().window());
    p.translate(0.5, 0.5);
    // Relative radii are percentages of half the side, so 1600 / w aims at about 8 pixels: a width
    // of 270 gives 5 percent of 135, nearly 7 after the integer division.
    p.drawRoundedRect(15, 15, w, h, int(1600 / w), int(1600 / h), Qt::RelativeSize);
    p.translate(20, 20);
    document.drawContents(&p);
}

Reviews::Reviews(QWidget *parent, Perusa::Document *document)
    : QWidget(parent)
    , m_document(document)
{
    auto *vLayout = new QVBoxLayout(this);
    vLayout->setContentsMargins(0, 0, 0, 0);
    vLayout->setSpacing(6);

    m_view = new TreeView(m_document, this);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->header()->hide();

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("reviewOptsBar"));
    QSizePolicy sp = toolBar->sizePolicy();
    sp.setVerticalPolicy(QSizePolicy::Minimum);
    toolBar->setSizePolicy(sp);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setMovable(false);

    // The models are children of the view and go with it. The filter sits below both groupings, so
    // they arrange just the rows it lets through; mapToAnnotationModel undoes these links in
    // reverse and must change with them.
    m_model = new AnnotationModel(m_document, m_view);
    m_filterProxy = new PageFilterProxyModel(m_view);
    m_groupProxy = new PageGroupProxyModel(m_view);
    m_authorProxy = new AuthorGroupProxyModel(m_view);
    m_filterProxy->setSourceModel(m_model);
    m_groupProxy->setSourceModel(m_filterProxy);
    m_authorProxy->setSourceModel(m_groupProxy);
    m_view->setModel(m_authorProxy);

    m_searchLine = new VTreeViewSearchLine(this, m_view);
    // Both options are set before the signal is connected, so loading them does not run
    // saveSearchOptions.
    m_searchLine->setCaseSensitivity(Perusa::Settings::reviewsSearchCaseSensitive() ? Qt::CaseSensitive
                                                                                    : Qt::CaseInsensitive);
    m_searchLine->setRegularExpression(Perusa::Settings::reviewsSearchRegularExpression());
    connect(m_searchLine, &VTreeViewSearchLine::searchOptionsChanged, this, &Reviews::saveSearchOptions);

    vLayout->addWidget(m_searchLine);
    vLayout->addWidget(m_view);
    vLayout->addWidget(toolBar);

    QAction *groupByPageAction = toolBar->addAction(VIcon(QStringLiteral("text-x-generic")), i18n("Group by Page"));
    groupByPageAction->setCheckable(true);
    connect(groupByPageAction, &QAction::toggled, this, &Reviews::slotPageEnabled);
    // The slot is connected first, so a stored true reaches the proxy through toggled. A stored
    // false changes nothing on a new action, which starts unchecked, and the slot does not run.
    // The slots use the view and the proxies, so these must exist by now.
    groupByPageAction->setChecked(Perusa::Settings::groupByPage());

    QAction *groupByAuthorAction = toolBar->addAction(VIcon(QStringLiteral("user-identity")), i18n("Group by Author"));
    groupByAuthorAction->setCheckable(true);
    connect(groupByAuthorAction, &QAction::toggled, this, &Reviews::slotAuthorEnabled);
    groupByAuthorAction->setChecked(Perusa::Settings::groupByAuthor());

    toolBar->addSeparator();

    QAction *currentPageOnlyAction = toolBar->addAction(VIcon(QStringLiteral("arrow-down")),
                                                        i18n("Show reviews for current page only"));
    currentPageOnlyAction->setCheckable(true);
    connect(currentPageOnlyAction, &QAction::toggled, this, &Reviews::slotCurrentPageOnly);
    currentPageOnlyAction->setChecked(Perusa::Settings::currentPageOnly());

    connect(m_view, &QAbstractItemView::activated, this, &Reviews::activated);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &Reviews::contextMenuRequested);
}

Reviews::~Reviews()
{
    // The document would otherwise keep a pointer to a dead observer and call it on the next page
    // change.
    m_document->removeObserver(this);
}

void Reviews::reparseConfig()
{
    // Both read first: applying one option saves both from the line, which
    // would put the other's old value back into the settings.
    const bool caseSensitive = Perusa::Settings::reviewsSearchCaseSensitive();
    const bool regularExpression = Perusa::Settings::reviewsSearchRegularExpression();
    // If the settings hold true for both and the line false for both, this call saves true and
    // false, and the next one saves true and true.
    m_searchLine->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    m_searchLine->setRegularExpression(regularExpression);
    m_view->update();
}

void Reviews::notifyCurrentPageChanged(int, int current)
{
    // Passed on even while the filter is off, so that the proxy knows the page when the toggle is
    // switched on.
    m_filterProxy->setCurrentPage(current);
}

// The setter changes the value in memory and does not write the file. Unfolding comes after the
// regrouping, because it has to act on the new rows; branches the user had folded open again.
void Reviews::slotPageEnabled(bool on)
{
    Perusa::Settings::setGroupByPage(on);
    m_groupProxy->groupByPage(on);
    m_view->expandAll();
}

void Reviews::slotAuthorEnabled(bool on)
{
    Perusa::Settings::setGroupByAuthor(on);
    m_authorProxy->groupByAuthor(on);
    m_view->expandAll();
}

void Reviews::slotCurrentPageOnly(bool on)
{
    Perusa::Settings::setCurrentPageOnly(on);
    m_filterProxy->groupByCurrentPage(on);
    m_view->expandAll();
}

// Goes from the outermost proxy inwards, as mapToSource takes an index of its own proxy. The names
// tell which step made the index: authorIndex is already a row of the page grouping, and
// filterIndex one of the filter.
QModelIndex Reviews::mapToAnnotationModel(const QModelIndex &index) const
{
    const QModelIndex authorIndex = m_authorProxy->mapToSource(index);
    const QModelIndex filterIndex = m_groupProxy->mapToSource(authorIndex);
    return m_filterProxy->mapToSource(filterIndex);
}

void Reviews::activated(const QModelIndex &index)
{
    const QModelIndex annotIndex = mapToAnnotationModel(index);
    Perusa::Annotation *annotation = m_model->annotationForIndex(annotIndex);
    if (!annotation)
        return;

    const int pageNumber = m_model->data(annotIndex, AnnotationModel::PageRole).toInt();
    const Perusa::Page *page = m_document->page(pageNumber);
    if (!page)
        return;

    // Centre the annotation in the view.
    const QRect rect = Perusa::AnnotationUtils::annotationGeometry(annotation, page->width(), page->height());
    const Perusa::NormalizedRect nr(rect, int(page->width()), int(page->height()));

    Perusa::DocumentViewport vp;
    vp.pageNumber = pageNumber;
    vp.position.enabled = true;
    vp.position.anchor = Perusa::DocumentViewport::AnchorCentre;
    vp.position.x = (nr.right + nr.left) * 0.5;
    vp.position.y = (nr.top + nr.bottom) * 0.5;
    m_document->setViewport(vp, nullptr, true);
}

// Descends to the rows without children and returns those, so a page row with two authors of three
// annotations yields six indexes. A childless index comes back as itself, even when it is a
// heading, and an invalid one gives an empty list.
QModelIndexList Reviews::retrieveAnnotations(const QModelIndex &idx) const
{
    QModelIndexList ret;
    if (!idx.isValid())
        return ret;

    const QAbstractItemModel *model = idx.model();
    if (model->hasChildren(idx) && model->rowCount(idx) > 0) {
        const int rowCount = model->rowCount(idx);
        for (int i = 0; i < rowCount; ++i)
            ret += retrieveAnnotations(model->index(i, idx.column(), idx));
    } else {
        ret += idx;
    }
    return ret;
}

void Reviews::contextMenuRequested(const QPoint &pos)
{
    AnnotationPopup popup(m_document, AnnotationPopup::CombinedMode, this);
    connect(&popup, &AnnotationPopup::openAnnotationWindow, this, &Reviews::openAnnotationWindow);

    const QModelIndexList indexes = m_view->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        const QModelIndexList annotations = retrieveAnnotations(index);
        for (const QModelIndex &idx : annotations) {
            // The leaves are still rows of the outermost proxy. A leaf without an annotation is
            // left out of the menu.
            const QModelIndex annotIndex = mapToAnnotationModel(idx);
            Perusa::Annotation *annotation = m_model->annotationForIndex(annotIndex);
            if (annotation) {
                const int pageNumber = m_model->data(annotIndex, AnnotationModel::PageRole).toInt();
                popup.addAnnotation(annotation, pageNumber);
            }
        }
    }

    popup.exec(m_view->viewport()->mapToGlobal(pos));
}

void Reviews::saveSearchOptions()
{
    Perusa::Settings::setReviewsSearchRegularExpression(m_searchLine->regularExpression());
    Perusa::Settings::setReviewsSearchCaseSensitive(m_searchLine->caseSensitivity() == Qt::CaseSensitive);
    Perusa::Settings::self()->writeConfig();
}
