#ifndef ORVIK_ONTHEFLY_H
#define ORVIK_ONTHEFLY_H

// The on-the-fly spell checker of one document: marks the misspelled words
// of the text that some view shows, and re-checks the words around every
// edit. Owned by the document while on-the-fly checking is on.

#include <penna/movingrangefeedback.h>
#include <penna/range.h>
#include <rimeo/speller.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QTimer;
class ZazodDocument;
class ZazodView;

namespace Penna
{
class Document;
class MovingRange;
class View;
}

namespace Rimeo
{
class BackgroundChecker;
}

class ZazodOnTheFlyChecker : public QObject, public Penna::MovingRangeFeedback
{
    Q_OBJECT

public:
    enum ModificationType { TEXT_INSERTED = 0, TEXT_REMOVED };

    typedef QPair<Penna::MovingRange *, QString> SpellCheckItem;
    typedef QList<SpellCheckItem> MovingRangeList;
    typedef QPair<ModificationType, Penna::MovingRange *> ModificationItem;
    typedef QList<ModificationItem> ModificationList;

    explicit ZazodOnTheFlyChecker(ZazodDocument *document);
    ~ZazodOnTheFlyChecker() override;

    // The mark under the position (start included, end excluded) and the
    // dictionary that found it; the invalid range when there is none.
    QPair<Penna::Range, QString> getMisspelledItem(const Penna::Cursor &cursor) const;
    // The dictionary with which exactly that range was marked misspelled;
    // empty when it was not.
    QString dictionaryForMisspelledRange(const Penna::Range &range) const;
    // Drops every mark of the word.
    void clearMisspellingForWord(const QString &word);

    // For tests and the benchmarks: what is marked, queued and being checked.
    QList<Penna::MovingRange *> misspellingMarks() const;
    QList<Penna::Range> queuedRanges() const;
    Penna::Range currentRange() const;
    bool isChecking() const;

    static int debugArea();

public Q_SLOTS:
    void textInserted(Penna::Document *document, const Penna::Range &range);
    void textRemoved(Penna::Document *document, const Penna::Range &range);

    // Reads the speller settings again.
    void updateConfig();
    // Checks the range again; the invalid range drops every result and
    // checks the whole document.
    void refreshSpellCheck(const Penna::Range &range = Penna::Range::invalid());

    void updateInstalledMovingRanges(ZazodView *view);

protected Q_SLOTS:
    void performSpellCheck();
    void misspelling(const QString &word, int start);
    void spellCheckDone();

    void addView(Penna::Document *document, Penna::View *view);
    void removeView(Penna::View *view);

    void restartViewRefreshTimer(ZazodView *view);
    void viewRefreshTimeout();

    void handleModifiedRanges();
    void handleInsertedText(const Penna::Range &range);
    void handleRemovedText(const Penna::Range &range);
    void handleRespellCheckBlock(ZazodDocument *document, int start, int end);

    bool removeRangeFromModificationList(Penna::MovingRange *range);
    void clearModificationList();

protected:
    virtual void removeRangeFromEverything(Penna::MovingRange *range);

    void freeDocument();

    void queueSpellCheckVisibleRange(const Penna::Range &range);
    void queueSpellCheckVisibleRange(ZazodView *view, const Penna::Range &range);
    void queueLineSpellCheck(ZazodDocument *document, int line);
    void queueLineSpellCheck(const Penna::Range &range, const QString &dictionary);
    void addToSpellCheckQueue(const Penna::Range &range, const QString &dictionary);
    void addToSpellCheckQueue(Penna::MovingRange *range, const QString &dictionary);

    QList<Penna::MovingRange *> installedMovingRanges(const Penna::Range &range) const;
    void deleteMovingRange(Penna::MovingRange *range);
    void deleteMovingRangeQuickly(Penna::MovingRange *range);
    void deleteMovingRanges(const QList<Penna::MovingRange *> &list);

    void stopCurrentSpellCheck();
    bool removeRangeFromSpellCheckQueue(Penna::MovingRange *range);
    bool removeRangeFromCurrentSpellCheck(Penna::MovingRange *range);

    Penna::Range findWordBoundaries(const Penna::Cursor &begin, const Penna::Cursor &end);

    // Moving range feedback.
    void rangeEmpty(Penna::MovingRange *range) override;
    void rangeInvalid(Penna::MovingRange *range) override;
    void mouseEnteredRange(Penna::MovingRange *range, Penna::View *view) override;
    void mouseExitedRange(Penna::MovingRange *range, Penna::View *view) override;
    void caretEnteredRange(Penna::MovingRange *range, Penna::View *view) override;
    void caretExitedRange(Penna::MovingRange *range, Penna::View *view) override;

private:
    Penna::MovingRange *newRange(const Penna::Range &range);
    void recordModification(ModificationType type, const Penna::Range &range);
    static bool mergeWithInsertion(Penna::Range &consideredRange, Penna::MovingRange *movingRange);
    void schedulePerformSpellCheck();

    static const SpellCheckItem invalidSpellCheckQueueItem;

    ZazodDocument *m_document;
    Rimeo::Speller m_speller;
    MovingRangeList m_spellCheckQueue;
    Rimeo::BackgroundChecker *m_backgroundChecker = nullptr;
    SpellCheckItem m_currentlyCheckedItem;
    MovingRangeList m_misspelledList;
    ModificationList m_modificationList;
    QList<QPair<int, int>> m_currentDecToEncOffsetList;
    QMap<Penna::View *, Penna::Range> m_displayRangeMap;
    QTimer *m_viewRefreshTimer;
    QPointer<ZazodView> m_refreshView;
};

#endif
