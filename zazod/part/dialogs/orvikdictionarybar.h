#ifndef ORVIK_DICTIONARYBAR_H
#define ORVIK_DICTIONARYBAR_H

// The spell-check dictionary bar of a view, made on first use and kept in
// the view's bottom bar.

#include "orvikviewbar.h"

class ZazodView;

class ZazodDictionaryBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    explicit ZazodDictionaryBar(ZazodView *view, QWidget *parent = nullptr);

    ZazodView *view() const { return m_view; }

private:
    ZazodView *m_view;
};

#endif
