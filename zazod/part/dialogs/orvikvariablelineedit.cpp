#include "orvikvariablelineedit.h"

#include <vicon.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

VariableLineEdit::VariableLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_lineEdit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_button);
    m_button->setIcon(VIcon(QStringLiteral("tools-wizard")));
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VariableLineEdit::textChanged);
}

VariableLineEdit::~VariableLineEdit()
{
}

QString VariableLineEdit::text() const
{
    return m_lineEdit->text();
}

void VariableLineEdit::setText(const QString &text)
{
    m_lineEdit->setText(text);
}

void VariableLineEdit::clear()
{
    m_lineEdit->clear();
}
