#ifndef ORVIK_SPELLCHECKMANAGER_H
#define ORVIK_SPELLCHECKMANAGER_H

// The process-wide spell-check service: decides which parts of a document
// are checked with which dictionary, trims them, and passes single-word
// requests to a speller. The editor object makes the one instance and
// deletes it.

#include <penna/range.h>

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class ZazodDocument;

class ZazodSpellCheckManager : public QObject
{
    Q_OBJECT

public:
    typedef QList<QPair<Penna::Range, QString>> RangeDictionaryList;

    explicit ZazodSpellCheckManager(QObject *parent = nullptr);
    ~ZazodSpellCheckManager() override;

    // Each of these uses a speller of its own, set to the dictionary.
    QStringList suggestions(const QString &word, const QString &dictionary);
    void ignoreWord(const QString &word, const QString &dictionary);
    void addToDictionary(const QString &word, const QString &dictionary);

    // The parts of outer before and after inner (inner lying within outer's
    // span), each only when not empty, in that order.
    static QList<Penna::Range> rangeDifference(const Penna::Range &outer, const Penna::Range &inner);

    // The range split by the document's dictionary ranges, each part with
    // its dictionary, in document order.
    RangeDictionaryList spellCheckLanguageRanges(ZazodDocument *document, const Penna::Range &range);
    // The parts of the range that the highlighting wants checked, trimmed;
    // with singleLine each part lies on one line, with firstOnly only the
    // first part comes back.
    RangeDictionaryList spellCheckWrtHighlightingRanges(ZazodDocument *document, const Penna::Range &range,
                                                        const QString &dictionary = QString(), bool singleLine = false,
                                                        bool firstOnly = false);
    // Both splits.
    RangeDictionaryList spellCheckRanges(ZazodDocument *document, const Penna::Range &range, bool singleLine = false);
    // Drops white space and control characters (line ends included) from
    // both ends of the range.
    void trimRange(ZazodDocument *document, Penna::Range &range);

    // Replaces the text of the range by newWord, writing characters encoded
    // where the highlighting asks for it.
    void replaceCharactersEncodedIfNecessary(const QString &newWord, ZazodDocument *document,
                                             const Penna::Range &replacementRange);
};

#endif
