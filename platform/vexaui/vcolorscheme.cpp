/*
 * Derives the colours of all roles from the application palette when a scheme is constructed, then
 * hands them out by role. The constructor picks one background and text pair, builds the text
 * colours from it and tints the backgrounds with those texts, so its steps depend on their order.
 * A scheme is a snapshot: a later change of the application palette shows only in schemes built
 * after it.
 */
#include "vcolorscheme.h"

#include "vcolorutils.h"

#include <QApplication>
#include <QSharedData>

// Copies of a scheme share this object, and the explicitly shared pointer does not detach on
// write. It is filled in the constructor only; a setter added later would change the copies too
// unless it detached first. The arrays are indexed by the role enums and must grow with them.
class VColorSchemePrivate : public QSharedData
{
public:
    QColor background[8];
    QColor foreground[8];
    QColor decoration[2];
    qreal contrast = 0.7;
};

namespace
{
// Hues of the state colours, made lighter on dark backgrounds.
QColor stateColor(int role, bool dark)
{
    QColor c;
    switch (role) {
    case VColorScheme::ActiveText:
        c = QColor(255, 80, 144);
        break;
    case VColorScheme::NegativeText:
        c = QColor(191, 3, 3);
        break;
    case VColorScheme::NeutralText:
        c = QColor(176, 128, 0);
        break;
    case VColorScheme::PositiveText:
        c = QColor(0, 110, 40);
        break;
    default:
        c = QColor(0, 87, 174);
        break;
    }
    // The red (191, 3, 3) has an HSL lightness of about 0.38; on a dark background it becomes 0.38
    // + 0.62 * 0.4, about 0.63.
    return dark ? VColorUtils::lighten(c, 0.4) : c;
}
}

VColorScheme::VColorScheme(QPalette::ColorGroup group, ColorSet set)
    : d(new VColorSchemePrivate)
{
    const QPalette palette = QApplication::palette();
    // Disabled colours start from the active ones and are faded below, so the palette's own
    // disabled group is not read.
    const QPalette::ColorGroup g = group == QPalette::Disabled ? QPalette::Active : group;
    QPalette::ColorRole bgRole = QPalette::Base;
    QPalette::ColorRole fgRole = QPalette::Text;
    switch (set) {
    case View:
        bgRole = QPalette::Base;
        fgRole = QPalette::Text;
        break;
    case Window:
        bgRole = QPalette::Window;
        fgRole = QPalette::WindowText;
        break;
    case Button:
        bgRole = QPalette::Button;
        fgRole = QPalette::ButtonText;
        break;
    case Selection:
        bgRole = QPalette::Highlight;
        fgRole = QPalette::HighlightedText;
        break;
    case Tooltip:
        bgRole = QPalette::ToolTipBase;
        fgRole = QPalette::ToolTipText;
        break;
    }
    QColor bg = palette.color(g, bgRole);
    QColor fg = palette.color(g, fgRole);
    if (group == QPalette::Disabled) {
        // This goes 60% of the way to the background: black text on white becomes a grey of 153
        // per channel.
        fg = VColorUtils::mix(fg, bg, 0.6);
    }
    // The pair is compared with itself rather than with a fixed threshold, so a mid-tone
    // background counts as dark exactly when its text is lighter.
    const bool dark = VColorUtils::luma(bg) < VColorUtils::luma(fg);

    d->foreground[NormalText] = fg;
    d->foreground[InactiveText] = VColorUtils::mix(fg, bg, 0.4);
    d->foreground[ActiveText] = stateColor(ActiveText, dark);
    // The palette has one link colour per group, not one per background, so a selection uses its
    // own text colour instead.
    d->foreground[LinkText] = set == Selection ? fg : palette.color(g, QPalette::Link);
    d->foreground[VisitedText] = set == Selection ? VColorUtils::mix(fg, bg, 0.2)
                                                  : palette.color(g, QPalette::LinkVisited);
    d->foreground[NegativeText] = stateColor(NegativeText, dark);
    d->foreground[NeutralText] = stateColor(NeutralText, dark);
    d->foreground[PositiveText] = stateColor(PositiveText, dark);
    if (group == QPalette::Disabled) {
        // NormalText and InactiveText are left out because both come from fg, which was faded
        // above.
        for (int i = ActiveText; i <= PositiveText; ++i) {
            d->foreground[i] = VColorUtils::mix(d->foreground[i], bg, 0.6);
        }
    }

    d->background[NormalBackground] = bg;
    // Only the view set has an alternate role in the palette; the others move 5% from the
    // background toward the text.
    d->background[AlternateBackground] = set == View ? palette.color(g, QPalette::AlternateBase)
                                                     : VColorUtils::mix(bg, fg, 0.05);
    // Background and foreground roles share the numbers 2 to 7, so role also selects the matching
    // text colour. The foregrounds must be final, fading included, before this loop.
    for (int role = ActiveBackground; role <= PositiveBackground; ++role) {
        d->background[role] = VColorUtils::tint(bg, d->foreground[role], 0.3);
    }

    d->decoration[FocusColor] = palette.color(g, QPalette::Highlight);
    d->decoration[HoverColor] = VColorUtils::mix(palette.color(g, QPalette::Highlight), bg, 0.3);
}

VColorScheme::VColorScheme(const VColorScheme &other) = default;
VColorScheme &VColorScheme::operator=(const VColorScheme &other) = default;
VColorScheme::~VColorScheme() = default;

QBrush VColorScheme::background(BackgroundRole role) const
{
    // A role outside the enum falls back to the normal colour instead of indexing past the array.
    return QBrush(d->background[(role >= 0 && role <= PositiveBackground) ? role : NormalBackground]);
}

QBrush VColorScheme::foreground(ForegroundRole role) const
{
    return QBrush(d->foreground[(role >= 0 && role <= PositiveText) ? role : NormalText]);
}

QBrush VColorScheme::decoration(DecorationRole role) const
{
    return QBrush(d->decoration[role == HoverColor ? HoverColor : FocusColor]);
}

QColor VColorScheme::shade(ShadeRole role) const
{
    return shade(d->background[NormalBackground], role, d->contrast);
}

QColor VColorScheme::shade(const QColor &color, ShadeRole role, qreal contrast)
{
    // The factor 0.5 + contrast runs from 0.5 to 1.5. At the default 0.7 it is 1.2, so LightShade
    // adds 0.36 to the lightness and ShadowShade takes off 0.6.
    contrast = qBound(0.0, contrast, 1.0);
    switch (role) {
    case LightShade:
        return VColorUtils::shade(color, 0.3 * (0.5 + contrast));
    case MidlightShade:
        return VColorUtils::shade(color, 0.15 * (0.5 + contrast));
    case MidShade:
        return VColorUtils::shade(color, -0.15 * (0.5 + contrast));
    case DarkShade:
        return VColorUtils::shade(color, -0.3 * (0.5 + contrast));
    case ShadowShade:
        return VColorUtils::shade(color, -0.5 * (0.5 + contrast));
    }
    return color;
}

void VColorScheme::adjustBackground(QPalette &palette, BackgroundRole newRole, QPalette::ColorRole color, ColorSet set)
{
    // Each group needs a scheme of its own. The colours come from the application palette, not
    // from the palette being changed.
    palette.setBrush(QPalette::Active, color, VColorScheme(QPalette::Active, set).background(newRole));
    palette.setBrush(QPalette::Inactive, color, VColorScheme(QPalette::Inactive, set).background(newRole));
    palette.setBrush(QPalette::Disabled, color, VColorScheme(QPalette::Disabled, set).background(newRole));
}

void VColorScheme::adjustForeground(QPalette &palette, ForegroundRole newRole, QPalette::ColorRole color, ColorSet set)
{
    palette.setBrush(QPalette::Active, color, VColorScheme(QPalette::Active, set).foreground(newRole));
    palette.setBrush(QPalette::Inactive, color, VColorScheme(QPalette::Inactive, set).foreground(newRole));
    palette.setBrush(QPalette::Disabled, color, VColorScheme(QPalette::Disabled, set).foreground(newRole));
}
