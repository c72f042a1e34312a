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

QPalette dark()
{
    return palette(QColor(0x20, 0x20, 0x28), QColor(0xe0, 0xe0, 0xe0));
}

// The grey whose luma is nearest to target from below or above.
QColor greyNear(qreal target, bool above)
{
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
    void rolesThatAgree();
    void sampledAtConstruction();
};

void OrvikDefaultColorsTest::cleanup()
{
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
    QVERIFY2(std::abs(luma - std::pow(relativeLuminance, 1.0 / 2.2)) < 1e-4, qPrintable(QString::number(luma)));
}

void OrvikDefaultColorsTest::fixedColoursUnderLightPalette_data()
{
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
    QCOMPARE(c.name(), expected.name());
    QCOMPARE(colors.adaptToScheme(expected, ZazodDefaultColors::ForegroundColor), expected);
    QCOMPARE(colors.adaptToScheme(expected, ZazodDefaultColors::BackgroundColor), expected);
}

void OrvikDefaultColorsTest::tintedUnderDarkPalette_data()
{
    fixedColoursUnderLightPalette_data();
}

void OrvikDefaultColorsTest::tintedUnderDarkPalette()
{
    QFETCH(int, role);
    QFETCH(int, mark);
    QFETCH(QColor, expected);
    QApplication::setPalette(dark());
    const ZazodDefaultColors colors;
    QVERIFY(colors.isDark());
    const QColor background = colors.color(Zazod::Background);
    QCOMPARE(background.name(), QColor(0x20, 0x20, 0x28).name());
    const QColor c = role >= 0 ? colors.color(Zazod::ColorRole(role)) : colors.mark(mark);
    QCOMPARE(c.name(), VColorUtils::tint(background, expected, 0.5).name());
    QVERIFY(c.name() != expected.name());

    const QColor text = QColor(0xe0, 0xe0, 0xe0);
    QCOMPARE(colors.adaptToScheme(expected, ZazodDefaultColors::ForegroundColor).name(),
             VColorUtils::tint(text, expected, 0.5).name());
    QCOMPARE(colors.adaptToScheme(expected, ZazodDefaultColors::BackgroundColor).name(),
             VColorUtils::tint(background, expected, 0.5).name());
    QVERIFY(colors.adaptToScheme(expected, ZazodDefaultColors::BackgroundColor) != expected);
}

void OrvikDefaultColorsTest::equalLumasCountAsLight()
{
    QApplication::setPalette(palette(QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80)));
    const ZazodDefaultColors colors;
    QVERIFY(!colors.isDark());
    QCOMPARE(colors.color(Zazod::SearchHighlight).name(), QStringLiteral("#ffff00"));
    QCOMPARE(colors.adaptToScheme(Qt::red, ZazodDefaultColors::ForegroundColor), QColor(Qt::red));
}

void OrvikDefaultColorsTest::markerThresholds_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<qreal>("tabShade");
    QTest::addColumn<qreal>("wrapShade");

    // The thresholds are strict: a luma at them lightens. The greys nearest
    // to them on either side show the edge.
    QTest::newRow("white") << QColor(Qt::white) << -0.35 << -0.15;
    QTest::newRow("just above 0.7") << greyNear(0.7, true) << -0.35 << -0.15;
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
    QApplication::setPalette(palette(background, Qt::black));
    const ZazodDefaultColors colors;
    QCOMPARE(colors.color(Zazod::Background), background);
    QCOMPARE(colors.color(Zazod::TabMarker), VColorUtils::shade(background, tabShade));
    QCOMPARE(colors.color(Zazod::IndentationLine), VColorUtils::shade(background, tabShade));
    QCOMPARE(colors.color(Zazod::WordWrapMarker), VColorUtils::shade(background, wrapShade));
}

void OrvikDefaultColorsTest::rolesThatAgree()
{
    for (const QPalette &p : {light(), dark()}) {
        QApplication::setPalette(p);
        const ZazodDefaultColors colors;
        QCOMPARE(colors.color(Zazod::TemplateFocusedEditablePlaceholder),
                 colors.color(Zazod::TemplateEditablePlaceholder));
        QCOMPARE(colors.color(Zazod::TemplateNotEditablePlaceholder), colors.color(Zazod::ModifiedLine));
        QCOMPARE(colors.color(Zazod::IconBar), colors.color(Zazod::TemplateBackground));
        QCOMPARE(colors.mark(Zazod::Error), colors.color(Zazod::SpellingMistakeLine));
        QCOMPARE(colors.mark(int(Zazod::Warning)), colors.mark(Zazod::Warning));
    }
}

void OrvikDefaultColorsTest::sampledAtConstruction()
{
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
