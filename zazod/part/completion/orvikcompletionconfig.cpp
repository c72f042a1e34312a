#include "orvikcompletionconfig.h"

#include "orvikcompletionmodel.h"

#include <vlocalizedstring.h>

ZazodCompletionConfig::ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent)
    : VDialog(parent)
    , m_model(model)
{
    setCaption(i18n("Code Completion Configuration"));
    setButtons(VDialog::Ok | VDialog::Cancel);
    setDefaultButton(VDialog::Ok);
    connect(this, &QDialog::accepted, this, &ZazodCompletionConfig::apply);
    apply();
}

void ZazodCompletionConfig::apply()
{
    m_model->setSortingEnabled(true);
    m_model->setSortingAlphabetical(true);
    m_model->setSortingCaseSensitivity(Qt::CaseInsensitive);
    m_model->setSortingByInheritanceDepth(true);

    m_model->setFilteringEnabled(false);
    m_model->setFilterContextMatchesOnly(false);
    m_model->setFilterByAttribute(false);
    m_model->setFilterAttributes(Penna::CodeCompletionModel::CompletionProperties());
    m_model->setMaximumInheritanceDepth(0);

    m_model->setGroupingEnabled(true);
    m_model->setGroupingMethod(ZazodCompletionModel::ScopeType | ZazodCompletionModel::AccessType);
    m_model->setAccessIncludeConst(false);
    m_model->setAccessIncludeStatic(false);
    m_model->setAccessIncludeSignalSlot(false);

    m_model->setColumnMergingEnabled(true);
    m_model->setColumnMerges(QList<QList<int>>{{0}, {1, 2, 3, 4}, {5}});
}
