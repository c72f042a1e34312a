#ifndef ORVIK_DICTIONARYBAR_H
#define ORVIK_DICTIONARYBAR_H

// The spell-check dictionary bar of a view, made on first use and kept in
// the view's bottom bar.

#include "orvikviewbar.h"

class QComboBox;
class ZazodView;

class ZazodDictionaryBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    explicit ZazodDictionaryBar(ZazodView *view, QWidget *parent = nullptr);

    ZazodView *view() const { return m_view; }
    // Shows the document's default dictionary.
    void updateData();
    QComboBox *dictionaryComboBox() const { return m_dictionaryComboBox; }

private:
    ZazodView *m_view;
    QComboBox *m_dictionaryComboBox;
};

#endif
