#include "vpluginselector.h"

#include <QHash>
#include <QTreeWidget>
#include <QVBoxLayout>

class VPluginSelectorPrivate
{
public:
    struct Entry {
        VPluginInfo info;
        QTreeWidgetItem *item;
        VPluginSelector::PluginLoadMethod method;
    };
    QTreeWidget *tree = nullptr;
    QList<Entry> entries;
    QHash<QString, QTreeWidgetItem *> categories;
    bool filling = false;

    // Names and categories are read whole: the first column is as wide as
    // its widest text, the descriptions take the rest.
    void fitColumns() { tree->resizeColumnToContents(0); }

    Entry *find(const QString &name)
    {
        for (Entry &e : entries) {
            if (e.info.pluginName() == name) {
                return &e;
            }
        }
        return nullptr;
    }
};

VPluginSelector::VPluginSelector(QWidget *parent)
    : QWidget(parent)
    , d(new VPluginSelectorPrivate)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->tree = new QTreeWidget(this);
    d->tree->setHeaderLabels({QStringLiteral("Plugin"), QStringLiteral("Description")});
    layout->addWidget(d->tree);
    connect(d->tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int) {
        if (!d->filling) {
            emit changed(true);
        }
    });
}

VPluginSelector::~VPluginSelector() = default;

void VPluginSelector::addPlugins(const QList<VPluginInfo> &pluginInfoList, PluginLoadMethod pluginLoadMethod,
                                 const QString &categoryName, const QString &categoryKey)
{
    Q_UNUSED(categoryKey)
    d->filling = true;
    QTreeWidgetItem *category = d->categories.value(categoryName);
    if (!category) {
        category = new QTreeWidgetItem(d->tree, {categoryName.isEmpty() ? QStringLiteral("Plugins") : categoryName});
        d->categories.insert(categoryName, category);
    }
    for (const VPluginInfo &info : pluginInfoList) {
        if (info.isHidden()) {
            continue;
        }
        auto *item = new QTreeWidgetItem(category, {info.name(), info.comment()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, info.isPluginEnabled() ? Qt::Checked : Qt::Unchecked);
        d->entries.append({info, item, pluginLoadMethod});
    }
    // Expanded once it has rows: an item without children does not stay so.
    category->setExpanded(true);
    d->fitColumns();
    d->filling = false;
}

bool VPluginSelector::isChecked(const QString &pluginName) const
{
    VPluginSelectorPrivate::Entry *e = d->find(pluginName);
    return e && e->item->checkState(0) == Qt::Checked;
}

void VPluginSelector::setChecked(const QString &pluginName, bool checked)
{
    if (VPluginSelectorPrivate::Entry *e = d->find(pluginName)) {
        e->item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
}

void VPluginSelector::load()
{
    d->filling = true;
    for (VPluginSelectorPrivate::Entry &e : d->entries) {
        if (e.method == ReadConfigFile) {
            e.info.load();
        }
        e.item->setCheckState(0, e.info.isPluginEnabled() ? Qt::Checked : Qt::Unchecked);
    }
    d->filling = false;
    emit changed(false);
}

void VPluginSelector::save()
{
    updatePluginsState();
    for (VPluginSelectorPrivate::Entry &e : d->entries) {
        if (e.method == ReadConfigFile) {
            e.info.save();
        }
    }
    emit changed(false);
}

void VPluginSelector::defaults()
{
    for (VPluginSelectorPrivate::Entry &e : d->entries) {
        e.item->setCheckState(0, e.info.isPluginEnabledByDefault() ? Qt::Checked : Qt::Unchecked);
    }
}

void VPluginSelector::updatePluginsState()
{
    for (VPluginSelectorPrivate::Entry &e : d->entries) {
        e.info.setPluginEnabled(e.item->checkState(0) == Qt::Checked);
    }
}
