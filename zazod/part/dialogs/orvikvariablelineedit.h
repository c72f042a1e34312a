#ifndef ORVIK_VARIABLELINEEDIT_H
#define ORVIK_VARIABLELINEEDIT_H

// The editor of a document-variable line ("zazod: name value; ..."): a line
// edit with a button that opens a popup list of every variable the editor
// knows; closing the popup writes the line back.

#include <QWidget>

class QFrame;
class QLineEdit;
class QToolButton;
class VariableListView;

class VariableLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit VariableLineEdit(QWidget *parent = nullptr);
    ~VariableLineEdit() override;

    QString text() const;

    // Adds the known variables with the values of the settings in force:
    // the active view's when the host's container has one of ours, else the
    // global ones.
    static void addZazodItems(VariableListView *listview);

public Q_SLOTS:
    void setText(const QString &text);
    void clear();
    void editVariables();
    void updateVariableLine();

Q_SIGNALS:
    // Also when the text is set or cleared from outside, and when the popup
    // rebuilds the line.
    void textChanged(const QString &text);

private:
    QFrame *m_popup;
    QLineEdit *m_lineEdit;
    QToolButton *m_button;
    VariableListView *m_listview = nullptr;
};

#endif
