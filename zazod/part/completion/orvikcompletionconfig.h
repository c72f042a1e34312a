#ifndef ORVIK_COMPLETIONCONFIG_H
#define ORVIK_COMPLETIONCONFIG_H

// The settings dialog of a completion popup, owned by the view: sorting,
// filtering, grouping and column merging of the popup's merged model, kept
// in the group "Zazod Code Completion Defaults". Building it applies the
// stored settings to the model; a popup hands them over without it
// (applyStoredSettings) and builds it only when it is first shown. OK
// applies the form and stores it.

#include "orvikconfig.h"

#include <vdialog.h>

#include <QList>
#include <QPair>

#include <memory>

class QTreeWidgetItem;
class Ui_CompletionConfigWidget;
class VConfigGroup;
// The stored settings as a popup's model got them without the dialog.
struct ZazodCompletionStoredSettings;
class ZazodCompletionModel;

class ZazodCompletionConfig : public VDialog, public ZazodConfig
{
    Q_OBJECT
public:
    ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent = nullptr);
    // Built later over a model that got the stored settings without it: the
    // form shows them as they were then, and nothing reaches the model.
    ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent,
                          const std::shared_ptr<const ZazodCompletionStoredSettings> &stored);
    ~ZazodCompletionConfig() override;

    // Hands the stored settings to the model as building the dialog would.
    static std::shared_ptr<const ZazodCompletionStoredSettings> applyStoredSettings(ZazodCompletionModel *model);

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
    void build(const QList<QPair<int, bool>> &columnRows);
    void applyInternal();

    Ui_CompletionConfigWidget *ui;
    ZazodCompletionModel *m_model;
    QTreeWidgetItem *m_groupingScopeType;
    QTreeWidgetItem *m_groupingScope;
    QTreeWidgetItem *m_groupingAccessType;
    QTreeWidgetItem *m_groupingItemType;
};

#endif
