#ifndef ORVIK_ONTHEFLY_H
#define ORVIK_ONTHEFLY_H

// The on-the-fly spell checker of one document. Owned by the document while
// on-the-fly checking is on.

#include <penna/range.h>

#include <QObject>
#include <QString>

class ZazodDocument;

class ZazodOnTheFlyChecker : public QObject
{
    Q_OBJECT

public:
    explicit ZazodOnTheFlyChecker(ZazodDocument *document);
    ~ZazodOnTheFlyChecker() override;

    // Reads the spell checking settings again.
    void updateConfig();

    // Checks the range again; the invalid range drops every result and
    // checks the whole document.
    void refreshSpellCheck(const Penna::Range &range = Penna::Range::invalid());
    // The dictionary with which exactly that range was marked misspelled;
    // empty when it was not.
    QString dictionaryForMisspelledRange(const Penna::Range &range) const;
    // Drops the misspelling marks of the word.
    void clearMisspellingForWord(const QString &word);

private:
    ZazodDocument *m_document;
};

#endif
