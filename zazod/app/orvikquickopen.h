#ifndef ORVIK_QUICKOPEN_H
#define ORVIK_QUICKOPEN_H

// The quick-open popup of a main window: a search line over the open
// documents, most recently used first.
// Typing filters, Return opens the selected entry, Escape returns to the
// views. A page of the window's main stack, owned by it.

#include <QWidget>

class QModelIndex;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTreeView;
class VLineEdit;
class ZazodMainWindow;

class ZazodQuickOpen : public QWidget
{
    Q_OBJECT
public:
    // The roles of the rows' name item.
    enum Role { DocumentRole = Qt::UserRole + 1, UrlRole = Qt::UserRole + 2, SortFilterRole = Qt::UserRole + 3 };

    ZazodQuickOpen(QWidget *parent, ZazodMainWindow *mainWindow);
    ~ZazodQuickOpen() override;

    // Rebuilds the list from the window's views and the open documents.
    void update();

    QTreeView *list() const { return m_listView; }
    VLineEdit *searchLine() const { return m_inputLine; }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private Q_SLOTS:
    void reselectFirst();
    void slotReturnPressed();

private:
    ZazodMainWindow *m_mainWindow;
    QTreeView *m_listView;
    VLineEdit *m_inputLine;
    QStandardItemModel *m_base_model;
    QSortFilterProxyModel *m_model;
};

#endif
