#ifndef ORVIK_BUFFER_H
#define ORVIK_BUFFER_H

// The line buffer of one document: a text buffer that loads and saves with
// the document's settings and keeps the document's syntax highlighting up to
// date lazily, line by line, from the first line not yet highlighted.

#include "orviktextbuffer.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <vector>

class ZazodDocument;
class ZazodDocumentConfig;
class ZazodHighlighting;

class ZazodBuffer : public Zazod::TextBuffer
{
    Q_OBJECT

public:
    explicit ZazodBuffer(ZazodDocument *document);
    ~ZazodBuffer() override;

    // Loads the local file name with the document's settings; a missing
    // local file opens an empty buffer and counts as success.
    bool openFile(const QString &fileName, bool enforceTextCodec);
    bool saveFile(const QString &fileName);
    // The bytes saveFile would write now, before any compression.
    QByteArray encodedTextForSave();
    // Whether the document's codec can represent every line.
    bool canEncode();

    bool encodingErrorsFound() const { return m_encodingErrors; }
    bool longLinesWrapped() const { return m_longLinesWrapped; }

    void clear() override;

    void editStart();
    void editEnd();

    void wrapLine(const Penna::Cursor &position) override;
    void unwrapLine(int line) override;
    int joinLines(int line, int count, const JoinObserver &observer) override;
    void removeLines(int from, int to, QVector<Zazod::TextLine> *removedLines = nullptr) override;
    void insertLines(int at, QVector<Zazod::TextLine> lines) override;
    void insertLines(int at, Zazod::TextLineRun lines) override;
    void insertText(const Penna::Cursor &position, const QString &text) override;
    void removeText(const Penna::Range &range) override;
    // Removes the already emptied lines from..to.
    void unwrapLines(int from, int to);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);

    ZazodHighlighting *highlighting() const { return m_highlight; }
    // Selects highlighting number index of the registry (out of range: "None").
    void setHighlight(int index);
    // Selects a highlighting object kept by its owner (the registry, or a
    // test that builds one).
    void setHighlighting(ZazodHighlighting *highlighting);
    void invalidateHighlighting() { resetMark(); }

    // Lines below this one carry valid highlighting.
    int highlightedUpTo() const { return m_lineHighlighted; }
    int dynamicContextLimit() const { return m_maxDynamicContexts; }

    // How far past a line that is asked for highlighting runs ahead, so that
    // the next lines asked for are ready.
    static constexpr int highlightLookAhead = 64;
    void ensureHighlighted(int line, int lookAhead = highlightLookAhead);
    void doHighlight(int from, int to, bool invalidate);

    // The folding range that starts on the line, or the invalid range.
    Penna::Range computeFoldingRangeForStartLine(int startLine);

Q_SIGNALS:
    void tagLines(int start, int end);
    // The highlighting of lines start..end changed: they are to be spell
    // checked again. Lines highlighted again on demand are compared with
    // what they carried only while something listens to this.
    void respellCheckBlock(int start, int end);

private:
    bool isNone() const;
    // Whether the spell checker (or anyone) hears respellCheckBlock.
    bool respellListened() const;
    // Every line from 0 on is highlighted again when next asked for.
    void resetMark()
    {
        m_lineHighlighted = 0;
        m_respellAnnouncedUpTo = 0;
    }
    // Applies one rule of an edit to the mark and to the two lines kept
    // beside it, which move with the text as it does.
    template <typename Rule> void moveMarks(Rule rule)
    {
        rule(m_lineHighlighted);
        rule(m_highlightedOnce);
        rule(m_respellAnnouncedUpTo);
    }
    // One line above the marks past line went (removed, or joined to the
    // line before it): those marks move up by one.
    void lowerMarksPast(int line)
    {
        moveMarks([line](int &mark) {
            if (mark > line)
                --mark;
        });
    }
    // Lowers the mark to line for a change whose end highlighting did not
    // reach; lines from there on were announced up to announcedUpTo.
    void lowerMark(int line, int announcedUpTo);
    // The marks after count lines were put in before line at.
    void raiseMarksForInsertion(int at, int count);
    // The settings the buffer works with: the document's.
    ZazodDocumentConfig *config() const;
    void copySettings();
    // copySettings and the settings only a save uses.
    void copySaveSettings();
    Penna::Range indentationFoldingRange(int startLine);
    Penna::Range regionFoldingRange(int startLine);

    ZazodDocument *const m_doc;
    bool m_encodingErrors = false;
    bool m_longLinesWrapped = false;
    ZazodHighlighting *m_highlight = nullptr;
    int m_tabWidth = 8;
    int m_lineHighlighted = 0;
    // Lines below this one have carried highlighting, or were handed out
    // under "None": highlighting them again may change what was checked.
    int m_highlightedOnce = 0;
    // Lines from the mark up to this one were announced for spell checking
    // after they were last highlighted; they are not announced again when
    // they are highlighted anew.
    int m_respellAnnouncedUpTo = 0;
    int m_maxDynamicContexts = 512;
    // What a line carried before it is highlighted again, kept to compare.
    std::vector<Zazod::TextLineData::Attribute> m_previousRuns;

    // The one edit of the current transaction on a line that carried
    // highlighting, while the spell checker listens: an edit's lines are
    // compared with their runs moved past it. A line edited twice, and every
    // line once lines moved or too many were edited, is compared as it is.
    struct LineEdit {
        int line;
        int column;
        // Characters put in (above 0) or taken out (below 0) at column.
        int length;
    };
    std::vector<LineEdit> m_lineEdits;
    bool m_lineEditsForgotten = false;
    void noteLineEdit(int line, int column, int length);
    void forgetLineEdits()
    {
        m_lineEditsForgotten = true;
        m_lineEdits.clear();
    }
    // The recorded edit of an edited line; null when there is none or it
    // cannot be told.
    const LineEdit *lineEdit(int line) const;
};

#endif
