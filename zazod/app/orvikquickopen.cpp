/*
 * Builds a list of documents and project files, narrows it as the user types and opens the current
 * entry. update() fills a fresh source model from the window's views, then the remaining
 * documents, then the project files not yet open. A filter proxy stands between that model and the
 * tree and matches the typed text against a string stored on the name item. An event filter on the
 * search line and the tree passes keys between them, so either may hold the focus. Return ends in
 * slotReturnPressed(), which looks for a document first and a URL second.
 */
#include "orvikquickopen.h"

#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <zazod/application.h>
#include <zazod/documentmanager.h>
#include <zazod/mainwindow.h>
#include <zazod/plugin.h>

#include <penna/document.h>
#include <penna/view.h>
#include <vlineedit.h>
#include <vlocalizedstring.h>
#include <vurl.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegExp>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
bool isListKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// The "projectFiles" of the project plug-in's view: only a list of texts
// counts, anything else gives none.
QStringList projectFileList(const QObject *projectView)
{
    if (!projectView) {
        return {};
    }
    const QVariant value = projectView->property("projectFiles");
    if (value.userType() == QMetaType::QStringList) {
        return value.toStringList();
    }
    if (value.userType() != QMetaType::QVariantList) {
        return {};
    }
    QStringList files;
    for (const QVariant &item : value.toList()) {
        if (item.userType() != QMetaType::QString) {
            // One item that is not a text voids the whole list, including the texts gathered so
            // far.
            return {};
        }
        files << item.toString();
    }
    return files;
}

// The filter of the list. A new filter text re-maps the rows in one pass:
// the base class's own update removes and inserts every run of rows that
// changes on its own, each time shifting the rest of its map, which grows
// with the square of the list when tens of thousands of project files are
// listed. What a row must contain is the same: the fixed text, case aside,
// in the filter role of the filter column.
class QuickOpenFilterModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Sets the text and tells whether the filtered rows changed.
    bool setFilterText(const QString &text)
    {
        if (text == m_filter.pattern()) {
            return false;
        }
        // Taken before the pattern changes, because the proxy builds its mapping on demand and
        // would filter by the new text if asked later. When both lists hold the same source rows,
        // say 0 and 3, the result is false and the caller leaves the selection alone.
        const QVector<int> before = sourceRows();
        m_filter.setPattern(text);
        // Drops the mapping without signalling removed or inserted rows, so the constructor's
        // rowsInserted and rowsRemoved connections do not fire; the next rowCount() rebuilds it
        // through filterAcceptsRow().
        invalidate();
        return sourceRows() != before;
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        if (m_filter.isEmpty()) {
            return true;
        }
        const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
        return sourceModel()->data(index, filterRole()).toString().contains(m_filter);
    }

private:
    QVector<int> sourceRows() const
    {
        QVector<int> rows;
        const int count = rowCount();
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            rows.append(mapToSource(index(i, 0)).row());
        }
        return rows;
    }

    // A fixed string, so that a typed "." or "*" matches itself. It starts empty, which accepts
    // every row.
    QRegExp m_filter{QString(), Qt::CaseInsensitive, QRegExp::FixedString};
};

QList<QStandardItem *> newRow(const QString &name, const QString &location)
{
    auto *nameItem = new QStandardItem(name);
    nameItem->setEditable(false);
    QFont font = nameItem->font();
    font.setWeight(75);
    nameItem->setFont(font);
    // For "a.cpp" in "/src/a.cpp" the text is "a.cpp: /src/a.cpp", so a search finds names and
    // directories alike. Both values go into one arg() call: with chained calls a "%1" inside the
    // name would be replaced as well.
    nameItem->setData(QStringLiteral("%1: %2").arg(name, location), ZazodQuickOpen::SortFilterRole);
    auto *locationItem = new QStandardItem(location);
    locationItem->setEditable(false);
    return {nameItem, locationItem};
}
}

ZazodQuickOpen::ZazodQuickOpen(QWidget *parent, ZazodMainWindow *mainWindow)
    : QWidget(parent)
    , m_mainWindow(mainWindow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_inputLine = new VLineEdit(this);
    setFocusProxy(m_inputLine);
    m_inputLine->setClickMessage(i18n("Quick Open Search"));
    layout->addWidget(m_inputLine, 0);

    m_listView = new QTreeView(this);
    layout->addWidget(m_listView, 1);
    m_listView->setTextElideMode(Qt::ElideLeft);
    // Every row is one line: the list need not measure each of tens of thousands.
    m_listView->setUniformRowHeights(true);

    m_base_model = new QStandardItemModel(0, 2, this);
    auto *filterModel = new QuickOpenFilterModel(this);
    m_model = filterModel;
    m_model->setFilterRole(SortFilterRole);
    m_model->setSortRole(SortFilterRole);
    m_model->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_model->setSortCaseSensitivity(Qt::CaseInsensitive);

    // Typing selects the first match whenever the matching rows change.
    connect(m_inputLine, &QLineEdit::textChanged, this, [this, filterModel](const QString &text) {
        if (filterModel->setFilterText(text)) {
            reselectFirst();
        }
    });
    connect(m_inputLine, &QLineEdit::returnPressed, this, &ZazodQuickOpen::slotReturnPressed);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ZazodQuickOpen::reselectFirst);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ZazodQuickOpen::reselectFirst);
    // Return in the list does not come this way: eventFilter() forwards the key to the search
    // line, which emits returnPressed.
    connect(m_listView, &QAbstractItemView::activated, this, &ZazodQuickOpen::slotReturnPressed);

    m_model->setSourceModel(m_base_model);
    m_listView->setModel(m_model);

    m_inputLine->installEventFilter(this);
    m_listView->installEventFilter(this);
    m_listView->setHeaderHidden(true);
    m_listView->setRootIsDecorated(false);
}

ZazodQuickOpen::~ZazodQuickOpen() = default;

// A forwarded event passes through this filter again with the other widget as obj. The keys one
// widget gives away are ones the other keeps, so nothing bounces back; Escape pressed in the list
// is handled in the search line's branch.
bool ZazodQuickOpen::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(obj, event);
    }
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (obj == m_inputLine) {
        if (isListKey(keyEvent->key())) {
            QCoreApplication::sendEvent(m_listView, event);
            return true;
        }
        if (keyEvent->key() == Qt::Key_Escape) {
            m_mainWindow->slotWindowActivated();
            m_inputLine->clear();
            return true;
        }
    } else if (obj == m_listView) {
        const int key = keyEvent->key();
        // Tab and Backtab stay with the list so that the keyboard focus can leave it; letters
        // typed there edit the search text.
        if (!isListKey(key) && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
            QCoreApplication::sendEvent(m_inputLine, event);
            return true;
        }
    }
    return QWidget::eventFilter(obj, event);
}

// With no matching row the index is invalid, which leaves the list without a current entry, and
// slotReturnPressed() then opens nothing.
void ZazodQuickOpen::reselectFirst()
{
    m_listView->setCurrentIndex(m_model->index(0, 0));
}

// The new model is filled before the proxy sees it, so the rows are mapped in one go instead of
// one insertion at a time.
void ZazodQuickOpen::update()
{
    auto *base = new QStandardItemModel(0, 2, this);
    QSet<Penna::Document *> listedDocuments;
    QSet<QString> listedLocalFiles;
    QStandardItem *toSelect = nullptr;

    auto addDocument = [&](Penna::Document *doc) {
        listedDocuments.insert(doc);
        const VUrl url = doc->url();
        QList<QStandardItem *> row = newRow(doc->documentName(), url.pathOrUrl());
        // A guarded pointer: if the document is deleted while the list is shown, it turns null and
        // the row opens nothing.
        row.first()->setData(QVariant::fromValue(QPointer<Penna::Document>(doc)), DocumentRole);
        base->appendRow(row);
        if (!url.isEmpty() && url.isLocalFile()) {
            listedLocalFiles.insert(url.toLocalFile());
        }
        return row.first();
    };

    // This window's views, most recently activated first.
    const QHash<Penna::View *, qint64> &stamps = m_mainWindow->viewManager()->lruViews();
    QList<Penna::View *> views = stamps.keys();
    std::sort(views.begin(), views.end(),
              [&stamps](Penna::View *a, Penna::View *b) { return stamps.value(a) < stamps.value(b); });
    for (Penna::View *view : qAsConst(views)) {
        Penna::Document *doc = view->document();
        if (listedDocuments.contains(doc)) {
            continue;
        }
        QStandardItem *item = addDocument(doc);
        // True for the second distinct document among the views, so that opening the popup and
        // pressing Return switches to it. For views of A, A and B the repeated A is skipped and B
        // is selected. With a single viewed document toSelect stays null and the first row is
        // taken.
        if (base->rowCount() == 2) {
            toSelect = item;
        }
    }

    for (Penna::Document *doc : Zazod::documentManager()->documents()) {
        if (!listedDocuments.contains(doc)) {
            addDocument(doc);
        }
    }

    // The files of the current project, unless they are open already.
    const QStringList projectFiles = projectFileList(
        m_mainWindow->mainWindow()->pluginView(QStringLiteral("orvikprojectplugin")));
    for (const QString &path : projectFiles) {
        if (listedLocalFiles.contains(path)) {
            continue;
        }
        QList<QStandardItem *> row = newRow(path.section(QLatin1Char('/'), -1), path);
        row.first()->setData(QVariant::fromValue(VUrl::fromPath(path)), UrlRole);
        base->appendRow(row);
    }

    // The proxy moves to the new model before the old one is deleted, so it never reads from a
    // deleted source.
    m_model->setSourceModel(base);
    delete m_base_model;
    m_base_model = base;

    if (toSelect) {
        m_listView->setCurrentIndex(m_model->mapFromSource(base->indexFromItem(toSelect)));
    } else {
        reselectFirst();
    }
    m_listView->resizeColumnToContents(0);
}

void ZazodQuickOpen::slotReturnPressed()
{
    const QModelIndex index = m_listView->currentIndex();
    const QPointer<Penna::Document> doc = index.data(DocumentRole).value<QPointer<Penna::Document>>();
    if (doc) {
        m_mainWindow->mainWindow()->activateView(doc);
    } else {
        // Reached for project rows, for a document that has gone and for an invalid index. The
        // last two carry no UrlRole, give an empty URL and open nothing.
        const VUrl url = index.data(UrlRole).value<VUrl>();
        if (!url.isEmpty()) {
            m_mainWindow->mainWindow()->openUrl(url, QString());
        }
    }
    m_mainWindow->slotWindowActivated();
    m_inputLine->clear();
}
