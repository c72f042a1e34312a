#include "orvikonthefly.h"

#include "orvikdocument.h"

ZazodOnTheFlyChecker::ZazodOnTheFlyChecker(ZazodDocument *document)
    : QObject(document)
    , m_document(document)
{
}

ZazodOnTheFlyChecker::~ZazodOnTheFlyChecker() = default;

void ZazodOnTheFlyChecker::updateConfig()
{
}

// The checking itself comes with the speller; until then nothing is marked.
void ZazodOnTheFlyChecker::refreshSpellCheck(const Penna::Range &range)
{
    Q_UNUSED(range);
}

QString ZazodOnTheFlyChecker::dictionaryForMisspelledRange(const Penna::Range &range) const
{
    Q_UNUSED(range);
    return QString();
}

void ZazodOnTheFlyChecker::clearMisspellingForWord(const QString &word)
{
    Q_UNUSED(word);
}
