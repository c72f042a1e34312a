#ifndef ORVIK_TEXTFOLDING_H
#define ORVIK_TEXTFOLDING_H

// The folding state of one view over a document's text buffer: a tree of
// folding ranges, which of them are folded, and the mapping between document
// lines and the lines the view shows. Owned by the view; it must go before
// the buffer it folds.

#include <penna/range.h>

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QVariantList>
#include <QVector>

namespace Zazod
{
class TextBuffer;
class TextCursor;

class TextFolding : public QObject
{
    Q_OBJECT

public:
    enum FoldingRangeFlag {
        KeepWhenUnfolded = 0x1,
        IsFolded = 0x2,
    };
    Q_DECLARE_FLAGS(FoldingRangeFlags, FoldingRangeFlag)

    explicit TextFolding(TextBuffer &buffer);
    ~TextFolding() override;

    // The new range's id, or -1 for an invalid, empty, out-of-text or
    // crossing range (the tree is then unchanged).
    qint64 newFoldingRange(const Penna::Range &range, FoldingRangeFlags flags = FoldingRangeFlags());
    // The invalid range for an unknown id.
    Penna::Range foldingRange(qint64 id) const;
    bool foldRange(qint64 id);
    bool unfoldRange(qint64 id, bool remove = false);

    bool isLineVisible(int line, qint64 *foldedRangeId = nullptr) const;
    void ensureLineIsVisible(int line);
    int visibleLines() const;
    int lineToVisibleLine(int line) const;
    int visibleLineToLine(int visibleLine) const;

    // Every range starting on the line, at any depth, outer before inner.
    QVector<QPair<qint64, FoldingRangeFlags>> foldingRangesStartingOnLine(int line) const;

    QVariantList exportFoldingRanges() const;
    void importFoldingRanges(const QVariantList &folds);

    QString debugDump() const;
    void debugPrint(const QString &title) const;

public Q_SLOTS:
    void clear();

Q_SIGNALS:
    void foldingRangesChanged();

private:
    class FoldingRange
    {
    public:
        FoldingRange(TextBuffer &buffer, const Penna::Range &range, FoldingRangeFlags flags);
        ~FoldingRange();

        Penna::Range toRange() const;
        int startLine() const;
        int endLine() const;

        TextCursor *start;
        TextCursor *end;
        FoldingRange *parent = nullptr;
        QVector<FoldingRange *> nestedRanges;
        FoldingRangeFlags flags;
        qint64 id = -1;
    };

    bool insertNewFoldingRange(FoldingRange *parent, QVector<FoldingRange *> &existing, FoldingRange *newRange);
    bool updateFoldedRangesForNewRange(FoldingRange *newRange);
    bool updateFoldedRangesForRemovedRange(FoldingRange *oldRange);
    static void appendFoldedRanges(QVector<FoldingRange *> &list, const QVector<FoldingRange *> &ranges);
    static bool someParentFolded(const FoldingRange *range);
    static void collectStartingOnLine(const QVector<FoldingRange *> &ranges, int line,
                                      QVector<QPair<qint64, FoldingRangeFlags>> &result);
    static void exportRanges(const QVector<FoldingRange *> &ranges, QVariantList &list);
    static QString dump(const QVector<FoldingRange *> &ranges, bool recurse);

    TextBuffer &m_buffer;
    QVector<FoldingRange *> m_foldingRanges;
    QVector<FoldingRange *> m_foldedFoldingRanges;
    qint64 m_idCounter = -1;
    QHash<qint64, FoldingRange *> m_idToFoldingRange;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Zazod::TextFolding::FoldingRangeFlags)

#endif
