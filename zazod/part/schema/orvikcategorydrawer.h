#ifndef ORVIKCATEGORYDRAWER_H
#define ORVIKCATEGORYDRAWER_H

// The header of one category of the colour tree: a softly shaded frame with
// a rounded leading corner and the category's title. Owned by the colour
// tree's delegate.

#include <vcategorydrawerv3.h>

class ZazodCategoryDrawer : public VCategoryDrawerV3
{
    Q_OBJECT
public:
    ZazodCategoryDrawer();

    void drawCategory(const QModelIndex &index, int sortRole, const QStyleOption &option,
                      QPainter *painter) const override;
    int categoryHeight(const QModelIndex &index, const QStyleOption &option) const override;
};

#endif
