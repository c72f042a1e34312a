#ifndef ORVIK_SPELLCHECKMANAGER_H
#define ORVIK_SPELLCHECKMANAGER_H

// The process-wide spell-check service: decides which parts of a document
// are checked with which dictionary. The editor object makes the one
// instance and deletes it.

#include <penna/range.h>

#include <QList>
#include <QObject>

class ZazodSpellCheckManager : public QObject
{
    Q_OBJECT

public:
    explicit ZazodSpellCheckManager(QObject *parent = nullptr);
    ~ZazodSpellCheckManager() override;

    // The parts of outer before and after inner (inner lying within outer's
    // span), each only when not empty, in that order.
    static QList<Penna::Range> rangeDifference(const Penna::Range &outer, const Penna::Range &inner);
};

#endif
