#include "vrecentfilesaction.h"

#include <QMap>

class VRecentFilesActionPrivate
{
public:
    QMap<QAction *, VUrl> urls;
    QMap<QAction *, QString> names;
    int maxItems = 10;
};

VRecentFilesAction::VRecentFilesAction(QObject *parent)
    : VSelectAction(parent)
    , d(new VRecentFilesActionPrivate)
{
    init();
}

VRecentFilesAction::VRecentFilesAction(const QString &text, QObject *parent)
    : VSelectAction(text, parent)
    , d(new VRecentFilesActionPrivate)
{
    init();
}

VRecentFilesAction::VRecentFilesAction(const QIcon &icon, const QString &text, QObject *parent)
    : VSelectAction(icon, text, parent)
    , d(new VRecentFilesActionPrivate)
{
    init();
}

VRecentFilesAction::~VRecentFilesAction() = default;

void VRecentFilesAction::init()
{
    connect(this, QOverload<QAction *>::of(&VSelectAction::triggered), this, &VRecentFilesAction::entryTriggered);
}

void VRecentFilesAction::addUrl(const VUrl &url, const QString &name)
{
    if (url.isEmpty() || d->maxItems <= 0) {
        return;
    }
    removeUrl(url);
    const QList<QAction *> current = VSelectAction::actions();
    if (current.count() >= d->maxItems) {
        QAction *oldest = current.last();
        d->urls.remove(oldest);
        d->names.remove(oldest);
        delete removeAction(oldest);
    }
    const QString shown = name.isEmpty() ? url.fileName() : name;
    auto *action = new QAction(shown.isEmpty() ? url.pathOrUrl() : shown, this);
    action->setToolTip(url.pathOrUrl());
    // Newest first: the new entry goes in front of the others.
    const QList<QAction *> rest = VSelectAction::actions();
    for (QAction *other : rest) {
        VSelectAction::removeAction(other);
    }
    VSelectAction::addAction(action);
    for (QAction *other : rest) {
        VSelectAction::addAction(other);
    }
    d->urls.insert(action, url);
    d->names.insert(action, name);
    setEnabled(true);
}

void VRecentFilesAction::removeUrl(const VUrl &url)
{
    for (auto it = d->urls.begin(); it != d->urls.end(); ++it) {
        if (it.value() == url) {
            QAction *action = it.key();
            d->urls.erase(it);
            d->names.remove(action);
            delete removeAction(action);
            return;
        }
    }
}

VUrl::List VRecentFilesAction::urls() const
{
    VUrl::List list;
    const QList<QAction *> entries = VSelectAction::actions();
    for (QAction *action : entries) {
        list.append(d->urls.value(action));
    }
    return list;
}

int VRecentFilesAction::maxItems() const
{
    return d->maxItems;
}

void VRecentFilesAction::setMaxItems(int maxItems)
{
    d->maxItems = qMax(0, maxItems);
    QList<QAction *> entries = VSelectAction::actions();
    while (entries.count() > d->maxItems) {
        QAction *oldest = entries.takeLast();
        d->urls.remove(oldest);
        d->names.remove(oldest);
        delete removeAction(oldest);
    }
}

void VRecentFilesAction::loadEntries(const VConfigGroup &config)
{
    clear();
    // Stored oldest last; adding from the end keeps the order.
    QList<QPair<VUrl, QString>> entries;
    for (int i = 1; i <= d->maxItems; ++i) {
        const QString value = config.readEntry(QStringLiteral("File%1").arg(i), QString());
        if (value.isEmpty()) {
            continue;
        }
        entries.append(qMakePair(VUrl(value), config.readEntry(QStringLiteral("Name%1").arg(i), QString())));
    }
    for (int i = entries.count() - 1; i >= 0; --i) {
        addUrl(entries.at(i).first, entries.at(i).second);
    }
}

void VRecentFilesAction::saveEntries(const VConfigGroup &config)
{
    VConfigGroup group = config;
    const QStringList keys = group.keyList();
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String("File")) || key.startsWith(QLatin1String("Name"))) {
            group.deleteEntry(key);
        }
    }
    const QList<QAction *> entries = VSelectAction::actions();
    for (int i = 0; i < entries.count(); ++i) {
        QAction *action = entries.at(i);
        group.writeEntry(QStringLiteral("File%1").arg(i + 1), d->urls.value(action).pathOrUrl());
        group.writeEntry(QStringLiteral("Name%1").arg(i + 1), d->names.value(action));
    }
}

void VRecentFilesAction::clear()
{
    VSelectAction::clear();
    d->urls.clear();
    d->names.clear();
}

void VRecentFilesAction::entryTriggered(QAction *action)
{
    const auto it = d->urls.constFind(action);
    if (it != d->urls.constEnd()) {
        emit urlSelected(it.value());
    }
}
