#ifndef ORVIK_COMPLETIONCONFIG_H
#define ORVIK_COMPLETIONCONFIG_H

// The settings dialog of a completion popup, owned by the view. Building it
// hands the default sorting, filtering, grouping and column-merging settings
// to the popup's merged model; its form is not built yet.

#include <vdialog.h>

class ZazodCompletionModel;

class ZazodCompletionConfig : public VDialog
{
    Q_OBJECT
public:
    ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent = nullptr);

    ZazodCompletionModel *model() const { return m_model; }

public Q_SLOTS:
    // Hands the settings to the model.
    void apply();

private:
    ZazodCompletionModel *m_model;
};

#endif
