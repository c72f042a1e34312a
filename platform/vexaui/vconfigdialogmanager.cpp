#include "vconfigdialogmanager.h"

#include "vconfigskeleton.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSpinBox>
#include <QWidget>

namespace
{

const char bindingPrefix[] = "vcfg_";

bool isNumber(const VConfigSkeletonItem *item)
{
    const int type = int(item->property().type());
    return type == QVariant::Int || type == QVariant::UInt || type == QVariant::LongLong || type == QVariant::ULongLong;
}

// The item's default, read without changing the item for good.
QVariant defaultOf(VConfigSkeletonItem *item)
{
    item->swapDefault();
    const QVariant value = item->property();
    item->swapDefault();
    return value;
}

// Only checkable group boxes and buttons carry a check state; the others
// (button groups, colour buttons) go by their user property.
QGroupBox *checkableGroup(const QWidget *widget)
{
    auto *group = qobject_cast<QGroupBox *>(const_cast<QWidget *>(widget));
    return group && group->isCheckable() ? group : nullptr;
}

QAbstractButton *checkableButton(const QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(const_cast<QWidget *>(widget));
    return button && button->isCheckable() ? button : nullptr;
}

// The signal of a user property, or of a class registered in the map.
QMetaMethod changeSignal(const QWidget *widget)
{
    const QMetaObject *meta = widget->metaObject();
    const QHash<QString, QByteArray> *map = VConfigDialogManager::changedMap();
    for (const QMetaObject *m = meta; m; m = m->superClass()) {
        const auto it = map->constFind(QLatin1String(m->className()));
        if (it == map->constEnd())
            continue;
        const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(it->constData()));
        if (index >= 0)
            return meta->method(index);
    }
    const QMetaProperty user = meta->userProperty();
    if (user.isValid() && user.hasNotifySignal())
        return user.notifySignal();
    return QMetaMethod();
}

}

VConfigDialogManager::VConfigDialogManager(QObject *parent, VConfigSkeleton *config)
    : QObject(parent)
    , m_config(config)
{
}

VConfigDialogManager::~VConfigDialogManager() = default;

QHash<QString, QByteArray> *VConfigDialogManager::changedMap()
{
    static QHash<QString, QByteArray> map;
    return &map;
}

void VConfigDialogManager::addWidget(QWidget *widget)
{
    if (!m_config || !widget)
        return;
    const QString prefix = QLatin1String(bindingPrefix);
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *child : qAsConst(widgets)) {
        if (!child->objectName().startsWith(prefix))
            continue;
        if (VConfigSkeletonItem *item = m_config->findItem(child->objectName().mid(prefix.size())))
            bind(child, item);
    }
}

void VConfigDialogManager::bind(QWidget *widget, VConfigSkeletonItem *item)
{
    // A bounded item's limits replace those of the form.
    const QVariant min = item->minValue();
    const QVariant max = item->maxValue();
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        if (min.isValid())
            spin->setMinimum(min.toInt());
        if (max.isValid())
            spin->setMaximum(max.toInt());
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(widget)) {
        if (min.isValid())
            doubleSpin->setMinimum(min.toDouble());
        if (max.isValid())
            doubleSpin->setMaximum(max.toDouble());
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(widget)) {
        if (min.isValid())
            slider->setMinimum(min.toInt());
        if (max.isValid())
            slider->setMaximum(max.toInt());
    }

    // Class table first: these widgets' own signals, whatever their user
    // property says.
    if (auto *group = checkableGroup(widget)) {
        connect(group, &QGroupBox::toggled, this, &VConfigDialogManager::slotWidgetModified);
    } else if (auto *button = checkableButton(widget)) {
        connect(button, &QAbstractButton::toggled, this, &VConfigDialogManager::slotWidgetModified);
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &VConfigDialogManager::slotWidgetModified);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(widget)) {
        connect(doubleSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &VConfigDialogManager::slotWidgetModified);
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(widget)) {
        connect(slider, &QAbstractSlider::valueChanged, this, &VConfigDialogManager::slotWidgetModified);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &VConfigDialogManager::slotWidgetModified);
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, &VConfigDialogManager::slotWidgetModified);
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        connect(line, &QLineEdit::textChanged, this, &VConfigDialogManager::slotWidgetModified);
    } else {
        const QMetaMethod signal = changeSignal(widget);
        const int slot = metaObject()->indexOfSlot("slotWidgetModified()");
        if (signal.isValid())
            connect(widget, signal, this, metaObject()->method(slot));
    }
    m_bound.append({QPointer<QWidget>(widget), item});
    m_filling = true;
    setWidgetValue(widget, item, item->property());
    m_filling = false;
}

QVariant VConfigDialogManager::widgetValue(const QWidget *widget, const VConfigSkeletonItem *item)
{
    if (auto *group = checkableGroup(widget))
        return group->isChecked();
    if (auto *button = checkableButton(widget))
        return button->isChecked();
    if (auto *spin = qobject_cast<const QSpinBox *>(widget))
        return spin->value();
    if (auto *doubleSpin = qobject_cast<const QDoubleSpinBox *>(widget))
        return doubleSpin->value();
    if (auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return slider->value();
    if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        if (isNumber(item))
            return combo->currentIndex();
        return combo->currentText();
    }
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->text();
    const QMetaProperty user = widget->metaObject()->userProperty();
    return user.isValid() ? user.read(widget) : QVariant();
}

void VConfigDialogManager::setWidgetValue(QWidget *widget, const VConfigSkeletonItem *item, const QVariant &value)
{
    if (auto *group = checkableGroup(widget)) {
        group->setChecked(value.toBool());
    } else if (auto *button = checkableButton(widget)) {
        button->setChecked(value.toBool());
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        spin->setValue(value.toInt());
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(widget)) {
        doubleSpin->setValue(value.toDouble());
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(widget)) {
        slider->setValue(value.toInt());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (isNumber(item)) {
            combo->setCurrentIndex(value.toInt());
        } else {
            const int index = combo->findText(value.toString());
            if (index >= 0)
                combo->setCurrentIndex(index);
            else if (combo->isEditable())
                combo->setEditText(value.toString());
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->setText(value.toString());
    } else {
        const QMetaProperty user = widget->metaObject()->userProperty();
        if (user.isValid())
            user.write(widget, value);
    }
}

bool VConfigDialogManager::hasChanged() const
{
    for (const Binding &binding : m_bound) {
        if (!binding.widget)
            continue;
        const QVariant value = widgetValue(binding.widget, binding.item);
        if (value.isValid() && !binding.item->isEqual(value))
            return true;
    }
    return false;
}

bool VConfigDialogManager::isDefault() const
{
    for (const Binding &binding : m_bound) {
        if (!binding.widget)
            continue;
        const QVariant value = widgetValue(binding.widget, binding.item);
        VConfigSkeletonItem *item = binding.item;
        item->swapDefault();
        const bool equal = !value.isValid() || item->isEqual(value);
        item->swapDefault();
        if (!equal)
            return false;
    }
    return true;
}

void VConfigDialogManager::updateSettings()
{
    bool changed = false;
    for (const Binding &binding : qAsConst(m_bound)) {
        if (!binding.widget)
            continue;
        const QVariant value = widgetValue(binding.widget, binding.item);
        if (value.isValid() && !binding.item->isEqual(value)) {
            binding.item->setProperty(value);
            changed = true;
        }
    }
    if (changed && m_config) {
        m_config->writeConfig();
        emit settingsChanged();
    }
}

void VConfigDialogManager::updateWidgets()
{
    m_filling = true;
    for (const Binding &binding : qAsConst(m_bound)) {
        if (binding.widget)
            setWidgetValue(binding.widget, binding.item, binding.item->property());
    }
    m_filling = false;
    emit widgetModified();
}

void VConfigDialogManager::updateWidgetsDefault()
{
    m_filling = true;
    for (const Binding &binding : qAsConst(m_bound)) {
        if (binding.widget && !binding.item->isImmutable())
            setWidgetValue(binding.widget, binding.item, defaultOf(binding.item));
    }
    m_filling = false;
    emit widgetModified();
}

void VConfigDialogManager::slotWidgetModified()
{
    if (!m_filling)
        emit widgetModified();
}
