#ifndef ORVIK_VARIABLELINEEDIT_H
#define ORVIK_VARIABLELINEEDIT_H

// The editor of a document-variable line ("zazod: name value; ..."): a line
// edit with a button that will open the list of known variables.

#include <QWidget>

class QLineEdit;
class QToolButton;

class VariableLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit VariableLineEdit(QWidget *parent = nullptr);
    ~VariableLineEdit() override;

    QString text() const;

public Q_SLOTS:
    void setText(const QString &text);
    void clear();

Q_SIGNALS:
    // Also when the text is set or cleared from outside.
    void textChanged(const QString &text);

private:
    QLineEdit *m_lineEdit;
    QToolButton *m_button;
};

#endif
