/*
 * Creates named widgets and places each in a layout in one call, returning the widget so that a
 * form can keep the pointer. The widgets start without a parent; Qt gives them one through the
 * layout, once that is installed on a widget.
 */
#ifndef ORVIK_FORMBUILDER_P_H
#define ORVIK_FORMBUILDER_P_H

// Small helpers the configuration forms build their widgets with: each
// widget gets its object name and goes into a layout.

#include <vintspinbox.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ZazodForm
{
// Widget needs a setText() even when no text is passed, since the call is compiled either way;
// combo boxes and spin boxes therefore have helpers of their own.
template <typename Widget> Widget *add(QLayout *layout, const char *name, const QString &text = QString())
{
    Widget *widget = new Widget;
    widget->setObjectName(QLatin1String(name));
    if (!text.isNull())
        widget->setText(text);
    layout->addWidget(widget);
    return widget;
}

// Hands back the box's own layout through inner, which must not be null; the contents of the group
// are added there.
inline QGroupBox *group(QLayout *layout, const char *name, const QString &title, QVBoxLayout **inner)
{
    QGroupBox *box = new QGroupBox(title);
    box->setObjectName(QLatin1String(name));
    *inner = new QVBoxLayout(box);
    layout->addWidget(box);
    return box;
}

inline QComboBox *combo(QLayout *layout, const char *name, const QStringList &items = QStringList())
{
    QComboBox *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    layout->addWidget(box);
    return box;
}

inline VIntSpinBox *spin(QLayout *layout, const char *name, int minimum = 0, int maximum = 99, int step = 1)
{
    VIntSpinBox *box = new VIntSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    layout->addWidget(box);
    return box;
}

// A label for buddy in a row of its own layout.
inline QHBoxLayout *row(QLayout *layout)
{
    // The cast below is unchecked, so layout has to be a QBoxLayout.
    QHBoxLayout *hbox = new QHBoxLayout;
    static_cast<QBoxLayout *>(layout)->addLayout(hbox);
    return hbox;
}

inline QLabel *label(QLayout *layout, const char *name, const QString &text)
{
    return add<QLabel>(layout, name, text);
}
}

#endif
