#ifndef VCATEGORYDRAWERV3_H
#define VCATEGORYDRAWERV3_H

// Paints the header of one category of a categorized item view: a frame with
// the category's title. Views that group their rows by category (a colour
// list, a plug-in list) keep one drawer and ask it for each header; a
// subclass replaces the look by overriding drawCategory and categoryHeight.
// Owned by the view it draws for, or by whoever made it.

#include <QObject>

class QAbstractItemView;
class QModelIndex;
class QPainter;
class QStyleOption;

class VCategoryDrawerV3 : public QObject
{
    Q_OBJECT
public:
    explicit VCategoryDrawerV3(QAbstractItemView *view = nullptr);
    ~VCategoryDrawerV3() override;

    QAbstractItemView *view() const;

    // The space kept free left and right of the header, in pixels.
    int leftMargin() const;
    void setLeftMargin(int leftMargin);
    int rightMargin() const;
    void setRightMargin(int rightMargin);

    // Paints the header of the category that index stands for into
    // option.rect; sortRole is the role the view sorts its categories by.
    virtual void drawCategory(const QModelIndex &index, int sortRole, const QStyleOption &option,
                              QPainter *painter) const;
    // The height of that header.
    virtual int categoryHeight(const QModelIndex &index, const QStyleOption &option) const;

private:
    QAbstractItemView *const m_view;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
};

#endif
