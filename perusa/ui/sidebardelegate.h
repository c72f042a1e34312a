#ifndef SIDEBARDELEGATE_H
#define SIDEBARDELEGATE_H

// Paints and sizes the side bar's entries: the icon centred, the caption
// under it while captions are shown, in the colour-scheme colours of the
// entry's state. The icon list owns it.

#include <QAbstractItemDelegate>

class VStatefulBrush;

class SidebarDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit SidebarDelegate(QObject *parent = nullptr);
    ~SidebarDelegate() override;

    void setShowText(bool show);
    bool isTextShown() const;
    // Takes the colours anew, after the platform's appearance changed.
    void updateBrushCache();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_showText = true;
    VStatefulBrush *m_windowBackground = nullptr;
    VStatefulBrush *m_windowForeground = nullptr;
    VStatefulBrush *m_selectedWindowBackground = nullptr;
    VStatefulBrush *m_selectedWindowForeground = nullptr;
};

#endif
