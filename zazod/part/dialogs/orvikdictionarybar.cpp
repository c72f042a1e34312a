#include "orvikdictionarybar.h"

#include "orvikdocument.h"
#include "orvikview.h"

#include <rimeo/dictionarycombobox.h>
#include <rimeo/speller.h>

#include <vlocalizedstring.h>

#include <QHBoxLayout>
#include <QLabel>

ZazodDictionaryBar::ZazodDictionaryBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
{
    auto *topLayout = new QHBoxLayout(centralWidget());
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_dictionaryComboBox = new Rimeo::DictionaryComboBox(centralWidget());
    auto *label = new QLabel(i18n("Dictionary:"), centralWidget());
    label->setBuddy(m_dictionaryComboBox);
    topLayout->addWidget(label);
    topLayout->addWidget(m_dictionaryComboBox, 1);
    topLayout->setStretchFactor(m_dictionaryComboBox, 0);
    topLayout->addStretch();
    centralWidget()->setFocusProxy(m_dictionaryComboBox);

    connect(m_dictionaryComboBox, &Rimeo::DictionaryComboBox::dictionaryChanged, this,
            &ZazodDictionaryBar::dictionaryChanged);
    connect(view->doc(), &ZazodDocument::defaultDictionaryChanged, this, &ZazodDictionaryBar::updateData);
}

ZazodDictionaryBar::~ZazodDictionaryBar() = default;

void ZazodDictionaryBar::updateData()
{
    QString dictionary = m_view->doc()->defaultDictionary();
    if (dictionary.isEmpty())
        dictionary = Rimeo::Speller().language();
    m_dictionaryComboBox->setCurrentByDictionary(dictionary);
}

void ZazodDictionaryBar::dictionaryChanged(const QString &dictionary)
{
    const Penna::Range selection = m_view->selectionRange();
    if (selection.isValid() && !selection.isEmpty())
        m_view->doc()->setDictionary(dictionary, selection);
    else
        m_view->doc()->setDefaultDictionary(dictionary);
}
