#include "orvikspellcheckmanager.h"

ZazodSpellCheckManager::ZazodSpellCheckManager(QObject *parent)
    : QObject(parent)
{
}

ZazodSpellCheckManager::~ZazodSpellCheckManager() = default;

QList<Penna::Range> ZazodSpellCheckManager::rangeDifference(const Penna::Range &outer, const Penna::Range &inner)
{
    QList<Penna::Range> pieces;
    const Penna::Range before(outer.start(), inner.start());
    const Penna::Range after(inner.end(), outer.end());
    if (!before.isEmpty())
        pieces.append(before);
    if (!after.isEmpty())
        pieces.append(after);
    return pieces;
}
