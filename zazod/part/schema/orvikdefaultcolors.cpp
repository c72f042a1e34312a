/*
 * Samples the platform scheme and the luma of text and background once, in the constructor, and
 * answers colour requests from these constants. color and mark take a scheme colour, shade or tint
 * the background, or pass a fixed colour through adaptToScheme, which asks isDark whether to
 * change it. The members are const, so an object keeps the background, foreground and lumas it was
 * built with.
 */
#include "orvikdefaultcolors.h"

#include "vcolorutils.h"

// Members are initialised in the order the header declares them. The colours read m_view and the
// lumas read the colours, so the declarations have to stay in that order.
ZazodDefaultColors::ZazodDefaultColors()
    : m_view(QPalette::Active, VColorScheme::View)
    , m_window(QPalette::Active, VColorScheme::Window)
    , m_selection(QPalette::Active, VColorScheme::Selection)
    , m_inactiveSelection(QPalette::Inactive, VColorScheme::Selection)
    , m_background(m_view.background().color())
    , m_foreground(m_view.foreground().color())
    , m_backgroundLuma(VColorUtils::luma(m_background))
    , m_foregroundLuma(VColorUtils::luma(m_foreground))
{
}

bool ZazodDefaultColors::isDark() const
{
    // Equal lumas count as light, since the comparison is strict.
    return m_foregroundLuma > m_backgroundLuma;
}

QColor ZazodDefaultColors::color(Zazod::ColorRole role) const
{
    // Without a default label a compiler can warn about a role left out. A value outside the enum
    // gets past the switch to qFatal, which ends the program.
    switch (role) {
    case Zazod::Background:
        return m_background;
    case Zazod::SelectionBackground:
        return m_selection.background().color();
    case Zazod::HighlightedLineBackground:
        return m_view.background(VColorScheme::AlternateBackground).color();
    case Zazod::SearchHighlight:
        return adaptToScheme(Qt::yellow, BackgroundColor);
    case Zazod::ReplaceHighlight:
        return adaptToScheme(Qt::green, BackgroundColor);
    case Zazod::HighlightedBracket:
        return VColorUtils::tint(m_background, m_view.decoration(VColorScheme::HoverColor).color(), 0.3);
    case Zazod::TabMarker:
    case Zazod::IndentationLine:
        // The amount turns on the background luma: at 0.9 it is -0.35, at 0.5 it is 0.3, and
        // exactly 0.7 still takes 0.3.
        return VColorUtils::shade(m_background, m_backgroundLuma > 0.7 ? -0.35 : 0.3);
    case Zazod::SpellingMistakeLine:
        return m_view.foreground(VColorScheme::NegativeText).color();
    case Zazod::WordWrapMarker:
        // The switch-over lies lower than for the tab marker, so a background of luma 0.5 takes
        // -0.15 here but 0.3 there.
        return VColorUtils::shade(m_background, m_backgroundLuma > 0.3 ? -0.15 : 0.03);
    case Zazod::IconBar:
        return m_window.background().color();
    case Zazod::CodeFolding:
        return m_inactiveSelection.background().color();
    case Zazod::LineNumber:
        return m_window.foreground().color();
    case Zazod::Separator:
        return m_view.foreground(VColorScheme::InactiveText).color();
    case Zazod::ModifiedLine:
        return m_view.background(VColorScheme::NegativeBackground).color();
    case Zazod::SavedLine:
        return m_view.background(VColorScheme::PositiveBackground).color();
    case Zazod::TemplateBackground:
        return m_window.background().color();
    case Zazod::TemplateFocusedEditablePlaceholder:
    case Zazod::TemplateEditablePlaceholder:
        return m_view.background(VColorScheme::PositiveBackground).color();
    case Zazod::TemplateNotEditablePlaceholder:
        return m_view.background(VColorScheme::NegativeBackground).color();
    }
    qFatal("Unhandled color requested: %d\n", int(role));
    return QColor();
}

QColor ZazodDefaultColors::mark(Zazod::Mark type) const
{
    // Mark colours are backgrounds of lines: a dark scheme tints them from
    // the view background.
    switch (type) {
    case Zazod::Bookmark:
        return adaptToScheme(Qt::blue, BackgroundColor);
    case Zazod::ActiveBreakpoint:
        return adaptToScheme(Qt::red, BackgroundColor);
    case Zazod::ReachedBreakpoint:
        return adaptToScheme(Qt::yellow, BackgroundColor);
    case Zazod::DisabledBreakpoint:
        return adaptToScheme(Qt::magenta, BackgroundColor);
    case Zazod::Execution:
        return adaptToScheme(Qt::gray, BackgroundColor);
    case Zazod::Warning:
        return m_view.foreground(VColorScheme::NeutralText).color();
    case Zazod::Error:
        return m_view.foreground(VColorScheme::NegativeText).color();
    }
    qFatal("Unhandled color for mark requested: %d\n", int(type));
    return QColor();
}

QColor ZazodDefaultColors::mark(int type) const
{
    // Callers have to pass the number of a Mark, 0 (Bookmark) to 6 (Error); 7 matches no case and
    // ends in qFatal.
    return mark(Zazod::Mark(type));
}

QColor ZazodDefaultColors::adaptToScheme(const QColor &color, ColorType type) const
{
    if (!isDark())
        return color;
    return VColorUtils::tint(type == ForegroundColor ? m_foreground : m_background, color, 0.5);
}
