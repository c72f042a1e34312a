#ifndef ORVIKDEFAULTCOLORS_H
#define ORVIKDEFAULTCOLORS_H

// The editor's built-in colours, derived from the platform colour scheme at
// construction: the default of every schema colour, the colours of the mark
// types, and fixed colours adapted to a dark scheme. A small value object
// that every user makes when it needs colours.

#include "vcolorscheme.h"

#include <QColor>

namespace Zazod
{
enum ColorRole {
    Background = 0,
    SelectionBackground,
    HighlightedLineBackground,
    SearchHighlight,
    ReplaceHighlight,
    HighlightedBracket,
    TabMarker,
    IndentationLine,
    SpellingMistakeLine,
    WordWrapMarker,
    IconBar,
    CodeFolding,
    LineNumber,
    Separator,
    ModifiedLine,
    SavedLine,
    TemplateBackground,
    TemplateFocusedEditablePlaceholder,
    TemplateEditablePlaceholder,
    TemplateNotEditablePlaceholder
};

enum Mark { Bookmark = 0, ActiveBreakpoint, ReachedBreakpoint, DisabledBreakpoint, Execution, Warning, Error };
}

class ZazodDefaultColors
{
public:
    enum ColorType { ForegroundColor = 0, BackgroundColor = 1 };

    ZazodDefaultColors();

    QColor color(Zazod::ColorRole role) const;
    QColor mark(Zazod::Mark type) const;
    QColor mark(int type) const;

    // The colour unchanged under a light scheme; under a dark one tinted
    // half-way from the text colour (type 0) or the background (type 1).
    QColor adaptToScheme(const QColor &color, ColorType type) const;

    // Whether the sampled scheme has light text on a darker background.
    bool isDark() const;

private:
    const VColorScheme m_view;
    const VColorScheme m_window;
    const VColorScheme m_selection;
    const VColorScheme m_inactiveSelection;
    const QColor m_background;
    const QColor m_foreground;
    const double m_backgroundLuma;
    const double m_foregroundLuma;
};

#endif
