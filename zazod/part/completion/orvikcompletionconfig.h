#ifndef ORVIK_COMPLETIONCONFIG_H
#define ORVIK_COMPLETIONCONFIG_H

// The settings dialog of a completion popup, owned by the view: sorting,
// filtering, grouping and column merging of the popup's merged model, kept
// in the group "Zazod Code Completion Defaults". Building it applies the
// stored settings to the model (applyStoredSettings does so without the
// form); OK applies the form and stores it.

#include "orvikconfig.h"

#include <vdialog.h>

class QTreeWidgetItem;
class Ui_CompletionConfigWidget;
class VConfigGroup;
class ZazodCompletionModel;

class ZazodCompletionConfig : public VDialog, public ZazodConfig
{
    Q_OBJECT
public:
    ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent = nullptr);
    // The column tree in the order these merges give (those of the model
    // before the stored settings reached it, when they came without the form).
    ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent, const QList<QList<int>> &columnMerges);
    ~ZazodCompletionConfig() override;

    // Hands the stored settings to the model as building the dialog would.
    static void applyStoredSettings(ZazodCompletionModel *model);

    ZazodCompletionModel *model() const { return m_model; }
    Ui_CompletionConfigWidget *form() const { return ui; }

    void readConfig(const VConfigGroup &config);
    void writeConfig(VConfigGroup &config);
    void updateConfig() override;

public Q_SLOTS:
    // Hands the form to the model and stores it.
    void apply();
    void moveColumnUp();
    void moveColumnDown();
    void moveGroupingUp();
    void moveGroupingDown();
    void moveGroupingOrderUp();
    void moveGroupingOrderDown();

private:
    void applyInternal();

    Ui_CompletionConfigWidget *ui;
    ZazodCompletionModel *m_model;
    QTreeWidgetItem *m_groupingScopeType;
    QTreeWidgetItem *m_groupingScope;
    QTreeWidgetItem *m_groupingAccessType;
    QTreeWidgetItem *m_groupingItemType;
};

#endif
