#ifndef VORLAGE_MARKUPDIRECTOR_H
#define VORLAGE_MARKUPDIRECTOR_H

#include <QList>
#include <QPair>
#include <QTextBlock>
#include <QTextFrame>

class QTextBlockGroup;
class QTextDocument;
class QTextImageFormat;
class QTextList;
class QTextObject;
class QTextTable;
class QTextTableCell;

namespace Vorlage
{

class AbstractMarkupBuilder;
class MarkupDirectorPrivate;

/**
 * Walks a QTextDocument (frames, tables, lists, blocks, fragments, inline
 * objects) and describes it as calls on a markup builder, opening and
 * closing character formats so that they nest. It does not own the builder.
 * Every step is virtual so that a subclass can render things its own way.
 *
 * Element sets are ordered: each kind at most once, in the order in which
 * it was found, so that ties in the opening order come out the same in every
 * run of the program.
 */
class MarkupDirector
{
public:
    enum FormatElement {
        ElementSuperscript = 1,
        ElementSubscript = 2,
        ElementAnchor = 4,
        ElementForeground = 8,
        ElementBackground = 16,
        ElementFontFamily = 32,
        ElementFontPointSize = 64,
        ElementStrong = 128,
        ElementEmphasis = 256,
        ElementUnderline = 512,
        ElementStrikeout = 1024
    };

    explicit MarkupDirector(AbstractMarkupBuilder *builder);
    virtual ~MarkupDirector();

    // Converts the whole document; the output accumulates in the builder.
    virtual void processDocument(QTextDocument *document);
    virtual QTextFrame::iterator processFrame(QTextFrame::iterator position, QTextFrame *frame);
    virtual QTextFrame::iterator processBlock(QTextFrame::iterator position, const QTextBlock &block);
    virtual QTextFrame::iterator processObject(QTextFrame::iterator position, const QTextBlock &block,
                                               QTextObject *object);
    virtual QPair<QTextFrame::iterator, QTextBlock> processBlockGroup(QTextFrame::iterator position,
                                                                      const QTextBlock &block, QTextBlockGroup *group);
    virtual QPair<QTextFrame::iterator, QTextBlock> processList(QTextFrame::iterator position, const QTextBlock &block,
                                                                QTextList *list);
    virtual QTextFrame::iterator processBlockContents(QTextFrame::iterator position, const QTextBlock &block);
    // Fragments of application-defined object types; does nothing here.
    virtual void processCustomFragment(const QTextFragment &fragment, const QTextDocument *document);
    virtual QTextBlock::iterator processFragment(QTextBlock::iterator position, const QTextFragment &fragment,
                                                 const QTextDocument *document);
    virtual QTextBlock::iterator processCharTextObject(QTextBlock::iterator position, const QTextFragment &fragment,
                                                       QTextObject *object);
    virtual QTextBlock::iterator processImage(QTextBlock::iterator position, const QTextImageFormat &format,
                                              QTextDocument *document);
    virtual QTextFrame::iterator processTable(QTextFrame::iterator position, QTextTable *table);
    virtual void processTableCell(const QTextTableCell &cell, QTextTable *table);

    // Closes what does not go on into the fragment at position; a position at
    // the block's end closes everything.
    virtual void processClosingElements(QTextBlock::iterator position);
    // Opens what the fragment at position needs.
    virtual void processOpeningElements(QTextBlock::iterator position);
    // The open or pending elements that do not go on into the fragment at
    // position; changes nothing.
    virtual QList<int> getElementsToClose(QTextBlock::iterator position) const;
    // Adds what the fragment at position needs to the pending elements and
    // returns all of them, outermost first.
    virtual QList<int> getElementsToOpen(QTextBlock::iterator position);

    // Converts the frames and blocks from begin up to end.
    void processDocumentContents(QTextFrame::iterator begin, QTextFrame::iterator end);
    QPair<QTextFrame::iterator, QTextBlock> skipBlockGroup(QTextFrame::iterator position, const QTextBlock &block,
                                                           QTextBlockGroup *group);
    // Orders elements outermost first by looking ahead from position: what
    // stays open longer opens earlier.
    QList<int> sortOpeningOrder(QList<int> elements, QTextBlock::iterator position) const;

protected:
    MarkupDirectorPrivate *const d_ptr;
    AbstractMarkupBuilder *const m_builder;

private:
    Q_DECLARE_PRIVATE(MarkupDirector)
    Q_DISABLE_COPY(MarkupDirector)
};

}

#endif
