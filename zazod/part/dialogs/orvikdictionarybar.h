#ifndef ORVIK_DICTIONARYBAR_H
#define ORVIK_DICTIONARYBAR_H

// The spell-check dictionary bar of a view: shows the document's default
// dictionary and changes it, or that of the selected text. Made on first
// use and kept in the view's bottom bar.

#include "orvikviewbar.h"

class ZazodDocument;
class ZazodView;

namespace Rimeo
{
class DictionaryComboBox;
}

class ZazodDictionaryBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    explicit ZazodDictionaryBar(ZazodView *view, QWidget *parent = nullptr);
    ~ZazodDictionaryBar() override;

    ZazodView *view() const { return m_view; }
    Rimeo::DictionaryComboBox *dictionaryComboBox() const { return m_dictionaryComboBox; }

public Q_SLOTS:
    // Selects the document's default dictionary, or the spell checker's
    // default language when the document has none.
    void updateData();
    // Gives the selected text the dictionary, or without a selection makes
    // it the document's default.
    void dictionaryChanged(const QString &dictionary);

private:
    ZazodView *m_view;
    Rimeo::DictionaryComboBox *m_dictionaryComboBox;
};

#endif
