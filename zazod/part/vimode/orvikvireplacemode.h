#ifndef ORVIK_VIREPLACEMODE_H
#define ORVIK_VIREPLACEMODE_H

// The replace mode of a view's vi controller: typed characters overwrite
// the text (the document does that and hands each overwritten character
// here), and this handler keeps them so that Backspace can bring them back.
// It also takes the keys that leave the mode, move, copy a character from a
// neighbouring line or take back a word or a line of replacements. Owned by
// the vi controller.

#include "orvikvimodebase.h"

#include <QString>

class ZazodViReplaceMode : public ZazodViModeBase
{
    Q_OBJECT

public:
    ZazodViReplaceMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViReplaceMode() override;

    // False for the keys the text area types itself.
    bool handleKeypress(const QKeyEvent *e) override;

    // The document hands over each character it overwrites in replace mode.
    void appendOverwrittenChar(const QChar &c) { m_overwritten += c; }
    // The overwritten characters, oldest first.
    const QString &overwritten() const { return m_overwritten; }

    // Takes back the replacement left of the cursor, or only moves left
    // over text that was not replaced.
    void backspace();
    // Copies the character at the cursor's virtual column from the line
    // offset lines away (1 below, -1 above).
    bool commandInsertFromLine(int offset);
    // Take back the replacements up to the previous word start, or those
    // of the cursor's line.
    void commandBackWord();
    void commandBackLine();

private:
    QString m_overwritten;
};

#endif
