#include "orvikhlmanager.h"

#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orviksyntaxdocument.h"

#include "vconfig.h"

#include <QElapsedTimer>

#include <algorithm>

namespace
{
// A registry made on its own, outside the editor object.
ZazodHlManager *s_standalone = nullptr;

const qint64 resetInterval = 30000;

ZazodHlManager::Clock &clockFunction()
{
    static ZazodHlManager::Clock clock;
    return clock;
}

qint64 now()
{
    if (clockFunction())
        return clockFunction()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
}

class ZazodHlManagerPrivate
{
public:
    QList<ZazodHighlighting *> hlList;
    QHash<QString, ZazodHighlighting *> hlDict;
    VConfig *config = nullptr;
    ZazodSyntaxDocument *syntax = nullptr;
    int dynamicCtxsCount = 0;
    qint64 lastCtxsReset = 0;
    bool forceNoDCReset = false;
};

bool compareZazodHighlighting(const ZazodHighlighting *left, const ZazodHighlighting *right)
{
    const int section = QString::compare(left->section(), right->section(), Qt::CaseInsensitive);
    if (section != 0)
        return section < 0;
    return QString::compare(left->nameTranslated(), right->nameTranslated(), Qt::CaseInsensitive) < 0;
}

ZazodHlManager::ZazodHlManager()
    : d(new ZazodHlManagerPrivate)
{
    s_standalone = this;

    d->config = new VConfig(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    d->syntax = new ZazodSyntaxDocument(d->config, false);

    const QList<ZazodSyntaxModeListItem *> &definitions = d->syntax->definitionList();
    d->hlList.reserve(definitions.size() + 1);
    d->hlDict.reserve(definitions.size() + 1);
    for (const ZazodSyntaxModeListItem *definition : definitions) {
        auto *hl = new ZazodHighlighting(definition);
        const auto at = std::lower_bound(d->hlList.begin(), d->hlList.end(), hl, compareZazodHighlighting);
        d->hlList.insert(at, hl);
        d->hlDict.insert(hl->name(), hl);
    }

    auto *none = new ZazodHighlighting(nullptr);
    d->hlList.prepend(none);
    d->hlDict.insert(none->name(), none);

    d->lastCtxsReset = now();
}

ZazodHlManager::~ZazodHlManager()
{
    if (s_standalone == this)
        s_standalone = nullptr;
    delete d->syntax;
    qDeleteAll(d->hlList);
    delete d->config;
    delete d;
}

ZazodHlManager *ZazodHlManager::self()
{
    if (s_standalone)
        return s_standalone;
    return ZazodGlobal::self()->hlManager();
}

VConfig *ZazodHlManager::config()
{
    return d->config;
}

ZazodSyntaxDocument *ZazodHlManager::syntaxReader()
{
    return d->syntax;
}

int ZazodHlManager::highlights() const
{
    return d->hlList.size();
}

ZazodHighlighting *ZazodHlManager::getHl(int n) const
{
    if (n < 0 || n >= d->hlList.size())
        n = 0;
    return d->hlList.at(n);
}

int ZazodHlManager::nameFind(const QString &name) const
{
    for (int i = 0; i < d->hlList.size(); ++i) {
        if (d->hlList.at(i)->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ZazodHlManager::hlName(int n) const
{
    return d->hlList.at(n)->name();
}

QString ZazodHlManager::hlNameTranslated(int n) const
{
    return d->hlList.at(n)->nameTranslated();
}

QString ZazodHlManager::hlSection(int n) const
{
    return d->hlList.at(n)->section();
}

bool ZazodHlManager::hlHidden(int n) const
{
    return d->hlList.at(n)->hidden();
}

QString ZazodHlManager::identifierForName(const QString &name) const
{
    if (ZazodHighlighting *hl = d->hlDict.value(name))
        return hl->getIdentifier();
    return QString();
}

QString ZazodHlManager::nameForIdentifier(const QString &identifier) const
{
    for (auto it = d->hlDict.constBegin(); it != d->hlDict.constEnd(); ++it) {
        if (it.value()->getIdentifier() == identifier)
            return it.key();
    }
    return QString();
}

bool ZazodHlManager::resetDynamicCtxs()
{
    if (d->forceNoDCReset)
        return false;
    if (now() - d->lastCtxsReset < resetInterval)
        return false;

    for (ZazodHighlighting *hl : qAsConst(d->hlList))
        hl->dropDynamicContexts();
    d->dynamicCtxsCount = 0;
    d->lastCtxsReset = now();
    return true;
}

int ZazodHlManager::dynamicContextCount() const
{
    return d->dynamicCtxsCount;
}

void ZazodHlManager::incrementDynamicContexts()
{
    ++d->dynamicCtxsCount;
}

void ZazodHlManager::setResetForbidden(bool forbidden)
{
    d->forceNoDCReset = forbidden;
}

void ZazodHlManager::setClock(const Clock &clock)
{
    clockFunction() = clock;
}
