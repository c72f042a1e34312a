#include "dlgaccessibility.h"

#include "ui_dlgaccessibilitybase.h"

DlgAccessibility::DlgAccessibility(QWidget *parent)
    : QWidget(parent)
    , m_selected(0)
{
    m_dlg = new Ui_DlgAccessibilityBase();
    m_dlg->setupUi(this);

    // The image borders stay stored, but are not offered.
    m_dlg->vcfg_HighlightImages->hide();

    // One sub-page per colour mode, in the combo box's order.
    m_color_pages.append(m_dlg->page_invert);
    m_color_pages.append(m_dlg->page_paperColor);
    m_color_pages.append(m_dlg->page_darkLight);
    m_color_pages.append(m_dlg->page_bw);
    for (QWidget *page : qAsConst(m_color_pages))
        page->hide();
    m_color_pages[m_selected]->show();

    connect(m_dlg->vcfg_RenderMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgAccessibility::slotColorMode);
}

DlgAccessibility::~DlgAccessibility()
{
    delete m_dlg;
}

void DlgAccessibility::slotColorMode(int mode)
{
    if (m_selected >= 0 && m_selected < m_color_pages.size())
        m_color_pages[m_selected]->hide();
    // A mode without a sub-page shows none.
    if (mode >= 0 && mode < m_color_pages.size())
        m_color_pages[mode]->show();
    m_selected = mode;
}
