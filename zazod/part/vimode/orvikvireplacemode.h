#ifndef ORVIK_VIREPLACEMODE_H
#define ORVIK_VIREPLACEMODE_H

// The replace mode of a view's vi controller: it keeps the characters that
// typing in replace mode overwrote, so that Backspace can bring them back.
// Owned by the vi controller.

#include "orvikvimodebase.h"

#include <QString>

class ZazodViReplaceMode : public ZazodViModeBase
{
    Q_OBJECT

public:
    ZazodViReplaceMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViReplaceMode() override;

    bool handleKeypress(const QKeyEvent *e) override;

    // The document hands over each character it overwrites in replace mode.
    void appendOverwrittenChar(const QChar &c) { m_overwritten += c; }
    // The overwritten characters, oldest first.
    const QString &overwritten() const { return m_overwritten; }

private:
    QString m_overwritten;
};

#endif
