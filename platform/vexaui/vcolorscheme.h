#ifndef VCOLORSCHEME_H
#define VCOLORSCHEME_H

// The colours of one colour set (view, window, button, selection, tool tip)
// in one colour group, derived from the application palette, by role.

#include <QBrush>
#include <QExplicitlySharedDataPointer>
#include <QPalette>

class VColorSchemePrivate;

class VColorScheme
{
public:
    enum ColorSet { View = 0, Window = 1, Button = 2, Selection = 3, Tooltip = 4 };
    enum BackgroundRole {
        NormalBackground = 0,
        AlternateBackground = 1,
        ActiveBackground = 2,
        LinkBackground = 3,
        VisitedBackground = 4,
        NegativeBackground = 5,
        NeutralBackground = 6,
        PositiveBackground = 7
    };
    enum ForegroundRole {
        NormalText = 0,
        InactiveText = 1,
        ActiveText = 2,
        LinkText = 3,
        VisitedText = 4,
        NegativeText = 5,
        NeutralText = 6,
        PositiveText = 7
    };
    enum DecorationRole { FocusColor = 0, HoverColor = 1 };
    enum ShadeRole { LightShade = 0, MidlightShade = 1, MidShade = 2, DarkShade = 3, ShadowShade = 4 };

    explicit VColorScheme(QPalette::ColorGroup group = QPalette::Normal, ColorSet set = View);
    VColorScheme(const VColorScheme &other);
    VColorScheme &operator=(const VColorScheme &other);
    ~VColorScheme();

    QBrush background(BackgroundRole role = NormalBackground) const;
    QBrush foreground(ForegroundRole role = NormalText) const;
    QBrush decoration(DecorationRole role) const;
    QColor shade(ShadeRole role) const;

    // A shade of color; with a contrast of 0 to 1 (default 0.7).
    static QColor shade(const QColor &color, ShadeRole role, qreal contrast = 0.7);

    // Sets the palette's colour role, in every colour group, to the scheme's
    // background (foreground) of that role.
    static void adjustBackground(QPalette &palette, BackgroundRole newRole = NormalBackground,
                                 QPalette::ColorRole color = QPalette::Base, ColorSet set = View);
    static void adjustForeground(QPalette &palette, ForegroundRole newRole = NormalText,
                                 QPalette::ColorRole color = QPalette::Text, ColorSet set = View);

private:
    QExplicitlySharedDataPointer<VColorSchemePrivate> d;
};

#endif
