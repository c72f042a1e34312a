#include "orvikdictionarybar.h"

#include "orvikdocument.h"
#include "orvikview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

ZazodDictionaryBar::ZazodDictionaryBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(true, parent)
    , m_view(view)
{
    auto *layout = new QHBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Dictionary:"), centralWidget());
    m_dictionaryComboBox = new QComboBox(centralWidget());
    m_dictionaryComboBox->setEditable(true);
    label->setBuddy(m_dictionaryComboBox);
    layout->addWidget(label);
    layout->addWidget(m_dictionaryComboBox);
    layout->addStretch();
    centralWidget()->setFocusProxy(m_dictionaryComboBox);
}

void ZazodDictionaryBar::updateData()
{
    m_dictionaryComboBox->setEditText(m_view->doc()->defaultDictionary());
}
