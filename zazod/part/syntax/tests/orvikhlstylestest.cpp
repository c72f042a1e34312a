// Text styles: the 14 default styles and their stored form, item styles of a
// highlighting per schema, and the per-schema attribute lists.

#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhlmanager.h"
#include "syntaxtestdata.h"

#include "vcolorscheme.h"
#include "vconfig.h"
#include "vconfiggroup.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SyntaxTest;

namespace
{
// Checks how the registry's default styles and a highlighting's item styles travel from stored
// configuration entries to the attribute lists that are handed out. Many tests seed an entry with
// store(), replace the registry so that the entry is read afresh, and compare what getDefaults(),
// getZazodExtendedAttributeList() and attributes() return. Item styles are laid over the default
// style they name, so the later tests rest on the stored form that the earlier ones pin down.
// Highlightings are looked up through the current registry, and tests that replace the registry
// look them up again afterwards.
typedef QList<VSharedPtr<Penna::Attribute>> AttributeList;
typedef QList<ZazodExtendedAttribute::Ptr> ItemList;

// The group names spelled out in the tests end in this name, as in "Default Item Styles - Schema
// Normal", so changing it means changing those literals too.
const QString schema = QStringLiteral("Normal");

// Writes through a VConfig object of its own. A registry that already exists has a separate
// object, so callers either create a new registry or call reparseConfiguration() afterwards.
void store(const QString &group, const QString &key, const QStringList &fields)
{
    VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    // The position in the list gives a field its meaning. For a default style, {"", "", "0"}
    // leaves both colours alone and turns bold off.
    config.group(group).writeEntry(key, fields);
    // Puts the entry on disk, which is where the next registry gets it from.
    config.sync();
}

// A missing key reads as an empty list. Comparing the whole list then fails with a readable
// message, while callers that use at() need the entry to exist.
QStringList stored(VConfig *config, const QString &group, const QString &key)
{
    return config->group(group).readEntry(key, QStringList());
}

// A definition with three items: Plain (dsNormal, nothing set), Strong
// (dsKeyword by name, bold and red by its definition) and Quiet (spell
// checking off).
const QByteArray styled = "<highlighting><contexts><context name=\"N\" attribute=\"Plain\"/></contexts><itemDatas>"
                          "<itemData name=\"Plain\" defStyleNum=\"dsNormal\"/>"
                          "<itemData name=\"Strong\" defStyleNum=\"dsString\" bold=\"true\" color=\"#ff0000\"/>"
                          "<itemData name=\"Quiet\" defStyleNum=\"dsComment\" spellChecking=\"false\"/>"
                          "</itemDatas></highlighting>";
}

// Qt Test runs the private slots. A slot ending in _data supplies the rows for the slot of the
// same name without the ending, and init() and cleanup() run around every row instead of counting
// as tests.
class OrvikHlStylesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void builtInDefaults();
    void defaultStyleNames();
    void indexForStyleName_data();
    void indexForStyleName();
    void defaultsRoundTrip();
    void storedDefaultFields_data();
    void storedDefaultFields();
    void storedColours_data();
    void storedColours();
    void setDefaultsToAnotherFile();
    void defaultsFollowChanges_data();
    void defaultsFollowChanges();
    void extendedAttributeProperties();

    void storedItemReplacesDefinition();
    void writeItems_data();
    void writeItems();
    void storedIndexOutOfRange_data();
    void storedIndexOutOfRange();
    void schemasDoNotLeak();
    void normalTextItem();
    void copiesAreIndependent();

    void attributeListsCached();
    void attributeListsFollowChanges_data();
    void attributeListsFollowChanges();
    void attributeListMerges();
    void clearAttributeArraysRebuilds();
    void unbuiltHighlightingBuildsFirst();
    void spellchecking();

private:
    // Declared outside the slots section so that Qt Test does not run it as a test.
    ZazodHighlighting *styledHighlighting();
    // Held by pointer so that a test can replace the registry halfway through, which makes the new
    // one read definitions and configuration from the start.
    std::unique_ptr<ZazodHlManager> registry;
};

void OrvikHlStylesTest::init()
{
    clean();
    // The built-in colours are derived from the application palette, so it is fixed here. Tests
    // that set another palette need not restore it, because this line runs again before the next
    // one.
    QApplication::setPalette(QPalette(QColor(0xd0, 0xd0, 0xd0), Qt::white));
    write(QStringLiteral("styled.xml"), language("name=\"Styled\" section=\"S\"", styled));
    write(QStringLiteral("bare.xml"),
          language("name=\"Bare\"", "<highlighting><contexts><context name=\"N\"/></contexts></highlighting>"));
    // Created last, so that both definition files are already written when the registry looks for
    // them.
    registry.reset(new ZazodHlManager);
}

void OrvikHlStylesTest::cleanup()
{
    // The registry has to be gone before clean() runs, so that no live object still works with the
    // files of this test.
    registry.reset();
    clean();
}

// Looks the definition up by name on every call, so the result belongs to whichever registry is
// current. A pointer obtained before registry.reset() must not be used after it.
ZazodHighlighting *OrvikHlStylesTest::styledHighlighting()
{
    return registry->getHl(registry->nameFind(QStringLiteral("Styled")));
}

void OrvikHlStylesTest::builtInDefaults()
{
    AttributeList list;
    registry->getDefaults(schema, list);
    QCOMPARE(list.size(), 14);
    const VColorScheme view(QPalette::Active, VColorScheme::View);
    const VColorScheme selection(QPalette::Active, VColorScheme::Selection);
    // Foreground role of each default style, by style index. Several styles share a role and
    // differ in other ways: String (7), Alert (10) and Error (13) all have role 5, but Alert adds
    // bold and a background and Error adds an underline.
    const int roles[] = {0, 0, 3, 6, 6, 6, 2, 5, 1, 7, 5, 4, 3, 5};
    for (int i = 0; i < 14; ++i) {
        const Penna::Attribute &a = *list.at(i);
        const QString which = ZazodHlManager::defaultStyleName(i);
        QCOMPARE(a.foreground().color(), view.foreground(VColorScheme::ForegroundRole(roles[i])).color());
        // Selected text uses the same role number as normal text, taken from the selection colour
        // set instead of the view set.
        QCOMPARE(a.selectedForeground().color(), selection.foreground(VColorScheme::ForegroundRole(roles[i])).color());
        QVERIFY2(!a.hasProperty(QTextFormat::FontItalic), qPrintable(which));
        // hasProperty() asks whether a property is set at all, not what it holds. A style that
        // explicitly set a normal weight would fail here, and it matters because a set property
        // overrides what lies beneath it in a merge.
        QCOMPARE(a.hasProperty(QTextFormat::FontWeight), i == 1 || i == 10);
        QCOMPARE(a.hasProperty(QTextFormat::BackgroundBrush), i == 10 || i == 12);
        QCOMPARE(a.hasProperty(QTextFormat::TextUnderlineStyle), i == 13);
    }
    // The loop checked only that the weight, background and underline are present, so their values
    // are checked here.
    QVERIFY(list.at(1)->fontBold());
    QVERIFY(list.at(10)->fontBold());
    QCOMPARE(list.at(10)->background().color(), view.background(VColorScheme::NegativeBackground).color());
    QCOMPARE(list.at(12)->background().color(), view.background(VColorScheme::LinkBackground).color());
    QCOMPARE(list.at(13)->underlineStyle(), QTextCharFormat::SingleUnderline);
}

void OrvikHlStylesTest::defaultStyleNames()
{
    QCOMPARE(ZazodHlManager::defaultStyles(), 14);
    // These names are also the configuration keys of the stored default styles. Renaming or
    // reordering one would detach existing entries from their style. The flag passed in the second
    // comparison must make no difference here.
    const QStringList names{"Normal",         "Keyword",   "Data Type",     "Decimal/Value", "Base-N Integer",
                            "Floating Point", "Character", "String",        "Comment",       "Others",
                            "Alert",          "Function",  "Region Marker", "Error"};
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(ZazodHlManager::defaultStyleName(i), names.at(i));
        QCOMPARE(ZazodHlManager::defaultStyleName(i, true), names.at(i));
    }
}

void OrvikHlStylesTest::indexForStyleName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");

    // The match is exact, including case and blanks, and an unknown name gives 0. An index of 0
    // therefore means either dsNormal or a name that was not recognised.
    QTest::newRow("dsNormal") << "dsNormal" << 0;
    QTest::newRow("dsKeyword") << "dsKeyword" << 1;
    QTest::newRow("capital first letter") << "DsKeyword" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("dsRegionMarker") << "dsRegionMarker" << 12;
    QTest::newRow("dsError") << "dsError" << 13;
    QTest::newRow("dserror") << "dserror" << 0;
    QTest::newRow("with a blank") << "dsError " << 0;
}

void OrvikHlStylesTest::indexForStyleName()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(ZazodExtendedAttribute::indexForStyleName(name), index);
}

void OrvikHlStylesTest::defaultsRoundTrip()
{
    AttributeList list;
    registry->getDefaults(schema, list);
    list[0]->setForeground(QColor(0x12, 0x34, 0x56));
    list[0]->setFontItalic(true);
    list[0]->setFontFamily(QStringLiteral("Serif"));
    // Keyword is bold by default, so switching it off has to be stored as an explicit "0". An
    // empty field would bring the built-in bold back on reading.
    list[1]->setFontBold(false);
    list[2]->setFontStrikeOut(true);
    list[2]->setUnderlineStyle(QTextCharFormat::SingleUnderline);
    list[3]->setSelectedBackground(QColor(Qt::green));
    // Alert has a built-in background, so its removal must be stored as well. The "-" marker does
    // that, whereas an empty field would keep the background.
    list[10]->clearBackground();
    // The same applies to Error, whose built-in underline returns unless its absence is written
    // out.
    list[13]->setUnderlineStyle(QTextCharFormat::NoUnderline);

    QSignalSpy changed(registry.get(), &ZazodHlManager::changed);
    registry->setDefaults(schema, list);
    // Storing all 14 styles must announce itself once, not once per style.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(registry->config()->group(QStringLiteral("Default Item Styles - Schema Normal")).keyList().size(), 14);

    AttributeList again;
    registry->getDefaults(schema, again);
    for (int i = 0; i < 14; ++i) {
        const Penna::Attribute &a = *list.at(i);
        const Penna::Attribute &b = *again.at(i);
        const QString which = ZazodHlManager::defaultStyleName(i);
        // rgb() leaves the alpha value out of the comparison, because stored colours come back
        // opaque even if the platform's colour was not.
        QVERIFY2(a.foreground().color().rgb() == b.foreground().color().rgb(), qPrintable(which));
        QVERIFY2(a.selectedForeground().color().rgb() == b.selectedForeground().color().rgb(), qPrintable(which));
        QVERIFY2(a.fontBold() == b.fontBold(), qPrintable(which));
        QVERIFY2(a.fontItalic() == b.fontItalic(), qPrintable(which));
        QVERIFY2(a.fontStrikeOut() == b.fontStrikeOut(), qPrintable(which));
        QVERIFY2(a.underlineStyle() == b.underlineStyle(), qPrintable(which));
        QVERIFY2(a.hasProperty(QTextFormat::BackgroundBrush) == b.hasProperty(QTextFormat::BackgroundBrush),
                 qPrintable(which));
        QVERIFY2(a.background().color().rgb() == b.background().color().rgb(), qPrintable(which));
        QVERIFY2(a.selectedBackground().color().rgb() == b.selectedBackground().color().rgb(), qPrintable(which));
        QVERIFY2(a.fontFamily() == b.fontFamily(), qPrintable(which));
    }
    // Equal colours would not prove this: the comparison above also has to hold when neither side
    // has a background, so the absence itself is checked.
    QVERIFY(!again.at(10)->hasProperty(QTextFormat::BackgroundBrush));
    // Stored colours are opaque whatever the platform's were.
    for (int i = 0; i < 14; ++i)
        QCOMPARE(again.at(i)->foreground().color().alpha(), 255);
    // Order of the fields: foreground, selected foreground, bold, italic, strike-out, underline,
    // background, selected background, family. The colour set above becomes "ff123456", with alpha
    // first. Italic was set and gives "1", bold was not set on this style and stays empty, and the
    // two missing backgrounds are "-".
    QCOMPARE(
        stored(registry->config(), QStringLiteral("Default Item Styles - Schema Normal"), QStringLiteral("Normal")),
        (QStringList{"ff123456", QString::number(list.at(0)->selectedForeground().color().rgba(), 16), "", "1", "", "",
                     "-", "-", "Serif", "---"}));
}

void OrvikHlStylesTest::storedDefaultFields_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("fields");
    // Names the property that the test looks at, and the next column holds the result expected for
    // it. A new name here needs a branch of its own in storedDefaultFields().
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("expected");

    // Together with the next row this separates "0", which overrides the built-in bold, from an
    // empty field, which leaves it as it was.
    QTest::newRow("field 2 \"0\": keyword not bold") << 1 << QStringList{"", "", "0"} << "bold" << false;
    QTest::newRow("field 2 empty: keyword stays bold") << 1 << QStringList{"", "", ""} << "bold" << true;
    QTest::newRow("field 2 \"1\": normal bold") << 0 << QStringList{"", "", "1"} << "bold" << true;
    QTest::newRow("field 2 other text is bold") << 0 << QStringList{"", "", "x"} << "bold" << true;
    // Three cases for one field: "-" removes the built-in background, an empty text keeps it, and
    // a list too short to reach field 6 keeps it too.
    QTest::newRow("field 6 \"-\": alert background removed")
        << 10 << QStringList{"", "", "", "", "", "", "-"} << "background" << false;
    QTest::newRow("field 6 empty: alert background kept")
        << 10 << QStringList{"", "", "", "", "", "", ""} << "background" << true;
    QTest::newRow("short list: alert background kept") << 10 << QStringList{"ff000000"} << "background" << true;
    // The check asks whether the style has a family property of its own. Keeping the family
    // therefore means false: both "---" and an empty text leave the property unset.
    QTest::newRow("field 8 \"---\" keeps the family")
        << 0 << QStringList{"", "", "", "", "", "", "", "", "---"} << "family" << false;
    QTest::newRow("field 8 empty keeps the family")
        << 0 << QStringList{"", "", "", "", "", "", "", "", ""} << "family" << false;
    QTest::newRow("field 8 sets the family")
        << 0 << QStringList{"", "", "", "", "", "", "", "", "Mono"} << "family" << true;
    QTest::newRow("field 5 \"0\": error not underlined")
        << 13 << QStringList{"", "", "", "", "", "0"} << "underline" << false;
    QTest::newRow("field 3 \"1\": italic") << 8 << QStringList{"", "", "", "1"} << "italic" << true;
    QTest::newRow("field 7 \"-\" removes a set selected background")
        << 3 << QStringList{"", "", "", "", "", "", "", "-"} << "selectedBackground" << false;
}

void OrvikHlStylesTest::storedDefaultFields()
{
    QFETCH(int, style);
    QFETCH(QStringList, fields);
    QFETCH(QString, check);
    QFETCH(bool, expected);

    store(QStringLiteral("Default Item Styles - Schema Normal"), ZazodHlManager::defaultStyleName(style), fields);
    // The registry made by init() existed before the entry was written, so a new one is needed to
    // read it.
    registry.reset(new ZazodHlManager);
    AttributeList list;
    registry->getDefaults(schema, list);
    const Penna::Attribute &a = *list.at(style);
    // Stays false when no branch below matches, so a misspelt check name would pass unnoticed in a
    // row that expects false.
    bool actual = false;
    if (check == QLatin1String("bold"))
        actual = a.fontBold();
    else if (check == QLatin1String("background"))
        actual = a.hasProperty(QTextFormat::BackgroundBrush);
    else if (check == QLatin1String("family"))
        actual = a.hasProperty(QTextFormat::FontFamily);
    else if (check == QLatin1String("underline"))
        actual = a.underlineStyle() == QTextCharFormat::SingleUnderline;
    else if (check == QLatin1String("italic"))
        actual = a.fontItalic();
    else if (check == QLatin1String("selectedBackground"))
        actual = a.hasProperty(Penna::Attribute::SelectedBackground);
    QCOMPARE(actual, expected);
}

void OrvikHlStylesTest::storedColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    // The text is read as a base 16 number, with or without the alpha digits, and the alpha is
    // then dropped: "001a2b3c" gives #1a2b3c. Text that is no such number, including one with a
    // leading number sign, gives black.
    QTest::newRow("eight digits") << "ff1a2b3c" << "#1a2b3c";
    QTest::newRow("six digits") << "1a2b3c" << "#1a2b3c";
    QTest::newRow("transparent alpha read opaque") << "001a2b3c" << "#1a2b3c";
    QTest::newRow("number sign") << "#1a2b3c" << "#000000";
    QTest::newRow("not a number") << "red" << "#000000";
}

void OrvikHlStylesTest::storedColours()
{
    QFETCH(QString, text);
    QFETCH(QString, colour);
    // "String" is the key of style 7, the one inspected below. A list with a single field sets the
    // foreground and nothing else.
    store(QStringLiteral("Default Item Styles - Schema Normal"), QStringLiteral("String"), {text});
    registry.reset(new ZazodHlManager);
    AttributeList list;
    registry->getDefaults(schema, list);
    QCOMPARE(list.at(7)->foreground().color().name(), colour);
    // name() leaves out the alpha value, so opacity needs a check of its own.
    QCOMPARE(list.at(7)->foreground().color().alpha(), 255);
}

void OrvikHlStylesTest::setDefaultsToAnotherFile()
{
    QTemporaryDir dir;
    VConfig other(dir.filePath(QStringLiteral("export.orvikschema")), VConfig::SimpleConfig);
    AttributeList list;
    registry->getDefaults(schema, list);
    QSignalSpy changed(registry.get(), &ZazodHlManager::changed);
    // The third argument redirects the writing to that configuration. The signal is still emitted,
    // but the registry's own configuration must not gain the group.
    registry->setDefaults(QStringLiteral("Dark"), list, &other);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(other.group(QStringLiteral("Default Item Styles - Schema Dark")).keyList().size(), 14);
    QVERIFY2(!registry->config()->hasGroup(QStringLiteral("Default Item Styles - Schema Dark")),
             qPrintable(registry->config()->groupList().join(QLatin1Char('|'))));
    // Field 2 is bold. Keyword is bold by default, and this is written out even though nobody
    // changed it.
    QCOMPARE(stored(&other, QStringLiteral("Default Item Styles - Schema Dark"), QStringLiteral("Keyword")).at(2),
             QStringLiteral("1"));
}

void OrvikHlStylesTest::defaultsFollowChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("colour");

    // The first call is made before the change, the second after it; the
    // colour is what the second gives the "Normal" style.
    QTest::newRow("platform colours") << "palette" << "#123456";
    QTest::newRow("written to the registry's configuration") << "write" << "#010203";
    QTest::newRow("stored value deleted") << "delete" << "#000000";
    QTest::newRow("file changed, a new registry") << "file" << "#040506";
    QTest::newRow("another configuration") << "other" << "#070809";
    QTest::newRow("a handed-out style changed") << "handed out" << "#000000";
}

void OrvikHlStylesTest::defaultsFollowChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, colour);
    const QString group = QStringLiteral("Default Item Styles - Schema Normal");
    // With a white window colour Qt picks black for the text. That is why the rows in which the
    // second call falls back to the built-in colour expect #000000.
    QApplication::setPalette(QPalette(Qt::black, Qt::white));
    // The value has to be in place before the first call, otherwise there would be nothing to
    // delete between the two calls.
    if (change == QLatin1String("delete")) {
        store(group, QStringLiteral("Normal"), {QStringLiteral("ff0a0b0c")});
        registry.reset(new ZazodHlManager);
    }
    AttributeList before;
    registry->getDefaults(schema, before);

    QTemporaryDir dir;
    VConfig other(dir.filePath(QStringLiteral("other.orvikschema")), VConfig::SimpleConfig);
    VConfig *from = nullptr;
    if (change == QLatin1String("palette")) {
        // In this constructor the sixth colour is the text colour and the seventh the base colour,
        // so the Normal style has to become #123456.
        QApplication::setPalette(
            QPalette(Qt::black, Qt::white, Qt::white, Qt::black, Qt::gray, QColor(0x12, 0x34, 0x56), Qt::white));
    } else if (change == QLatin1String("write")) {
        // Written to the live configuration object with the registry left in place, so
        // getDefaults() must read the entry again and not repeat its first result.
        registry->config()->group(group).writeEntry(QStringLiteral("Normal"), QStringList{QStringLiteral("ff010203")});
    } else if (change == QLatin1String("delete")) {
        registry->config()->group(group).deleteEntry(QStringLiteral("Normal"));
    } else if (change == QLatin1String("file")) {
        store(group, QStringLiteral("Normal"), {QStringLiteral("ff040506")});
        registry.reset(new ZazodHlManager);
    } else if (change == QLatin1String("other")) {
        other.group(group).writeEntry(QStringLiteral("Normal"), QStringList{QStringLiteral("ff070809")});
        // Left null for the other changes, in which case getDefaults() reads the registry's own
        // configuration.
        from = &other;
    } else {
        // Changes only the object handed out by the first call. The second call must still give
        // black, which shows that the registry does not give away its working copy.
        before[0]->setForeground(QColor(0xff, 0, 0));
    }

    AttributeList after;
    registry->getDefaults(schema, after, from);
    QCOMPARE(after.size(), 14);
    QCOMPARE(after.at(0)->foreground().color().name(), colour);
    // Compares addresses. The list from the first call is still alive, so a new style cannot
    // happen to reuse an address from it.
    for (int i = 0; i < after.size(); ++i)
        QVERIFY2(after.at(i).data() != before.at(i).data(), "every call hands out styles of its own");
}

void OrvikHlStylesTest::extendedAttributeProperties()
{
    ZazodExtendedAttribute a(QStringLiteral("Def:Item"), 7);
    QCOMPARE(a.name(), QStringLiteral("Def:Item"));
    QCOMPARE(a.defaultStyleIndex(), 7);
    QVERIFY(a.isDefaultStyle());
    QVERIFY(a.performSpellchecking());
    // Name, style index and the spell checking flag are the three properties. isDefaultStyle() is
    // already true with just these, so it has no stored property of its own.
    QCOMPARE(a.properties().size(), 3);
    QCOMPARE(a.stringProperty(0x10E00), QStringLiteral("Def:Item"));
    QCOMPARE(a.intProperty(0x10E01), 7);
    QVERIFY(a.boolProperty(0x10E02));

    a.setFontBold(true);
    const ZazodExtendedAttribute copy(a);
    QCOMPARE(copy.name(), a.name());
    QCOMPARE(copy.defaultStyleIndex(), 7);
    QVERIFY(copy.fontBold());

    // Clearing removes the properties, and the getters then return the empty value of their type.
    // Spell checking, which the constructor switches on, therefore becomes false.
    a.clear();
    QCOMPARE(a.name(), QString());
    QCOMPARE(a.defaultStyleIndex(), 0);
    QVERIFY(!a.isDefaultStyle());
    QVERIFY(!a.performSpellchecking());
}

// ---------------------------------------------------------------------------

void OrvikHlStylesTest::storedItemReplacesDefinition()
{
    ZazodHighlighting *hl = styledHighlighting();
    ItemList items;
    hl->getZazodExtendedAttributeList(schema, items);
    QCOMPARE(items.size(), 3);
    QVERIFY(items.at(1)->fontBold());
    QCOMPARE(items.at(1)->foreground().color(), QColor(Qt::red));

    // Stored with an empty bold field on default style 0.
    store(QStringLiteral("Highlighting Styled - Schema Normal"), QStringLiteral("Styled:Strong"),
          {"0", "", "", "", "", "", "", "-", "", "---", "---"});
    // The entry was written through another VConfig object. Rereading the file lets the same
    // registry and highlighting pick it up without being created again.
    registry->config()->reparseConfiguration();
    hl->getZazodExtendedAttributeList(schema, items);
    const ZazodExtendedAttribute &strong = *items.at(1);
    // A stored item replaces the definition as a whole. Empty fields leave the property unset, so
    // the bold and red of the definition are gone. This differs from the default styles, where an
    // empty field keeps the built-in value.
    QVERIFY(!strong.hasProperty(QTextFormat::FontWeight));
    QVERIFY(!strong.hasProperty(QTextFormat::ForegroundBrush));
    // The name and the spell checking flag are not taken from the entry and survive the
    // replacement.
    QCOMPARE(strong.name(), QStringLiteral("Styled:Strong"));
    QVERIFY(strong.performSpellchecking());
    // "-" is no special text here: black.
    QCOMPARE(strong.background().color(), QColor(Qt::black));
    // Painted: not bold, since style 0 is not.
    QVERIFY(!hl->attributes(schema).at(1)->fontBold());
}

void OrvikHlStylesTest::writeItems_data()
{
    QTest::addColumn<bool>("writeDefaults");
    QTest::newRow("without defaults") << false;
    QTest::newRow("with defaults") << true;
}

void OrvikHlStylesTest::writeItems()
{
    QFETCH(bool, writeDefaults);
    ZazodHighlighting *hl = styledHighlighting();
    ItemList items;
    hl->getZazodExtendedAttributeList(schema, items);
    QTemporaryDir dir;
    VConfig out(dir.filePath(QStringLiteral("styles.orvikhlcolor")), VConfig::SimpleConfig);
    hl->setZazodExtendedAttributeList(schema, items, &out, writeDefaults);

    const QString group = QStringLiteral("Highlighting Styled - Schema Normal");
    AttributeList defaults;
    registry->getDefaults(schema, defaults);
    // The hexadecimal text is not padded. It has the expected eight digits because an opaque
    // colour starts with ff.
    auto hex = [](const QBrush &b) { return QString::number(b.color().rgba(), 16); };
    const QStringList plain = stored(&out, group, QStringLiteral("Styled:Plain"));
    if (!writeDefaults) {
        // An item entry begins with its default style index, which shifts the other fields by one
        // compared with a default style: bold is field 3 here, not field 2. Plain sets nothing, so
        // apart from the index and the closing "---" its fields are empty.
        QCOMPARE(plain, (QStringList{"0", "", "", "", "", "", "", "", "", "", "---"}));
    } else {
        const Penna::Attribute &normal = *defaults.at(0);
        // With defaults written, unset colours are filled in from the default style and unset
        // flags become "0". The two backgrounds and the family stay empty, because Normal has none
        // of its own.
        QCOMPARE(plain, (QStringList{"0", hex(normal.foreground()), hex(normal.selectedForeground()), "0", "0", "0",
                                     "0", "", "", "", "---"}));
    }
    const QStringList strong = stored(&out, group, QStringLiteral("Styled:Strong"));
    // dsString is style 7, as in the list of default style names.
    QCOMPARE(strong.at(0), QStringLiteral("7"));
    QCOMPARE(strong.at(1), QStringLiteral("ffff0000"));
    QCOMPARE(strong.at(3), QStringLiteral("1"));
    // The definition says nothing about italic for this item, so the field shows whether defaults
    // were filled in: "0" with them, empty without.
    QCOMPARE(strong.at(4), writeDefaults ? QStringLiteral("0") : QString());
    QCOMPARE(strong.size(), 11);
    // Nothing written to the registry's own file.
    QVERIFY2(!registry->config()->hasGroup(group), qPrintable(registry->config()->groupList().join(QLatin1Char('|'))));
}

void OrvikHlStylesTest::storedIndexOutOfRange_data()
{
    QTest::addColumn<QString>("index");
    QTest::newRow("99") << "99";
    QTest::newRow("-1") << "-1";
    // The valid indexes are 0 to 13, so this is the first one past the end. The last row covers
    // text that is no number at all.
    QTest::newRow("14") << "14";
    QTest::newRow("x") << "x";
}

void OrvikHlStylesTest::storedIndexOutOfRange()
{
    QFETCH(QString, index);
    store(QStringLiteral("Highlighting Styled - Schema Normal"), QStringLiteral("Styled:Strong"), {index});
    registry.reset(new ZazodHlManager);
    ZazodHighlighting *hl = styledHighlighting();
    ItemList items;
    hl->getZazodExtendedAttributeList(schema, items);
    QCOMPARE(items.at(1)->defaultStyleIndex(), 0);
    const AttributeList attributes = hl->attributes(schema);
    AttributeList defaults;
    registry->getDefaults(schema, defaults);
    // The entry holds nothing but the index, so the item has no colour of its own and must show
    // the foreground of style 0, the fallback.
    QCOMPARE(attributes.at(1)->foreground(), defaults.at(0)->foreground());
    QTemporaryDir dir;
    VConfig out(dir.filePath(QStringLiteral("o")), VConfig::SimpleConfig);
    // The output is not compared. Filling in defaults looks up the item's default style, so the
    // call has to complete with the index that came from the bad entry.
    hl->setZazodExtendedAttributeList(schema, items, &out, true);
}

void OrvikHlStylesTest::schemasDoNotLeak()
{
    store(QStringLiteral("Highlighting Styled - Schema A"), QStringLiteral("Styled:Plain"), {"0", "", "", "1"});
    // Both orders are tried because a style left over from the schema loaded first would show up
    // in the one loaded second.
    for (bool aFirst : {true, false}) {
        // Attribute lists are cached per highlighting and schema, so without a new registry the
        // second pass would return the lists of the first and the order would not be tested.
        registry.reset(new ZazodHlManager);
        ZazodHighlighting *hl = styledHighlighting();
        AttributeList a;
        AttributeList b;
        if (aFirst) {
            a = hl->attributes(QStringLiteral("A"));
            b = hl->attributes(QStringLiteral("B"));
        } else {
            b = hl->attributes(QStringLiteral("B"));
            a = hl->attributes(QStringLiteral("A"));
        }
        QVERIFY(a.at(0)->fontBold());
        QVERIFY2(!b.at(0)->fontBold(), aFirst ? "A loaded first" : "B loaded first");
        // The definition's own bold item keeps its definition in B.
        QVERIFY(b.at(1)->fontBold());
    }
}

void OrvikHlStylesTest::normalTextItem()
{
    // Neither highlighting declares any items. Both must still offer one, so that attribute 0
    // exists for all text, and its name carries no definition prefix.
    for (const QString &name : {QStringLiteral("None"), QStringLiteral("Bare")}) {
        ZazodHighlighting *hl = registry->getHl(registry->nameFind(name));
        ItemList items;
        hl->getZazodExtendedAttributeList(schema, items);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0)->name(), QStringLiteral("Normal Text"));
        QCOMPARE(items.at(0)->defaultStyleIndex(), 0);
        QVERIFY(items.at(0)->performSpellchecking());
        QCOMPARE(hl->attributes(schema).size(), 1);
    }
}

void OrvikHlStylesTest::copiesAreIndependent()
{
    ZazodHighlighting *hl = styledHighlighting();
    ItemList copies;
    hl->getZazodExtendedAttributeListCopy(schema, copies);
    QCOMPARE(copies.size(), 3);
    QCOMPARE(copies.at(1)->name(), QStringLiteral("Styled:Strong"));
    copies[0]->setFontItalic(true);

    ItemList own;
    hl->getZazodExtendedAttributeList(schema, own);
    // The italic set on the copy must not show up in the highlighting's own items until the copies
    // are handed back.
    QVERIFY(!own.at(0)->hasProperty(QTextFormat::FontItalic));
    QVERIFY(own.at(0) != copies.at(0));

    // No configuration is passed, and the next request for the list has to reflect what was set.
    hl->setZazodExtendedAttributeList(schema, copies);
    hl->getZazodExtendedAttributeList(schema, own);
    QVERIFY(own.at(0)->fontItalic());
}

// ---------------------------------------------------------------------------

void OrvikHlStylesTest::attributeListsCached()
{
    ZazodHighlighting *hl = styledHighlighting();
    ZazodHighlightingPrivate *d = ZazodHighlightingPrivate::get(hl);
    const AttributeList first = hl->attributes(schema);
    const AttributeList second = hl->attributes(schema);
    // Two requests for the same schema count as one build. The request for another schema further
    // down adds a second, since every schema has a list of its own.
    QCOMPARE(d->attributeListBuilds, 1);
    QCOMPARE(first.size(), 3);
    QCOMPARE(first, second);
    hl->attributes(QStringLiteral("Other"));
    QCOMPARE(d->attributeListBuilds, 2);
}

void OrvikHlStylesTest::attributeListsFollowChanges_data()
{
    QTest::addColumn<QString>("highlighting");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("colour");

    // A list is asked for, then a new registry is made after the change and
    // the same list asked for again; colour is the item's foreground then.
    QTest::newRow("nothing changed") << "Styled" << "nothing" << 1 << "#ff0000";
    QTest::newRow("nothing changed, no highlighting") << "None" << "nothing" << 0 << "#000000";
    QTest::newRow("a stored item style") << "Styled" << "item" << 1 << "#0a0b0c";
    QTest::newRow("a stored item style, no highlighting") << "None" << "item" << 0 << "#0d0e0f";
    QTest::newRow("a stored default style") << "Styled" << "default" << 0 << "#010203";
    QTest::newRow("a stored default style, no highlighting") << "None" << "default" << 0 << "#010203";
    QTest::newRow("platform colours") << "None" << "palette" << 0 << "#123456";
    QTest::newRow("the definition") << "Styled" << "definition" << 1 << "#00ff00";
}

void OrvikHlStylesTest::attributeListsFollowChanges()
{
    QFETCH(QString, highlighting);
    QFETCH(QString, change);
    QFETCH(int, item);
    QFETCH(QString, colour);
    QApplication::setPalette(QPalette(Qt::black, Qt::white));
    // Looks the highlighting up anew on each call, because the registry is replaced between the
    // two requests.
    auto hl = [&] { return registry->getHl(registry->nameFind(highlighting)); };
    // The shared pointers in this list keep the attributes alive after the old registry is gone,
    // so they can still be compared with the new ones, by address as well as by value.
    const AttributeList before = hl()->attributes(schema);
    QVERIFY(item < before.size());

    // The fallback item is stored as plain "Normal Text", while items from a definition carry its
    // name, as in "Styled:Strong".
    if (change == QLatin1String("item") && highlighting == QLatin1String("None")) {
        store(QStringLiteral("Highlighting None - Schema Normal"), QStringLiteral("Normal Text"),
              {QStringLiteral("0"), QStringLiteral("ff0d0e0f")});
    } else if (change == QLatin1String("item")) {
        store(QStringLiteral("Highlighting Styled - Schema Normal"), QStringLiteral("Styled:Strong"),
              {QStringLiteral("7"), QStringLiteral("ff0a0b0c")});
    } else if (change == QLatin1String("default")) {
        store(QStringLiteral("Default Item Styles - Schema Normal"), QStringLiteral("Normal"),
              {QStringLiteral("ff010203")});
    } else if (change == QLatin1String("palette")) {
        QApplication::setPalette(
            QPalette(Qt::black, Qt::white, Qt::white, Qt::black, Qt::gray, QColor(0x12, 0x34, 0x56), Qt::white));
    } else if (change == QLatin1String("definition")) {
        // Works on a copy, since the shared definition is constant and other tests write it out
        // too. Replacing the one red value turns Strong green.
        QByteArray green = styled;
        green.replace("#ff0000", "#00ff00");
        write(QStringLiteral("styled.xml"), language("name=\"Styled\" section=\"S\"", green));
    }
    registry.reset(new ZazodHlManager);

    const AttributeList after = hl()->attributes(schema);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.at(item)->foreground().color().name(), colour);
    for (int i = 0; i < after.size(); ++i)
        QVERIFY2(after.at(i).data() != before.at(i).data(), "every highlighting's list has attributes of its own");
    // The attributes are different objects, so equality is checked by value here: the same input
    // must give the same styles in a new registry.
    if (change == QLatin1String("nothing")) {
        for (int i = 0; i < after.size(); ++i)
            QVERIFY(*after.at(i) == *before.at(i));
    }
    // The items are what the definition and the stored styles make them.
    ItemList items;
    hl()->getZazodExtendedAttributeList(schema, items);
    QCOMPARE(items.size(), after.size());
}

void OrvikHlStylesTest::attributeListMerges()
{
    ZazodHighlighting *hl = styledHighlighting();
    AttributeList defaults;
    registry->getDefaults(schema, defaults);
    const AttributeList list = hl->attributes(schema);
    // An item that sets nothing is its default style.
    Penna::Attribute plain = *list.at(0);
    // These three properties exist on items but not on default styles, so they are removed before
    // the two are compared.
    for (int p : {int(ZazodExtendedAttribute::AttributeName), int(ZazodExtendedAttribute::AttributeDefaultStyleIndex),
                  int(ZazodExtendedAttribute::Spellchecking)})
        plain.clearProperty(p);
    QVERIFY(plain == *defaults.at(0));
    // Strong: the string style with its own colour and bold over it.
    QCOMPARE(list.at(1)->foreground().color(), QColor(Qt::red));
    QVERIFY(list.at(1)->fontBold());
    // The item sets no selected foreground, so the one of the string style must show through the
    // merge.
    QCOMPARE(list.at(1)->selectedForeground(), defaults.at(7)->selectedForeground());
    QVERIFY(list.at(1).data() != defaults.at(7).data());
}

void OrvikHlStylesTest::clearAttributeArraysRebuilds()
{
    ZazodHighlighting *hl = styledHighlighting();
    ZazodHighlightingPrivate *d = ZazodHighlightingPrivate::get(hl);
    // Fills the cache before the change. Without this call the next request would build the list
    // with the new colour already in it, and the check for the old one would fail.
    hl->attributes(schema);
    AttributeList defaults;
    registry->getDefaults(schema, defaults);
    defaults[0]->setForeground(QColor(0x01, 0x02, 0x03));
    registry->setDefaults(schema, defaults);

    // Cached: the stored change shows only after the rebuild.
    QVERIFY2(hl->attributes(schema).at(0)->foreground().color() != QColor(1, 2, 3),
             "the stored colour shows before the rebuild");
    // setDefaults() alone does not touch lists that are already built. A highlighting shows the
    // new styles once its lists are cleared and requested again.
    hl->clearAttributeArrays();
    QCOMPARE(hl->attributes(schema).at(0)->foreground().color(), QColor(1, 2, 3));
    // A schema never asked for stays uncached.
    QCOMPARE(d->attributeArrays.keys(), QStringList{schema});
}

void OrvikHlStylesTest::unbuiltHighlightingBuildsFirst()
{
    ZazodHighlighting *hl = styledHighlighting();
    ZazodHighlightingPrivate *d = ZazodHighlightingPrivate::get(hl);
    // Looking a highlighting up does not build its contexts. The first request for attributes
    // does.
    QCOMPARE(d->contexts.size(), 0);
    QCOMPARE(hl->attributes(schema).size(), 3);
    QCOMPARE(d->contexts.size(), 1);
    // The first use builds afresh.
    hl->use();
    // Still one context: building again for the first use must replace the earlier result, not add
    // to it.
    QCOMPARE(d->contexts.size(), 1);
    QCOMPARE(hl->attributes(schema).size(), 3);
    // Balances the use() call above.
    hl->release();
}

void OrvikHlStylesTest::spellchecking()
{
    ZazodHighlighting *hl = styledHighlighting();
    QVERIFY(hl->attributeRequiresSpellchecking(0));
    QVERIFY(hl->attributeRequiresSpellchecking(1));
    QVERIFY(!hl->attributeRequiresSpellchecking(2));
    // The definition has items 0 to 2. An index past the end or below zero must count as needing a
    // spell check, without reading outside the list.
    QVERIFY(hl->attributeRequiresSpellchecking(3));
    QVERIFY(hl->attributeRequiresSpellchecking(-1));
}

// Supplies the main function and creates the QApplication that the palette calls depend on. The
// moc file is included below because the class with Q_OBJECT is declared in a source file, not in
// a header.
QTEST_MAIN(OrvikHlStylesTest)
#include "orvikhlstylestest.moc"
