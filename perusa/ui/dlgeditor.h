#ifndef DLGEDITOR_H
#define DLGEDITOR_H

// The Editor page of the viewer preferences: the external editor that
// opens source references, a preset's command shown read-only, or the
// user's own command.

#include <QHash>
#include <QWidget>

class Ui_DlgEditorBase;

class DlgEditor : public QWidget
{
    Q_OBJECT
public:
    explicit DlgEditor(QWidget *parent = nullptr);
    ~DlgEditor() override;

private Q_SLOTS:
    void editorChanged(int which);

private:
    Ui_DlgEditorBase *m_dlg;
    QHash<int, QString> m_editors;
};

#endif
