#ifndef ORVIK_VIMODES_H
#define ORVIK_VIMODES_H

// The modes of vi input mode, with the values kept in fields and compared
// numerically (2 to 4 are the visual modes). ZazodViInputModeManager derives
// from this, so they read ZazodViInputModeManager::ViMode and
// ZazodViInputModeManager::NormalMode; the views name them in their
// signatures without the vi controller's header.
struct ZazodViModes {
    enum ViMode {
        NormalMode = 0,
        InsertMode = 1,
        VisualMode = 2,
        VisualLineMode = 3,
        VisualBlockMode = 4,
        ReplaceMode = 5
    };
};

#endif
