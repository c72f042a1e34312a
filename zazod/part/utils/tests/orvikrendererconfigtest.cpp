// Renderer settings: the defaults group, schema loads with their defaults
// and damaged values, per-renderer answers and the mark-type colours.

#include "orvikdefaultcolors.h"
#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikschemamanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobalsettings.h>

#include <QTemporaryDir>
#include <QTest>

// Builds renderers without a document, sets schemas or single values on their configs, and
// compares the answers with the default colours or with entries written beforehand. The schema
// entries come from initTestCase(), which QtTest runs before the test methods. Whether a change
// was announced is read from the renderer's configUpdates() counter, so tests compare counts
// before and after a setter. The global config is shared by all tests in the process, which is why
// tests that change it put values back. The last test adds two views to check that a global change
// reaches their renderers.
class ZazodRendererConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        editor = ZazodGlobal::self();
        // "Mine" mixes good and damaged values and has a key for mark type 1 alone, so the other
        // marks must fall back to the defaults. "Other" differs in its background, which tells the
        // two schemas apart in perRenderer().
        VConfigGroup mine = editor->schemaManager()->schema(QStringLiteral("Mine"));
        mine.writeEntry("Color Background", "10,20,30");
        mine.writeEntry("Color Selection", "#102030");
        mine.writeEntry("Color Tab Marker", "not a colour");
        mine.writeEntry("Color MarkType 1", "1,2,3");
        mine.writeEntry("Font", "Sans,not,a,font");
        VConfigGroup other = editor->schemaManager()->schema(QStringLiteral("Other"));
        other.writeEntry("Color Background", "200,0,0");
    }

    void unknownSchemaGivesDefaults();
    void schemaValues();
    void markColors_data();
    void markColors();
    void perRenderer();
    void notification();
    void animateBracketMatching();
    void writesFiveKeys();
    void globalTellsViewRenderers();

private:
    ZazodGlobal *editor = nullptr;
};

void ZazodRendererConfigTest::unknownSchemaGivesDefaults()
{
    ZazodRenderer renderer(nullptr);
    ZazodRendererConfig *config = renderer.config();
    config->setSchema(QStringLiteral("No Such Schema"));
    const ZazodDefaultColors defaults;
    QCOMPARE(config->backgroundColor(), defaults.color(Zazod::Background));
    QCOMPARE(config->replaceHighlightColor(), defaults.color(Zazod::ReplaceHighlight));
    QCOMPARE(config->templateNotEditablePlaceholderColor(), defaults.color(Zazod::TemplateNotEditablePlaceholder));
    // Mark types are bit flags while default marks are counted from 0: 64 is 1 << 6, hence
    // mark(6).
    QCOMPARE(config->lineMarkerColor(64), defaults.mark(6));
    QCOMPARE(config->font(), VGlobalSettings::fixedFont());
}

void ZazodRendererConfigTest::schemaValues()
{
    ZazodRenderer renderer(nullptr);
    ZazodRendererConfig *config = renderer.config();
    config->setSchema(QStringLiteral("Mine"));
    QCOMPARE(config->schema(), QStringLiteral("Mine"));
    QCOMPARE(config->backgroundColor(), QColor(10, 20, 30));
    QCOMPARE(config->selectionColor(), QColor(0x10, 0x20, 0x30));
    // A damaged colour is not replaced by the default: the caller gets an invalid QColor. The
    // damaged font in the next check comes back as a plain QFont(), not as the fixed font an
    // unknown schema gives.
    QVERIFY2(!config->tabMarkerColor().isValid(), "a value that is no colour gives an invalid colour");
    QCOMPARE(config->font(), QFont());
    QCOMPARE(config->lineMarkerColor(1), QColor(1, 2, 3));
}

void ZazodRendererConfigTest::markColors_data()
{
    QTest::addColumn<uint>("type");
    // The index into the default marks, or -1 where no colour is expected and the answer must be
    // an invalid QColor.
    QTest::addColumn<int>("defaultIndex");

    QTest::newRow("0") << 0u << -1;
    QTest::newRow("2") << 2u << 1;
    QTest::newRow("4 without its key") << 4u << 2;
    QTest::newRow("64") << 64u << 6;
    QTest::newRow("128") << 128u << -1;
    // 6 is 4 + 2; its highest bit is 4, which is 1 << 2, so the default with index 2 is expected.
    QTest::newRow("6 uses its highest bit") << 6u << 2;
}

void ZazodRendererConfigTest::markColors()
{
    QFETCH(uint, type);
    QFETCH(int, defaultIndex);

    ZazodRenderer renderer(nullptr);
    ZazodRendererConfig *config = renderer.config();
    config->setSchema(QStringLiteral("Mine"));
    const ZazodDefaultColors defaults;
    const QColor expected = defaultIndex < 0 ? QColor() : defaults.mark(defaultIndex);
    QCOMPARE(config->lineMarkerColor(type), expected);

    // Only the seven single flags are stored; anything else is ignored.
    const int before = renderer.configUpdates();
    config->setLineMarkerColor(QColor(9, 9, 9), type);
    // A single flag shares no bit with its predecessor: 4 & 3 is 0, but 6 & 5 is 4. Zero would
    // pass that test as well and 128 is one flag too far, so both are ruled out separately.
    const bool single = type != 0 && type < 128 && (type & (type - 1)) == 0;
    QCOMPARE(renderer.configUpdates(), before + (single ? 1 : 0));
    QCOMPARE(config->lineMarkerColor(type), single ? QColor(9, 9, 9) : expected);
}

void ZazodRendererConfigTest::perRenderer()
{
    ZazodRendererConfig *global = ZazodRendererConfig::global();
    QVERIFY(global);
    global->setSchema(QStringLiteral("Other"));
    ZazodRenderer renderer(nullptr);
    ZazodRendererConfig *config = renderer.config();
    // This renderer has set nothing itself, so it answers with the schema of the global config.
    QCOMPARE(config->schema(), QStringLiteral("Other"));
    QCOMPARE(config->backgroundColor(), QColor(200, 0, 0));
    QCOMPARE(config->font(), global->font());

    config->setSchema(QStringLiteral("Mine"));
    QCOMPARE(config->backgroundColor(), QColor(10, 20, 30));
    // Once the renderer has a schema of its own, a colour set globally must no longer show
    // through.
    global->setBackgroundColor(QColor(1, 1, 1));
    QCOMPARE(config->backgroundColor(), QColor(10, 20, 30));
    // The global config outlives this test, and writesFiveKeys() later expects "Normal" as its
    // schema.
    global->setSchema(QStringLiteral("Normal"));
}

void ZazodRendererConfigTest::notification()
{
    ZazodRenderer renderer(nullptr);
    ZazodRendererConfig *config = renderer.config();
    config->setBackgroundColor(QColor(5, 5, 5));
    QCOMPARE(renderer.configUpdates(), 1);
    config->setBackgroundColor(QColor(5, 5, 5));
    // Setting an equal value is no change and must not be announced, or views would be updated for
    // nothing.
    QCOMPARE(renderer.configUpdates(), 1);
    config->setBackgroundColor(QColor(6, 6, 6));
    QCOMPARE(renderer.configUpdates(), 2);
    config->setWordWrapMarker(true);
    config->setWordWrapMarker(true);
    QCOMPARE(renderer.configUpdates(), 3);
}

void ZazodRendererConfigTest::animateBracketMatching()
{
    ZazodRenderer renderer(nullptr);
    ZazodRendererConfig *global = ZazodRendererConfig::global();
    global->setAnimateBracketMatching(false);
    renderer.config()->setAnimateBracketMatching(true);
    // This setting is kept globally: turning it on through one renderer's config turns it on in
    // the global one. The renderer belongs to no view, so its own counter stays at 0.
    QVERIFY(global->animateBracketMatching());
    QVERIFY(renderer.config()->animateBracketMatching());
    QCOMPARE(renderer.configUpdates(), 0);
    global->setAnimateBracketMatching(false);
}

void ZazodRendererConfigTest::writesFiveKeys()
{
    QTemporaryDir dir;
    VConfig file(dir.filePath(QStringLiteral("rendererrc")), VConfig::SimpleConfig);
    VConfigGroup group(&file, "Zazod Renderer Defaults");
    ZazodRendererConfig::global()->writeConfig(group);
    QStringList keys = group.keyList();
    // Sorted so that the comparison does not depend on the order in which keyList() returns the
    // keys.
    keys.sort();
    QCOMPARE(keys, (QStringList{"Animate Bracket Matching", "Schema", "Show Indentation Lines",
                                "Show Whole Bracket Expression", "Word Wrap Marker"}));
    QCOMPARE(group.readEntry("Schema", QString()), QStringLiteral("Normal"));
}

void ZazodRendererConfigTest::globalTellsViewRenderers()
{
    ZazodDocument document;
    ZazodView first(&document);
    ZazodView second(&document);
    // The list must hold exactly these two, so a view left behind by an earlier test would fail
    // here.
    QCOMPARE(editor->views(), (QList<ZazodView *>{&first, &second}));
    ZazodRendererConfig *global = ZazodRendererConfig::global();
    const int before = first.renderer()->configUpdates();

    // Toggling guarantees a real change whatever the current value is; an equal value would
    // announce nothing.
    global->setShowIndentationLines(!global->showIndentationLines());
    QCOMPARE(first.renderer()->configUpdates(), before + 1);
    QCOMPARE(second.renderer()->configUpdates(), before + 1);

    // A per-renderer instance turning on bracket animation tells them all.
    global->setAnimateBracketMatching(false);
    second.renderer()->config()->setAnimateBracketMatching(true);
    QCOMPARE(first.renderer()->configUpdates(), before + 2);
    QVERIFY(first.renderer()->config()->animateBracketMatching());

    // The palette changes: schemas are read again and every renderer told.
    second.renderer()->config()->setSchema(QStringLiteral("Mine"));
    // The schema was set on the second renderer alone, so its count is taken afresh, while the
    // first one still counts from before.
    const int secondBefore = second.renderer()->configUpdates();
    editor->updateColorPalette();
    QCOMPARE(first.renderer()->configUpdates(), before + 3);
    QCOMPARE(second.renderer()->configUpdates(), secondBefore + 1);
    QCOMPARE(second.renderer()->config()->backgroundColor(), QColor(10, 20, 30));

    // Both settings live in the shared global config and are put back for whatever runs next.
    global->setAnimateBracketMatching(false);
    global->setShowIndentationLines(false);
}

// QTEST_MAIN also creates the application object that the views need. The moc file is included
// below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ZazodRendererConfigTest)

#include "orvikrendererconfigtest.moc"
