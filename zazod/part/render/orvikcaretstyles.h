#ifndef ORVIK_CARETSTYLES_H
#define ORVIK_CARETSTYLES_H

// The caret shapes a renderer draws. ZazodRenderer derives from this, so the
// shapes read ZazodRenderer::caretStyles and ZazodRenderer::BlockCaret; the
// views name them in their signatures without the whole renderer header.
struct ZazodCaretStyles {
    enum caretStyles {
        LineCaret = 0,
        BlockCaret = 1,
        UnderlineCaret = 2,
        HalfBlockCaret = 3,
    };
};

#endif
