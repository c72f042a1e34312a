#ifndef PAGEITEMDELEGATE_H
#define PAGEITEMDELEGATE_H

// The item delegate of the contents and bookmarks trees: beside an entry's
// text it draws a right-aligned column with the entry's page label or page
// number, read from the model's page roles, while the settings ask for it.

#include <QItemDelegate>

class PageItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    // The roles the panels' models keep the page data under.
    enum {
        PageRole = 0x000f0001, // the page number as shown, 1-based
        PageLabelRole = 0x000f0002, // the page label
    };

    explicit PageItemDelegate(QObject *parent = nullptr);
    ~PageItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;

private:
    class Private;
    Private *const d;
};

#endif
