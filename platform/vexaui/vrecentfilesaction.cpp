#include "vrecentfilesaction.h"

#include <QHash>
#include <QMap>
#include <QSet>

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

namespace
{
// The one spelling of a URL: "a/./b/../c" is "a/c", "file:///x" is "/x".
VUrl cleaned(const VUrl &url)
{
    VUrl clean(url);
    clean.cleanPath();
    return clean;
}

// The last n parts of the URL's path ("mensura/converter.cpp" for 2).
QString pathTail(const VUrl &url, int n)
{
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.mid(qMax(0, parts.size() - n)).join(QLatin1Char('/'));
}
}

void VRecentFilesAction::addUrl(const VUrl &given, const QString &name)
{
    const VUrl url = cleaned(given);
    if (url.isEmpty() || url.isRelative() || d->maxItems <= 0) {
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
    auto *action = new QAction(this);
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
    updateTexts();
    setEnabled(true);
}

void VRecentFilesAction::updateTexts()
{
    const QList<QAction *> entries = VSelectAction::actions();
    QHash<QString, QList<QAction *>> byName;
    for (QAction *action : entries) {
        if (d->names.value(action).isEmpty()) {
            byName[d->urls.value(action).fileName()].append(action);
        } else {
            action->setText(d->names.value(action));
        }
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const QList<QAction *> &same = it.value();
        // One more folder until every entry of the name reads differently
        // (or no path is any longer); a URL without a file name shows whole.
        int parts = 1;
        while (!it.key().isEmpty() && same.size() > 1) {
            QSet<QString> seen;
            bool longer = false;
            for (QAction *action : same) {
                const VUrl url = d->urls.value(action);
                seen.insert(pathTail(url, parts));
                longer = longer || pathTail(url, parts + 1) != pathTail(url, parts);
            }
            if (seen.size() == same.size() || !longer) {
                break;
            }
            ++parts;
        }
        for (QAction *action : same) {
            const VUrl url = d->urls.value(action);
            action->setText(it.key().isEmpty() ? url.pathOrUrl() : pathTail(url, parts));
        }
    }
}

void VRecentFilesAction::removeUrl(const VUrl &given)
{
    const VUrl url = cleaned(given);
    for (auto it = d->urls.begin(); it != d->urls.end(); ++it) {
        if (it.value() == url) {
            QAction *action = it.key();
            d->urls.erase(it);
            d->names.remove(action);
            delete removeAction(action);
            updateTexts();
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
