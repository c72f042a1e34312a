// The built-in colours under light and dark platform palettes.

#include "orvikdefaultcolors.h"

#include "vcolorutils.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(QPalette)

namespace
{
// Sets base and text alike in all three colour groups, so an expected value does not depend on
// which group the colours are read from. The window is slightly darker than the base, which lets a
// test notice if the one were taken for the other.
QPalette palette(const QColor &base, const QColor &text)
{
    QPalette p(QColor(0xd0, 0xd0, 0xd0));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Window, base.darker(110));
        p.setColor(g, QPalette::WindowText, text);
    }
    return p;
}

QPalette light()
{
    return palette(Qt::white, Qt::black);
}

// The base is slightly blue, not grey, so the expected tints and shades below also depend on hue
// and saturation being handled.
QPalette dark()
{
    return palette(QColor(0x20, 0x20, 0x28), QColor(0xe0, 0xe0, 0xe0));
}

// The grey whose luma is nearest to target from below or above.
QColor greyNear(qreal target, bool above)
{
    // Walks the 65536 grey levels upwards and relies on luma rising with them. From above, the
    // first grey over the target is the nearest and ends the search; from below, each match
    // replaces the last, so the final one stays. If no grey qualifies, as with target 0 from
    // below, the result is an invalid colour.
    QColor best;
    for (int v = 0; v <= 0xffff; ++v) {
        QColor c;
        c.setRgbF(v / 65535.0, v / 65535.0, v / 65535.0);
        const qreal l = VColorUtils::luma(c);
        if (above ? l > target : l < target) {
            if (above)
                return c;
            best = c;
        }
    }
    return best;
}
}

class OrvikDefaultColorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void lumaOfThePlatform_data();
    void lumaOfThePlatform();
    void fixedColoursUnderLightPalette_data();
    void fixedColoursUnderLightPalette();
    void tintedUnderDarkPalette_data();
    void tintedUnderDarkPalette();
    void equalLumasCountAsLight();
    void markerThresholds_data();
    void markerThresholds();
    void markerColours_data();
    void markerColours();
    void rolesThatAgree();
    void sampledAtConstruction();
};

void OrvikDefaultColorsTest::cleanup()
{
    // The application palette is global and outlives a test function; without this a dark one
    // would reach the next test.
    QApplication::setPalette(light());
}

void OrvikDefaultColorsTest::lumaOfThePlatform_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<qreal>("relativeLuminance");

    // The layer's luma is the relative luminance, gamma-encoded.
    QTest::newRow("red") << QColor(0xff, 0, 0) << 0.2126;
    QTest::newRow("green") << QColor(0, 0xff, 0) << 0.7152;
    QTest::newRow("blue") << QColor(0, 0, 0xff) << 0.0722;
    QTest::newRow("white") << QColor(Qt::white) << 1.0;
    QTest::newRow("black") << QColor(Qt::black) << 0.0;
}

void OrvikDefaultColorsTest::lumaOfThePlatform()
{
    QFETCH(QColor, color);
    QFETCH(qreal, relativeLuminance);
    const qreal luma = VColorUtils::luma(color);
    // For red, 0.2126 to the power 1/2.2 is about 0.495. White and black stay at 1 and 0 whatever
    // the exponent, so the three primaries are what pin down the weights and the encoding.
    QVERIFY2(std::abs(luma - std::pow(relativeLuminance, 1.0 / 2.2)) < 1e-4, qPrintable(QString::number(luma)));
}

void OrvikDefaultColorsTest::fixedColoursUnderLightPalette_data()
{
    // Exactly one of role and mark is set in each row; the other is -1. The test calls color() for
    // a role of 0 or more and mark() otherwise.
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("search highlight") << int(Zazod::SearchHighlight) << -1 << QColor(0xffff00);
    QTest::newRow("replace highlight") << int(Zazod::ReplaceHighlight) << -1 << QColor(0x00ff00);
    QTest::newRow("bookmark") << -1 << int(Zazod::Bookmark) << QColor(0x0000ff);
    QTest::newRow("active breakpoint") << -1 << int(Zazod::ActiveBreakpoint) << QColor(0xff0000);
    QTest::newRow("reached breakpoint") << -1 << int(Zazod::ReachedBreakpoint) << QColor(0xffff00);
    QTest::newRow("disabled breakpoint") << -1 << int(Zazod::DisabledBreakpoint) << QColor(0xff00ff);
    QTest::newRow("execution") << -1 << int(Zazod::Execution) << QColor(0xa0a0a4);
}

void OrvikDefaultColorsTest::fixedColoursUnderLightPalette()
{
    QFETCH(int, role);
    QFETCH(int, mark);
    QFETCH(QColor, expected);
    QApplication::setPalette(light());
    const ZazodDefaultColors colors;
    QVERIFY(!colors.isDark());
    const QColor c = role >= 0 ? colors.color(Zazod::ColorRole(role)) : colors.mark(mark);
    // Names compare the 8-bit RGB digits alone. The two checks after it compare whole colours,
    // since under a light palette the colour has to come back from adaptToScheme unchanged,
    // whichever use is asked for.
    QCOMPARE(c.name(), expected.name());
    QCOMPARE(colors.adaptToScheme(expected, ZazodDefaultColors::ForegroundColor), expected);
    QCOMPARE(colors.adaptToScheme(expected, ZazodDefaultColors::BackgroundColor), expected);
}

void OrvikDefaultColorsTest::tintedUnderDarkPalette_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("onBackground");
    QTest::addColumn<QColor>("onText");

    // Half-way tints of the light colour from the background #202028 and
    // from the text #e0e0e0, worked out from the platform's tint: the RGB
    // mix at 0.5 in hue and saturation, the lightness moved a quarter of the
    // way (amount squared) from the base's towards the colour's.
    QTest::newRow("search highlight") << int(Zazod::SearchHighlight) << -1 << QColor(0xffff00) << QColor(0x67670e)
                                      << QColor(0xf4f49c);
    // Green has lightness 0.5. From #202028 at 0.141 that gives 0.141 + 0.25 * 0.359 = 0.231, the
    // lightness of #0c6a0f; from #e0e0e0 at 0.878 it gives 0.878 - 0.25 * 0.378 = 0.784, that of
    // #9cf49c.
    QTest::newRow("replace highlight") << int(Zazod::ReplaceHighlight) << -1 << QColor(0x00ff00) << QColor(0x0c6a0f)
                                       << QColor(0x9cf49c);
    QTest::newRow("bookmark") << -1 << int(Zazod::Bookmark) << QColor(0x0000ff) << QColor(0x0c0c6a) << QColor(0x9c9cf4);
    QTest::newRow("active breakpoint") << -1 << int(Zazod::ActiveBreakpoint) << QColor(0xff0000) << QColor(0x6a0c0f)
                                       << QColor(0xf49c9c);
    QTest::newRow("reached breakpoint") << -1 << int(Zazod::ReachedBreakpoint) << QColor(0xffff00) << QColor(0x67670e)
                                        << QColor(0xf4f49c);
    QTest::newRow("disabled breakpoint") << -1 << int(Zazod::DisabledBreakpoint) << QColor(0xff00ff) << QColor(0x670c6a)
                                         << QColor(0xf49cf4);
    QTest::newRow("execution") << -1 << int(Zazod::Execution) << QColor(0xa0a0a4) << QColor(0x414146)
                               << QColor(0xd0d0d1);
}

void OrvikDefaultColorsTest::tintedUnderDarkPalette()
{
    QFETCH(int, role);
    QFETCH(int, mark);
    // This local hides the helper light() for the rest of the function.
    QFETCH(QColor, light);
    QFETCH(QColor, onBackground);
    QFETCH(QColor, onText);
    QApplication::setPalette(dark());
    const ZazodDefaultColors colors;
    QVERIFY(colors.isDark());
    // The background role is the palette's base itself, without a tint; it is the colour the tints
    // below start from.
    QCOMPARE(colors.color(Zazod::Background).name(), QStringLiteral("#202028"));
    const QColor c = role >= 0 ? colors.color(Zazod::ColorRole(role)) : colors.mark(mark);
    QCOMPARE(c.name(), onBackground.name());

    // The use decides where the tint starts: a foreground colour from the text, a background
    // colour from the background. The second must therefore equal what the role or mark gave
    // above.
    QCOMPARE(colors.adaptToScheme(light, ZazodDefaultColors::ForegroundColor).name(), onText.name());
    QCOMPARE(colors.adaptToScheme(light, ZazodDefaultColors::BackgroundColor).name(), onBackground.name());
}

void OrvikDefaultColorsTest::equalLumasCountAsLight()
{
    // Background and text are the same grey, so neither is brighter. This pins the comparison as
    // strict: only a background of lower luma than the text makes the scheme dark, and no colour
    // is tinted here.
    QApplication::setPalette(palette(QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80)));
    const ZazodDefaultColors colors;
    QVERIFY(!colors.isDark());
    QCOMPARE(colors.color(Zazod::SearchHighlight).name(), QStringLiteral("#ffff00"));
    QCOMPARE(colors.adaptToScheme(Qt::red, ZazodDefaultColors::ForegroundColor), QColor(Qt::red));
}

void OrvikDefaultColorsTest::markerThresholds_data()
{
    // Shades are lightness amounts: negative darkens, positive lightens. The tab marker turns at a
    // luma of 0.7 and the word wrap marker at 0.3, so each has its own column.
    QTest::addColumn<QColor>("background");
    QTest::addColumn<qreal>("tabShade");
    QTest::addColumn<qreal>("wrapShade");

    // The thresholds are strict: a luma at them lightens. The greys nearest
    // to them on either side show the edge.
    QTest::newRow("white") << QColor(Qt::white) << -0.35 << -0.15;
    QTest::newRow("just above 0.7") << greyNear(0.7, true) << -0.35 << -0.15;
    // Between the thresholds the two markers move in opposite directions: the tab marker is
    // already lightened by 0.3 while the wrap marker is still darkened by 0.15.
    QTest::newRow("just below 0.7") << greyNear(0.7, false) << 0.3 << -0.15;
    QTest::newRow("just above 0.3") << greyNear(0.3, true) << 0.3 << -0.15;
    QTest::newRow("just below 0.3") << greyNear(0.3, false) << 0.3 << 0.03;
    QTest::newRow("black") << QColor(Qt::black) << 0.3 << 0.03;
}

void OrvikDefaultColorsTest::markerThresholds()
{
    QFETCH(QColor, background);
    QFETCH(qreal, tabShade);
    QFETCH(qreal, wrapShade);
    // The text is black in every row, so even the black background counts as light, by the rule of
    // equal lumas. The shades must therefore follow the background's own luma and not isDark().
    QApplication::setPalette(palette(background, Qt::black));
    const ZazodDefaultColors colors;
    // Compares at full precision. The greys next to a threshold differ from it by less than an
    // 8-bit step, so a background rounded on the way could land on the other side.
    QCOMPARE(colors.color(Zazod::Background), background);
    QCOMPARE(colors.color(Zazod::TabMarker), VColorUtils::shade(background, tabShade));
    QCOMPARE(colors.color(Zazod::IndentationLine), VColorUtils::shade(background, tabShade));
    QCOMPARE(colors.color(Zazod::WordWrapMarker), VColorUtils::shade(background, wrapShade));
}

void OrvikDefaultColorsTest::markerColours_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("tab");
    QTest::addColumn<QColor>("wrap");

    // The background's HSL lightness moved by the shade amount, hue and
    // saturation kept: white 1.0 - 0.35 and 1.0 - 0.15; #202028 (lightness
    // 0.141, saturation 0.111, hue 240) + 0.3 and + 0.03; black 0 + 0.3 and
    // 0 + 0.03.
    QTest::newRow("light") << light() << QColor(0xa6a6a6) << QColor(0xd9d9d9);
    // Tab marker: 0.141 + 0.3 = 0.441, and #64647d has lightness (0x64 + 0x7d) / 2 / 255 = 0.441.
    QTest::newRow("dark") << dark() << QColor(0x64647d) << QColor(0x272731);
    QTest::newRow("black") << palette(Qt::black, Qt::white) << QColor(0x4d4d4d) << QColor(0x080808);
}

void OrvikDefaultColorsTest::markerColours()
{
    // From here on the name means the fetched palette and hides the helper function palette().
    QFETCH(QPalette, palette);
    QFETCH(QColor, tab);
    QFETCH(QColor, wrap);
    QApplication::setPalette(palette);
    const ZazodDefaultColors colors;
    QCOMPARE(colors.color(Zazod::TabMarker).name(), tab.name());
    QCOMPARE(colors.color(Zazod::IndentationLine).name(), tab.name());
    QCOMPARE(colors.color(Zazod::WordWrapMarker).name(), wrap.name());
}

void OrvikDefaultColorsTest::rolesThatAgree()
{
    // Both palettes are needed: roles that share a colour under the light one could still part
    // when tinted under the dark one.
    for (const QPalette &p : {light(), dark()}) {
        QApplication::setPalette(p);
        const ZazodDefaultColors colors;
        QCOMPARE(colors.color(Zazod::TemplateFocusedEditablePlaceholder),
                 colors.color(Zazod::TemplateEditablePlaceholder));
        QCOMPARE(colors.color(Zazod::TemplateNotEditablePlaceholder), colors.color(Zazod::ModifiedLine));
        QCOMPARE(colors.color(Zazod::IconBar), colors.color(Zazod::TemplateBackground));
        QCOMPARE(colors.mark(Zazod::Error), colors.color(Zazod::SpellingMistakeLine));
        // mark() takes a plain number, as the data rows above pass it, as well as the enumerator;
        // both must lead to the same colour.
        QCOMPARE(colors.mark(int(Zazod::Warning)), colors.mark(Zazod::Warning));
    }
}

void OrvikDefaultColorsTest::sampledAtConstruction()
{
    // The object is built under the light palette and questioned under the dark one. Its scheme,
    // colours and adaptToScheme must all stay light, while the new object in the last check sees
    // the dark palette.
    QApplication::setPalette(light());
    const ZazodDefaultColors colors;
    QApplication::setPalette(dark());
    QVERIFY(!colors.isDark());
    QCOMPARE(colors.color(Zazod::Background), QColor(Qt::white));
    QCOMPARE(colors.color(Zazod::SearchHighlight).name(), QStringLiteral("#ffff00"));
    QCOMPARE(colors.adaptToScheme(Qt::blue, ZazodDefaultColors::BackgroundColor), QColor(Qt::blue));
    QVERIFY(ZazodDefaultColors().isDark());
}

QTEST_MAIN(OrvikDefaultColorsTest)
#include "orvikdefaultcolorstest.moc"
