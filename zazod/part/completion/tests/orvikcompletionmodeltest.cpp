// The merged completion model: items and groups built from source models,
// live rows, matching and filtering as the user types, sorting, the common
// prefix, best matches and what the rows show.

#include "completiontestmodel.h"
#include "orvikcompletionmodel.h"
#include "orvikkeywordcompletion.h"
#include "orvikwordcompletion.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QtTest>

#include <memory>

using CCM = Penna::CodeCompletionModel;
using Roles = QMap<int, QVariant>;
// matching_data() puts both enums into test table columns. QTest::addColumn() and QFETCH pass
// values through QVariant, which needs the types declared to the meta type system.
Q_DECLARE_METATYPE(Qt::CaseSensitivity)
Q_DECLARE_METATYPE(ZazodCompletionModel::MatchType)

namespace
{
// A merged model over one source model, watched by a model tester.
struct Fixture {
    // The options are set while the model is still empty, so the source a test adds later is built
    // with them from the start. Sorting is on for all tests that use the fixture; grouping is off
    // unless asked for.
    explicit Fixture(bool grouping = false, ZazodCompletionModel::GroupingMethods method = {})
    {
        model.setSortingEnabled(true);
        model.setGroupingEnabled(grouping);
        model.setGroupingMethod(method);
        tester.reset(new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    // Members are destroyed in reverse order: first the tester, then the merged model, then the
    // source. Keep this order, or the tester and the merged model would outlive the object they
    // watch.
    CompletionTestModel source;
    ZazodCompletionModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The names shown, group by group; a header row as "[title]".
QStringList shown(const ZazodCompletionModel &model)
{
    // Walks the public model interface as a view would, so a test compares what a user would see
    // and not the internal tables. With groups the top rows are headers and the items are their
    // children; without groups the items are the top rows themselves.
    QStringList ret;
    if (!model.hasGroups()) {
        for (int r = 0; r < model.rowCount(); ++r) {
            ret << model.index(r, CCM::Name).data().toString();
        }
        return ret;
    }
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex header = model.index(g, 0);
        // The header text starts with a space, as in " Functions", and mid(1) drops it. A group
        // with an empty title therefore comes out as "[]".
        ret << QStringLiteral("[%1]").arg(header.data().toString().mid(1));
        for (int r = 0; r < model.rowCount(header); ++r) {
            ret << model.index(r, CCM::Name, header).data().toString();
        }
    }
    return ret;
}

ZazodCompletionModel::Item itemFor(ZazodCompletionModel &model, CompletionTestModel &source, int row)
{
    // The item is built straight from the source row and not looked up in the merged model. A test
    // can so ask how a row matches even when the filter has hidden it.
    return ZazodCompletionModel::Item(true, &model, HierarchicalModelHandler(&source),
                                      ZazodCompletionModel::modelRowPair(source.index(row, 0)));
}
}

// QtTest runs each private slot as a test; a slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per table row. The class has no members, so nothing
// carries over from one test to the next.
class ZazodCompletionModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests. QSignalSpy stores signal arguments as QVariant, and the
    // arguments of layoutChanged() are of these two types, so they must be registered before a spy
    // on that signal is made.
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void withoutSourceModel()
    {
        ZazodCompletionModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.hasChildren());
        // index(0, 0) of an empty model is an invalid index, and flags() must cope with it.
        QCOMPARE(model.flags(model.index(0, 0)), Qt::NoItemFlags);
        // A null string means that no item offers a prefix. An empty but not null string means
        // something else, see commonPrefix().
        QVERIFY(model.commonPrefix(QModelIndex()).isNull());
        // A null source with typed text must be accepted and must leave the model empty.
        model.setCurrentCompletion(nullptr, QStringLiteral("x"));
        QCOMPARE(model.rowCount(), 0);
    }

    void flatListAndArgumentHints()
    {
        Fixture f(true, ZazodCompletionModel::ItemType);
        f.source.addRow(QStringLiteral("alpha"), {{CCM::PropertiesRole, int(CCM::Function)}});
        // The hint depth of 1 makes this row an argument hint: it goes into the hints group and
        // takes no place in the list.
        f.source.addRow(QStringLiteral("hint"), {{CCM::HintDepthRole, 1}});
        f.source.addRow(QStringLiteral("beta"), {{CCM::PropertiesRole, int(CCM::Variable)}});
        // The spy has to exist before the source is set, because the signal expected below is sent
        // while the items are built.
        QSignalSpy hints(&f.model, &ZazodCompletionModel::argumentHintsChanged);
        f.model.setCompletionModel(&f.source);
        // The source declares no groups: flat even with grouping on.
        QVERIFY(!f.model.hasGroups());
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
        QCOMPARE(f.model.argumentHintsGroup()->visibleItems.size(), 1);
        QVERIFY2(!f.model.rowTable().contains(f.model.argumentHintsGroup()),
                 "the argument hints are listed as a row group");
        QVERIFY2(hints.count() >= 1, qPrintable(QStringLiteral("%1 hints").arg(hints.count())));
        const QModelIndex first = f.model.index(0, CCM::Name);
        QCOMPARE(f.model.flags(first), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(f.model.mapToSource(first), f.source.index(0, CCM::Name));
        // Source row 2 is row 1 here, since the hint at source row 1 is not in the list. The two
        // mappings must allow for such gaps.
        QCOMPARE(f.model.mapFromSource(f.source.index(2, CCM::Name)), f.model.index(1, CCM::Name));
    }

    void attributeAndCustomGroups()
    {
        Fixture f(true, ZazodCompletionModel::ItemType);
        f.source.setGroups(true);
        f.source.addRow(QStringLiteral("func"), {{CCM::PropertiesRole, int(CCM::Function)}});
        f.source.addRow(QStringLiteral("plain"));
        // This row is a group header in the source, not an item. Its InheritanceDepthRole of 50
        // serves as the sort key of the group, which puts "Mine" ahead of the attribute groups
        // with 700.
        CompletionTestModel::Node *custom = f.source.addRow(
            QStringLiteral("Mine"), {{CCM::GroupRole, int(Qt::DisplayRole)}, {CCM::InheritanceDepthRole, 50}});
        custom->texts[Qt::DisplayRole] = QStringLiteral("Mine");
        f.source.addRow(QStringLiteral("inner"), {{CCM::PropertiesRole, int(CCM::Variable)}}, QString(), custom);
        // The GroupRole here is a text where a number is expected, so the node does not become a
        // group of its own. Its child must not get lost: "orphan" is sorted by its own properties
        // and ends up under "Functions" beside "func".
        CompletionTestModel::Node *bad = f.source.addRow(QStringLiteral("bad"),
                                                         {{CCM::GroupRole, QStringLiteral("x")}});
        f.source.addRow(QStringLiteral("orphan"), {{CCM::PropertiesRole, int(CCM::Function)}}, QString(), bad);

        f.model.setCompletionModel(&f.source);
        QVERIFY(f.model.hasGroups());
        // Custom group 50 first, then the groups of number 700 in the order they were shown.
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("[Mine]"), QStringLiteral("inner"), QStringLiteral("[]"),
                                              QStringLiteral("plain"), QStringLiteral("[Functions]"),
                                              QStringLiteral("func"), QStringLiteral("orphan")}));
        const QModelIndex header = f.model.index(0, 0);
        // A header is enabled but not selectable, so a view can't pick it as a completion.
        QCOMPARE(f.model.flags(header), Qt::ItemIsEnabled);
        const QModelIndex inner = f.model.index(0, CCM::Name, header);
        // Mapping to the source and back must give the same index, also for an item below a custom
        // group, whose source index has a parent.
        QCOMPARE(f.model.mapFromSource(f.model.mapToSource(inner)), inner);

        f.model.setGroupingEnabled(false);
        // Setting the method rebuilds the model even if the method is the same as before, see
        // setterRebuilds(). The check after it so sees a model built with grouping off.
        f.model.setGroupingMethod(ZazodCompletionModel::ItemType);
        QVERIFY(!f.model.hasGroups());
        // The four items are "func", "plain", "inner" and "orphan". The two group nodes of the
        // source, "Mine" and "bad", must not show up as items in the flat list.
        QCOMPARE(shown(f.model).size(), 4);
    }

    void groupTitles_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("includeStatic");
        QTest::addColumn<int>("properties");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("title");
        QTest::newRow("item type") << int(ZazodCompletionModel::ItemType) << false << int(CCM::Function) << QString()
                                   << QStringLiteral("Functions");
        // Each grouping method adds its part to the title: the scope type gives "Global,", the
        // access gives "Public", the item type "Functions". "Static" is there because this row
        // also turns on includeStatic.
        QTest::newRow("scope type, access, static, item type")
            << int(ZazodCompletionModel::ScopeType | ZazodCompletionModel::AccessType | ZazodCompletionModel::ItemType)
            << true << int(CCM::GlobalScope | CCM::Public | CCM::Static | CCM::Function) << QString()
            << QStringLiteral("Global, Public Static Functions");
        // Scope groups by the scope text of the row and not by its property bits, which are 0
        // here.
        QTest::newRow("scope text") << int(ZazodCompletionModel::Scope) << false << 0 << QStringLiteral("std")
                                    << QStringLiteral("std");
        // Class and Function are both item types, and a row should have one. The title uses
        // "Classes", and the model prints a warning that groupTitles() expects.
        QTest::newRow("contradictory item types: the first wins")
            << int(ZazodCompletionModel::ItemType) << false << int(CCM::Class | CCM::Function) << QString()
            << QStringLiteral("Classes");
    }
    void groupTitles()
    {
        QFETCH(int, method);
        QFETCH(bool, includeStatic);
        QFETCH(int, properties);
        QFETCH(QString, scope);
        QFETCH(QString, title);
        Fixture f(true, ZazodCompletionModel::GroupingMethods(method));
        f.model.setAccessIncludeStatic(includeStatic);
        f.source.setGroups(true);
        f.source.addRow(QStringLiteral("x"), {{CCM::PropertiesRole, properties}}, scope);
        // The mask picks the item type bits out of the properties. Two of them set, as with Class
        // and Function, bring the warning. It must be announced before the source is set, and only
        // in that case: QtTest fails a test whose ignored message does not arrive.
        if (ZazodCompletionModel::countBits(properties & 0xFE0) > 1) {
            QTest::ignoreMessage(QtWarningMsg,
                                 "Invalid completion model metadata: more than one item type modifier provided.");
        }
        f.model.setCompletionModel(&f.source);
        QCOMPARE(shown(f.model), (QStringList{QLatin1Char('[') + title + QLatin1Char(']'), QStringLiteral("x")}));
    }

    void groupOrder_data()
    {
        QTest::addColumn<int>("properties");
        QTest::addColumn<int>("order");
        QTest::newRow("global public") << int(CCM::GlobalScope | CCM::Public) << 200;
        QTest::newRow("global") << int(CCM::GlobalScope) << 600;
        // Local scope decides before access: local and public gives 100, while global and public
        // gives 200. Global scope without an access bit falls back to 600, behind the groups for
        // protected (300), private (400) and namespace (500).
        QTest::newRow("local public") << int(CCM::LocalScope | CCM::Public) << 100;
        QTest::newRow("protected") << int(CCM::Protected) << 300;
        QTest::newRow("private") << int(CCM::Private) << 400;
        QTest::newRow("namespace") << int(CCM::NamespaceScope) << 500;
        // The number 1 keeps the best matches above the other attribute groups, the next of which
        // starts at 100.
        QTest::newRow("best matches") << 0x800000 << 1;
        // Properties with neither scope nor access bits give 700, the last place. The item type
        // has no say in the order.
        QTest::newRow("none") << int(CCM::Function) << 700;
    }
    void groupOrder()
    {
        QFETCH(int, properties);
        QFETCH(int, order);
        ZazodCompletionModel model;
        ZazodCompletionModel::Group g(properties, &model);
        QCOMPARE(g.orderNumber(), order);
        // A sort key set on the group replaces the number worked out from its attributes. Custom
        // groups get their place this way.
        g.sortKey = 42;
        QCOMPARE(g.orderNumber(), 42);
        QCOMPARE(model.ungroupedGroup()->orderNumber(), 700);
    }

    void newGroupGoesAfterEqualOnes()
    {
        Fixture f(true, ZazodCompletionModel::AccessType | ZazodCompletionModel::ItemType);
        f.source.setGroups(true);
        f.source.addRow(QStringLiteral("a"), {{CCM::PropertiesRole, int(CCM::Public | CCM::Function)}});
        f.source.addRow(QStringLiteral("b"), {{CCM::PropertiesRole, int(CCM::Public | CCM::Variable)}});
        f.source.addRow(QStringLiteral("c"), {{CCM::PropertiesRole, int(CCM::Private)}});
        f.model.setCompletionModel(&f.source);
        // The new row brings a group that does not exist yet. "Public Classes" has the same order
        // number as the two other public groups, so it goes behind both of them, but still before
        // "Private" with its larger number. Groups already shown keep their order.
        f.source.insertNames(3, {QStringLiteral("d")}, {{CCM::PropertiesRole, int(CCM::Public | CCM::Class)}});
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("[Public Functions]"), QStringLiteral("a"),
                                              QStringLiteral("[Public Variables]"), QStringLiteral("b"),
                                              QStringLiteral("[Public Classes]"), QStringLiteral("d"),
                                              QStringLiteral("[Private]"), QStringLiteral("c")}));
    }

    void liveRows_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("flat") << false;
        QTest::newRow("grouped") << true;
    }
    void liveRows()
    {
        QFETCH(bool, grouped);
        Fixture f(true, ZazodCompletionModel::ItemType);
        // With grouping on in the fixture, the source decides whether the model is grouped. Both
        // table rows so run the same insertions and removals, once flat and once below headers.
        f.source.setGroups(grouped);
        for (const char *name : {"a0", "a1", "a2", "a6", "a7"}) {
            f.source.addRow(QLatin1String(name), {{CCM::PropertiesRole, int(CCM::Function)}});
        }
        f.model.setCompletionModel(&f.source);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        // Three rows go in before "a6". The source now reads a0, a1, a2, a3, a4, z5, a6, a7, so
        // "a6" moves from row 3 to row 6, and the model has to shift the source rows it remembers
        // for the items behind the insertion.
        f.source.insertNames(3, {QStringLiteral("a3"), QStringLiteral("a4"), QStringLiteral("z5")},
                             {{CCM::PropertiesRole, int(CCM::Variable)}});
        // At least one signal is enough, since the new rows may arrive in one run or in several.
        QCOMPARE(inserted.count() >= 1, true);
        QStringList names = shown(f.model);
        QVERIFY2(names.contains(QStringLiteral("a3")) && names.contains(QStringLiteral("z5")),
                 qPrintable(names.join(QLatin1Char('|'))));
        if (grouped) {
            // The new rows are variables and the old ones functions, so a new group has to appear
            // while the model is live.
            QVERIFY2(names.contains(QStringLiteral("[Variables]")), qPrintable(names.join(QLatin1Char('|'))));
        }

        // Items behind the insertion still show their own source rows.
        const QModelIndex a6 = f.model.mapFromSource(f.source.index(6, 0));
        QCOMPARE(a6.sibling(a6.row(), CCM::Name).data().toString(), QStringLiteral("a6"));

        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        // The arguments are the first and the last row, both included. Rows 3 to 5 are the three
        // variables, which moves "a6" and "a7" back to rows 3 and 4, where the next call removes
        // them.
        f.source.removeTopRows(3, 5); // every variable: the group goes
        QVERIFY2(removed.count() >= 1, qPrintable(QStringLiteral("%1 removals").arg(removed.count())));
        f.source.removeTopRows(3, 4); // the last rows
        names = shown(f.model);
        QVERIFY2(!names.contains(QStringLiteral("[Variables]")), qPrintable(names.join(QLatin1Char('|'))));
        // Taking out the header lets the grouped and the flat run be compared with the same list.
        names.removeAll(QStringLiteral("[Functions]"));
        QCOMPARE(names, (QStringList{QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2")}));
    }

    void removedFilteredRowNeverReturns()
    {
        Fixture f;
        f.source.addRow(QStringLiteral("alpha"));
        f.source.addRow(QStringLiteral("beta"));
        f.source.addRow(QStringLiteral("gamma"));
        f.model.setCompletionModel(&f.source);
        f.model.setCurrentCompletion(&f.source, QStringLiteral("al"));
        // "beta" does not match "al" and is hidden when its source row goes. The model must drop
        // it from its filtered items as well; otherwise the empty text set next would bring back
        // an item without a source row. "gamma" was hidden too, moves from source row 2 to 1 and
        // must return.
        f.source.removeTopRows(1, 1);
        f.model.setCurrentCompletion(&f.source, QString());
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("alpha"), QStringLiteral("gamma")}));
    }

    void sourceReset()
    {
        Fixture f;
        f.source.addRow(QStringLiteral("one"));
        f.model.setCompletionModel(&f.source);
        // After a reset of the source, nothing from the old rows may stay: "one" is gone, and the
        // two new names are read afresh.
        f.source.resetWith({QStringLiteral("two"), QStringLiteral("three")});
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("two"), QStringLiteral("three")}));
    }

    void registration()
    {
        Fixture f;
        CompletionTestModel other;
        f.source.addRow(QStringLiteral("one"));
        other.addRow(QStringLiteral("two"));
        f.model.addCompletionModel(&f.source);
        // Adding a source twice has no effect. A second entry would list its items twice.
        f.model.addCompletionModel(&f.source);
        QCOMPARE(f.model.completionModels().size(), 1);
        f.model.addCompletionModel(&other);
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        // Neither a null pointer nor a model that was not added changes anything, and the count
        // below shows that no reset is sent for them either. Views would lose their selection and
        // scroll position for nothing.
        f.model.removeCompletionModel(nullptr);
        CompletionTestModel unknown;
        f.model.removeCompletionModel(&unknown);
        QCOMPARE(reset.count(), 0);
        f.model.removeCompletionModel(&f.source);
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("two")}));
        f.model.clearCompletionModels();
        QCOMPARE(f.model.rowCount(), 0);
    }

    void equalNames_data()
    {
        QTest::addColumn<bool>("firstHides");
        QTest::addColumn<bool>("secondHides");
        QTest::addColumn<int>("count");
        // The model that comes later gives way: if it asks for equal names to be hidden, its own
        // "same" is left out. A wish of the earlier model does not remove rows of the later one,
        // so the next case keeps both.
        QTest::newRow("the later model asks") << false << true << 1;
        QTest::newRow("only the earlier asks") << true << false << 2;
        QTest::newRow("nobody asks") << false << false << 2;
    }
    void equalNames()
    {
        QFETCH(bool, firstHides);
        QFETCH(bool, secondHides);
        QFETCH(int, count);
        Fixture f;
        CompletionTestModel second;
        f.source.addRow(QStringLiteral("same"));
        second.addRow(QStringLiteral("same"));
        // The flags are set before the models are added, as they are needed while the items are
        // built.
        f.source.hideEqualNames = firstHides;
        second.hideEqualNames = secondHides;
        f.model.setCompletionModels({&f.source, &second});
        QCOMPARE(f.model.rowCount(), count);
        // Whichever case runs, the first row comes from the first source. With one row left, this
        // proves that the later model lost its entry.
        QCOMPARE(f.model.mapToSource(f.model.index(0, 0)).model(), &f.source);
    }

    void argumentHintsGroupIsNeverShown()
    {
        ZazodCompletionModel model;
        QSignalSpy hints(&model, &ZazodCompletionModel::argumentHintsChanged);
        // The group is empty here and the model has no source. The call still reports a change of
        // the hints and starts the timer that updates the best matches, but must not add the group
        // to the row table, or the hints would appear in the list.
        model.hideOrShowGroup(model.argumentHintsGroup(), true);
        QCOMPARE(hints.count(), 1);
        QVERIFY(model.isBestMatchesTimerActive());
        QCOMPARE(model.bestMatchesTimerInterval(), 200);
        QVERIFY2(!model.rowTable().contains(model.argumentHintsGroup()),
                 "the argument hints are listed as a row group");
    }

    void matching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::CaseSensitivity>("cs");
        QTest::addColumn<ZazodCompletionModel::MatchType>("type");
        QTest::addColumn<bool>("exact");
        const auto ci = Qt::CaseInsensitive;
        const auto cs = Qt::CaseSensitive;
        QTest::newRow("prefix") << "get" << "getValue" << ci << ZazodCompletionModel::MatchPrefix << false;
        // The match starts at the capital G, the start of a word. The "get" within "target" begins
        // in the middle of a word and does not count.
        QTest::newRow("word start, case-insensitive")
            << "get" << "targetGet" << ci << ZazodCompletionModel::MatchWordStart << false;
        // With case respected the G no longer fits "get", and the lower case "get" within "target"
        // still doesn't start a word, so nothing is left.
        QTest::newRow("no word start, case-sensitive")
            << "get" << "targetGet" << cs << ZazodCompletionModel::MatchNone << false;
        QTest::newRow("prefix ignoring case") << "get" << "GetAll" << ci << ZazodCompletionModel::MatchPrefix << false;
        // The prefix fails here because G and g differ, but the abbreviation search ignores the
        // case whatever the setting, so the same letters match the first part of "GetAll".
        QTest::newRow("abbreviation ignores case")
            << "get" << "GetAll" << cs << ZazodCompletionModel::MatchAbbreviation << false;
        QTest::newRow("no match") << "get" << "widget" << ci << ZazodCompletionModel::MatchNone << false;
        QTest::newRow("abbreviation after underscore")
            << "fb" << "foo_bar" << ci << ZazodCompletionModel::MatchAbbreviation << false;
        QTest::newRow("abbreviation at capital")
            << "fb" << "fooBar" << ci << ZazodCompletionModel::MatchAbbreviation << false;
        // An abbreviation may take several letters from one part: "fo" comes from "foo" and "bar"
        // from "Bar". Not all letters of a part have to be typed before the next part starts.
        QTest::newRow("abbreviation running on")
            << "fobar" << "fooBar" << ci << ZazodCompletionModel::MatchAbbreviation << false;
        // The parts are "foo", "Bar" and "Zap". After f the search may go on to B, but it can't
        // jump over "Bar" to reach Z.
        QTest::newRow("no part is skipped") << "fz" << "fooBarZap" << ci << ZazodCompletionModel::MatchNone << false;
        // An abbreviation has to start with the first character of the name. Here that is the
        // underscore, not f.
        QTest::newRow("leading underscore") << "fb" << "_fooBar" << ci << ZazodCompletionModel::MatchNone << false;
        // Same length and same letters apart from case make a perfect match, and this is the one
        // case in the table that counts as exact.
        QTest::newRow("perfect ignoring case")
            << "fooBar" << "foobar" << ci << ZazodCompletionModel::MatchPerfect << true;
        QTest::newRow("typed longer than name") << "foobar" << "foo" << ci << ZazodCompletionModel::MatchNone << false;
        // The character takes two UTF-16 units in a QString. Both have to be compared as one
        // character for the prefix to match.
        QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9D\x90\x80")
                                        << QString::fromUtf8("\xF0\x9D\x90\x80x") << ci
                                        << ZazodCompletionModel::MatchPrefix << false;
        // left(1) cuts the pair and leaves a single surrogate. Text can get into this state while
        // it is edited, and the search must then find nothing and not read past the end of the
        // string.
        QTest::newRow("half a surrogate pair") << QString::fromUtf8("\xF0\x9D\x90\x80").left(1) << QStringLiteral("ab")
                                               << ci << ZazodCompletionModel::MatchNone << false;
    }
    void matching()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(Qt::CaseSensitivity, cs);
        QFETCH(ZazodCompletionModel::MatchType, type);
        QFETCH(bool, exact);
        Fixture f;
        // The case rule is set before the typed text, so that the match below is worked out with
        // it.
        f.model.setMatchCaseSensitivity(cs);
        f.source.addRow(name);
        f.model.setCompletionModel(&f.source);
        f.model.setCurrentCompletion(&f.source, typed);
        ZazodCompletionModel::Item item = itemFor(f.model, f.source, 0);
        QCOMPARE(item.matchType(), type);
        QCOMPARE(item.isExactMatch(), exact);
        // Whatever kind of match it is, the row stays in the list. Without a match it is hidden,
        // and the list is empty.
        QCOMPARE(f.model.rowCount(), type == ZazodCompletionModel::MatchNone ? 0 : 1);
    }

    void emptyNameNeverMatches()
    {
        Fixture f;
        f.source.addRow(QString());
        f.model.setCompletionModel(&f.source);
        f.model.setCurrentCompletion(&f.source, QStringLiteral("a"));
        // An empty name has no first character to compare. The search must notice this before it
        // looks at the text.
        QCOMPARE(itemFor(f.model, f.source, 0).match(), ZazodCompletionModel::MatchNone);
    }

    void abbreviationSearchIsBounded()
    {
        // Every typed letter could continue a part or start the next one:
        // without a bound this tries about 2^30 ways.
        QString name = QStringLiteral("a");
        // The name becomes one "a", 29 times "Aa" and then "Zz", 31 parts in all. Each "Aa" can
        // take one or two of the typed letters, which is what makes the number of ways grow so
        // fast.
        for (int i = 0; i < 29; ++i) {
            name += QStringLiteral("Aa");
        }
        name += QStringLiteral("Zz");
        // No part of the name contains q, so none of the ways to spread the 39 letters can succeed
        // and the answer must be false.
        const QString typed = QString(39, QLatin1Char('a')) + QLatin1Char('q');
        QVERIFY(!ZazodCompletionModel::matchesAbbreviation(name, typed));
        // All typed letters do occur in the name this time, so the search can't be cut short
        // because a letter is absent. The result is not compared, as a bounded search may give up
        // before it finds a way; what counts is that the call returns soon.
        const QString typed2 = QString(39, QLatin1Char('a')) + QLatin1Char('z');
        ZazodCompletionModel::matchesAbbreviation(name, typed2);
    }

    void typedTextNarrowsAndWidens()
    {
        Fixture f;
        for (const char *name : {"abc", "xyz", "abd", "qqq", "qqr", "abe", "zzz"}) {
            f.source.addRow(QLatin1String(name));
        }
        f.model.setCompletionModel(&f.source);
        // The empty text is set before the spies are made, so the counts below start with the
        // first real change.
        f.model.setCurrentCompletion(&f.source, QString());
        QSignalSpy aboutToRemove(&f.model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy layout(&f.model, &QAbstractItemModel::layoutChanged);

        f.model.setCurrentCompletion(&f.source, QStringLiteral("a"));
        // Rows 6, 3-4 and 1 go, bottom run first, without a reset.
        QCOMPARE(aboutToRemove.count(), 3);
        // The signal's arguments are the parent, the first row and the last row. Removing from the
        // bottom keeps the row numbers of the runs above valid: if row 1 went first, rows 3 and 4
        // would already be 2 and 3.
        QCOMPARE(aboutToRemove.at(0).at(1).toInt(), 6);
        QCOMPARE(aboutToRemove.at(1).at(1).toInt(), 3);
        QCOMPARE(aboutToRemove.at(1).at(2).toInt(), 4);
        QCOMPARE(aboutToRemove.at(2).at(1).toInt(), 1);
        QCOMPARE(reset.count(), 0);
        // One change of the text gives one layout change, however many runs of rows are removed.
        QCOMPARE(layout.count(), 1);
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("abe")}));

        // The same text again must do no work, so the layout count stays at 1.
        f.model.setCurrentCompletion(&f.source, QStringLiteral("a"));
        QCOMPARE(layout.count(), 1);

        f.model.setCurrentCompletion(&f.source, QStringLiteral("abd"));
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("abd")}));
        // "ab" is shorter than "abd", so hidden rows may match again. The model then resets once,
        // where narrowing removes single runs of rows. "abc", "abd" and "abe" are back.
        f.model.setCurrentCompletion(&f.source, QStringLiteral("ab"));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(shown(f.model).size(), 3);
        f.model.setCurrentCompletion(&f.source, QString());
        QCOMPARE(shown(f.model).size(), 7);
        // The four changes are "a", "abd", "ab" and the empty text. The repeated "a" added none.
        QCOMPARE(layout.count(), 4);
    }

    void filters_data()
    {
        QTest::addColumn<Roles>("roles");
        QTest::addColumn<bool>("contextOnly");
        QTest::addColumn<int>("attributes");
        QTest::addColumn<int>("maxDepth");
        QTest::addColumn<bool>("passes");
        // A quality of 0 means that the item does not fit the context. A quality that is absent or
        // not a number says nothing about it, so the two cases below pass.
        QTest::newRow("quality 0 fails the context filter")
            << Roles{{CCM::MatchQualityRole, 0}} << true << 0 << 0 << false;
        QTest::newRow("missing quality passes") << Roles{} << true << 0 << 0 << true;
        QTest::newRow("text quality passes")
            << Roles{{CCM::MatchQualityRole, QStringLiteral("x")}} << true << 0 << 0 << true;
        // One bit in common with the filter attributes is enough to hide a row: Private is shared,
        // Function does not help it. A row without properties shares nothing and passes.
        QTest::newRow("shared bit fails") << Roles{{CCM::PropertiesRole, int(CCM::Private | CCM::Function)}} << false
                                          << int(CCM::Private) << 0 << false;
        QTest::newRow("missing properties pass") << Roles{} << false << int(CCM::Private) << 0 << true;
        // The limit itself is still allowed: with a limit of 2, depth 3 is hidden and depth 2 is
        // shown. A limit of 0 means no limit.
        QTest::newRow("too deep fails") << Roles{{CCM::InheritanceDepthRole, 3}} << false << 0 << 2 << false;
        QTest::newRow("at the limit passes") << Roles{{CCM::InheritanceDepthRole, 2}} << false << 0 << 2 << true;
    }
    void filters()
    {
        QFETCH(Roles, roles);
        QFETCH(bool, contextOnly);
        QFETCH(int, attributes);
        QFETCH(int, maxDepth);
        QFETCH(bool, passes);
        // With filtering disabled the row is shown whatever the other settings say, so each case
        // runs both ways.
        for (bool enabled : {false, true}) {
            Fixture f;
            // All filter settings come before the source. A later change of the depth limit has no
            // effect on the rows until the next rebuild, see changedDepthLimitUsesStoredFlags().
            f.model.setFilteringEnabled(enabled);
            f.model.setFilterContextMatchesOnly(contextOnly);
            f.model.setFilterByAttribute(attributes != 0);
            f.model.setFilterAttributes(CCM::CompletionProperties(attributes));
            f.model.setMaximumInheritanceDepth(maxDepth);
            f.source.addRow(QStringLiteral("x"), roles);
            f.model.setCompletionModel(&f.source);
            QCOMPARE(f.model.rowCount(), (!enabled || passes) ? 1 : 0);
        }
    }

    void changedDepthLimitUsesStoredFlags()
    {
        Fixture f;
        f.model.setFilteringEnabled(true);
        f.source.addRow(QStringLiteral("deep"), {{CCM::InheritanceDepthRole, 5}});
        f.model.setCompletionModel(&f.source);
        // The new limit alone doesn't hide the row, although its depth of 5 is over 1. The item
        // was judged when it was built and keeps that result.
        f.model.setMaximumInheritanceDepth(1);
        QCOMPARE(f.model.rowCount(), 1);
        // Called for its side effect: it rebuilds the model, and the items are judged anew by the
        // current limit.
        f.model.setGroupingMethod(ZazodCompletionModel::GroupingMethods());
        QCOMPARE(f.model.rowCount(), 0);
        // The stored flags decide until the next rebuild.
        f.model.setMaximumInheritanceDepth(0);
        QCOMPARE(f.model.rowCount(), 0);
        f.model.setGroupingMethod(ZazodCompletionModel::GroupingMethods());
        QCOMPARE(f.model.rowCount(), 1);
    }

    void sortOrder()
    {
        Fixture f;
        f.model.setSortingAlphabetical(true);
        f.model.setSortingByInheritanceDepth(true);
        f.source.addRow(QStringLiteral("minor"), {{CCM::MinorItemRole, true}});
        f.source.addRow(QStringLiteral("bDeep"), {{CCM::InheritanceDepthRole, 2}});
        f.source.addRow(QStringLiteral("Bravo"));
        f.source.addRow(QStringLiteral("alpha"));
        f.source.addRow(QStringLiteral("b"));
        f.model.setCompletionModel(&f.source);
        // Minor items go last whatever their name. Among the others the depth decides before the
        // name, so "bDeep" with depth 2 follows the three items without a depth, which are in
        // alphabetical order.
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("alpha"), QStringLiteral("b"), QStringLiteral("Bravo"),
                                              QStringLiteral("bDeep"), QStringLiteral("minor")}));
        f.model.setCurrentCompletion(&f.source, QStringLiteral("b"));
        // The perfect match first; then prefix matches by depth and name.
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("b"), QStringLiteral("Bravo"), QStringLiteral("bDeep")}));
        // Compared by case, "Bravo" would come before "b". The order still must not change: the
        // perfect match is settled before the names are compared, and so is the depth that
        // separates "Bravo" from "bDeep".
        f.model.setSortingCaseSensitivity(Qt::CaseSensitive);
        QCOMPARE(shown(f.model), (QStringList{QStringLiteral("b"), QStringLiteral("Bravo"), QStringLiteral("bDeep")}));
    }

    void orderIsStrictWeak()
    {
        // Names from two models with different typed texts, so that each
        // would come first by the other's text.
        ZazodCompletionModel model;
        model.setMatchCaseSensitivity(Qt::CaseInsensitive);
        CompletionTestModel a, b;
        for (const char *name : {"Foo", "foo", "fob", "bar"}) {
            a.addRow(QLatin1String(name));
            b.addRow(QLatin1String(name));
        }
        model.setCompletionModels({&a, &b});
        model.setCurrentCompletion(&a, QStringLiteral("f"));
        model.setCurrentCompletion(&b, QStringLiteral("F"));
        QVector<ZazodCompletionModel::Item> items;
        for (int i = 0; i < 4; ++i) {
            // Items of both models alternate, eight in all, so the loops below also compare items
            // across the models.
            items << itemFor(model, a, i) << itemFor(model, b, i);
        }
        // The position follows from the address, which works because the loops hand over
        // references to the elements of the vector. A copy of an item would give a meaningless
        // number.
        const auto at = [&items](const ZazodCompletionModel::Item &item) {
            return qlonglong(&item - items.constData());
        };
        // Sorting needs an order in which no item precedes itself, no two precede each other, and
        // x < y with y < z gives x < z. A comparison that breaks one of these may give a random
        // order or make the sort run out of its range. All 512 triples of the eight items are
        // tried.
        for (const auto &x : items) {
            QVERIFY2(!(x < x), qPrintable(QStringLiteral("item %1 sorts before itself").arg(at(x))));
            for (const auto &y : items) {
                QVERIFY2(!(x < y && y < x),
                         qPrintable(QStringLiteral("items %1 and %2 sort before each other").arg(at(x)).arg(at(y))));
                for (const auto &z : items) {
                    if (x < y && y < z) {
                        QVERIFY2(
                            x < z,
                            qPrintable(
                                QStringLiteral("items %1 < %2 < %3 but not %1 < %3").arg(at(x)).arg(at(y)).arg(at(z))));
                    }
                }
            }
        }
    }

    void setterRebuilds()
    {
        Fixture f(true, ZazodCompletionModel::ItemType);
        f.source.addRow(QStringLiteral("x"));
        f.model.setCompletionModel(&f.source);
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        // The method is the one already set, and yet the model resets. Other tests use this call
        // to force a rebuild.
        f.model.setGroupingMethod(ZazodCompletionModel::ItemType);
        QCOMPARE(reset.count(), 1);
        // The items are grouped by type and not by access, so "Static" can't appear in a title and
        // a rebuild would change nothing. The value is still stored.
        f.model.setAccessIncludeStatic(true);
        QCOMPARE(reset.count(), 1);
        f.model.setGroupingMethod(ZazodCompletionModel::AccessType);
        // Grouping by access now, but the value is already true. The second reset comes from the
        // change of the method, not from this call.
        f.model.setAccessIncludeStatic(true);
        QCOMPARE(reset.count(), 2);
        // Now the value changes and access is part of the grouping, so the titles may differ and
        // the model is built again.
        f.model.setAccessIncludeStatic(false);
        QCOMPARE(reset.count(), 3);
    }

    void commonPrefix_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("prefix");
        // The three names share "alp". The typed "al" is cut off, and what is left to insert is
        // "p".
        QTest::newRow("shared tail") << QStringList{"alpha", "alphabet", "alpine"} << "al" << -1 << "p";
        // "alpha" and "beta" share nothing, but row 1 is selected, so the prefix follows that
        // name. With nothing typed this is the whole "beta".
        QTest::newRow("follows the selection") << QStringList{"alpha", "beta"} << "" << 1 << "beta";
        // "al" is as long as the typed text and has nothing to add, so nothing can be added for
        // all the names together.
        QTest::newRow("exact length empties it") << QStringList{"al", "alpha"} << "al" << -1 << "";
        // Both names match by abbreviation. Their letters do not continue the typed "fb", so even
        // the selected one offers no text to insert.
        QTest::newRow("abbreviations add nothing") << QStringList{"fooBar", "foo_bar"} << "fb" << 0 << "";
        // "fooBar" is an abbreviation match and is left out of the comparison. "fbx" alone
        // decides, and after "fb" comes "x".
        QTest::newRow("only prefix matches count") << QStringList{"fbx", "fooBar"} << "fb" << -1 << "x";
    }
    void commonPrefix()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        QFETCH(QString, prefix);
        Fixture f;
        for (const QString &name : names) {
            f.source.addRow(name);
        }
        f.model.setCompletionModel(&f.source);
        f.model.setCurrentCompletion(&f.source, typed);
        const QString result = f.model.commonPrefix(selected < 0 ? QModelIndex() : f.model.index(selected, 0));
        QCOMPARE(result, prefix);
        // An empty result that is not null says that items match but have nothing in common to
        // insert. Null, checked at the end, says that no item matches. A caller can tell the two
        // apart only by isNull().
        QVERIFY(!result.isNull());
        f.model.setCurrentCompletion(&f.source, QStringLiteral("nothing at all"));
        QVERIFY(f.model.commonPrefix(QModelIndex()).isNull());
    }

    void exactMatchHidesList_data()
    {
        QTest::addColumn<int>("reaction");
        QTest::addColumn<bool>("otherModelShows");
        QTest::addColumn<bool>("hide");
        QTest::newRow("model asks") << 1 << false << true;
        QTest::newRow("model refuses") << 0 << false << false;
        // An item shown by another model keeps the list open even if the first model asks to hide
        // it, as the user may still want that item.
        QTest::newRow("another model shows items") << 1 << true << false;
    }
    void exactMatchHidesList()
    {
        QFETCH(int, reaction);
        QFETCH(bool, otherModelShows);
        QFETCH(bool, hide);
        Fixture f;
        CompletionTestModel other;
        // The table holds the reaction as a number: 1 asks to hide the list, 0 refuses.
        f.source.matchReaction = Penna::CodeCompletionModelControllerInterface3::MatchReaction(reaction);
        f.source.addRow(QStringLiteral("foo"));
        f.source.addRow(QStringLiteral("foobar"));
        // "fooz" starts with the typed "foo" and stays in the list, while "bar" is filtered out.
        // The "foobar" of the first source also stays in the list, but items of the model that has
        // the exact match do not keep the list open.
        other.addRow(otherModelShows ? QStringLiteral("fooz") : QStringLiteral("bar"));
        f.model.setCompletionModels({&f.source, &other});
        // The typed text is kept per source model, so it has to be set for both. With no text for
        // the second model, its "bar" would still be shown and the list would stay open.
        f.model.setCurrentCompletion(&f.source, QStringLiteral("foo"));
        f.model.setCurrentCompletion(&other, QStringLiteral("foo"));
        QCOMPARE(f.model.shouldMatchHideCompletionList(), hide);
    }

    void landedModelsAnswerTheMatchQuestion()
    {
        // Both declare only the newer controller interface.
        ZazodWordCompletionModel words(nullptr);
        ZazodKeywordCompletionModel keywords(nullptr);
        for (CCM *model : {static_cast<CCM *>(&words), static_cast<CCM *>(&keywords)}) {
            // The merged model has to find such models through the newer interface; a cast to the
            // older one gives null for both.
            QVERIFY(qobject_cast<Penna::CodeCompletionModelControllerInterface4 *>(model));
            QVERIFY(!qobject_cast<Penna::CodeCompletionModelControllerInterface3 *>(model));
        }
        QCOMPARE(int(keywords.matchingItem(QModelIndex())), 0);
    }

    void helpers()
    {
        QCOMPARE(ZazodCompletionModel::propertyName(0x2000), QStringLiteral("Unknown Property"));
        // Two bits are set, which is no single property and so has no name, even if each bit had
        // one.
        QCOMPARE(ZazodCompletionModel::propertyName(0x3), QStringLiteral("Unknown Property"));
        QCOMPARE(ZazodCompletionModel::propertyName(0x10), QStringLiteral("Constant"));
        QCOMPARE(ZazodCompletionModel::propertyName(0x400000), QStringLiteral("Global Scope"));
        QVERIFY(ZazodCompletionModel::columnName(6).isNull());
        QCOMPARE(ZazodCompletionModel::columnName(3), QStringLiteral("Name"));
        // A negative number has its top bit set, and the count must still end and include that
        // bit.
        QCOMPARE(ZazodCompletionModel::countBits(-1), 32);
        ZazodCompletionModel model;
        // Without merges a column stands for itself. With merges the result is the position of the
        // merged column that contains it: 4 is in the second list, {3, 4}, so it becomes 1. If no
        // list contains the column, the result is -1.
        QCOMPARE(model.translateColumn(4), 4);
        model.setColumnMerges({{0, 1}, {3, 4}, {5}});
        QCOMPARE(model.translateColumn(4), 1);
        model.setColumnMerges({{3}});
        QCOMPARE(model.translateColumn(4), -1);
    }

    void headerData()
    {
        Fixture f(true, ZazodCompletionModel::ItemType);
        f.source.setGroups(true);
        f.source.addRow(QStringLiteral("x"), {{CCM::PropertiesRole, int(CCM::Function)}});
        f.model.setCompletionModel(&f.source);
        for (int column = 0; column < 6; ++column) {
            const QModelIndex header = f.model.index(0, column);
            // The title is given for each column, with a leading space that shown() cuts off.
            QCOMPARE(header.data().toString(), QStringLiteral(" Functions"));
            // The font is given in the first column alone, while the colours below apply across
            // the whole header row.
            QCOMPARE(header.data(Qt::FontRole).isValid(), column == 0);
            QVERIFY(!header.data(Qt::TextAlignmentRole).isValid());
            QCOMPARE(header.data(Qt::BackgroundRole).value<QColor>(),
                     QApplication::palette().color(QPalette::ToolTipBase));
            QCOMPARE(header.data(Qt::ForegroundRole).value<QColor>(),
                     QApplication::palette().color(QPalette::ToolTipText));
        }
        QCOMPARE(f.model.index(0, 0).data(Qt::FontRole).value<QFont>().weight(), 75);
    }

    void mergedColumns()
    {
        Fixture f;
        QTextCharFormat bold;
        bold.setFontWeight(75);
        CompletionTestModel::Node *n = f.source.addRow(QStringLiteral("name"));
        n->texts[CCM::Prefix] = QStringLiteral("int ");
        n->texts[CCM::Icon] = QString();
        n->texts[CCM::Scope] = QStringLiteral("ns::");
        n->texts[CCM::Arguments] = QStringLiteral("()");
        // The two highlight roles are set on the node, not on a column, so each column of the row
        // reports the same range.
        n->roles[CCM::HighlightMethodRole] = int(CCM::CustomHighlightFlag);
        // A custom highlight is a list of three values per range: start, length and format. This
        // one makes the first character bold.
        n->roles[CCM::CustomHighlightRole] = QVariantList{0, 1, QVariant(QTextFormat(bold))};
        f.model.setCompletionModel(&f.source);
        // The scope column is aligned to the right, so that the text ends next to the name.
        QCOMPARE(f.model.index(0, CCM::Scope).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
        QVERIFY(!f.model.index(0, CCM::Name).data(Qt::TextAlignmentRole).isValid());

        f.model.setColumnMergingEnabled(true);
        // Scope is in two of the lists, once behind two other columns and once alone. The two
        // places show that the alignment depends on the merge: right when Scope stands alone, none
        // when it is joined to others.
        f.model.setColumnMerges(
            {{CCM::Prefix, CCM::Icon, CCM::Scope}, {CCM::Name}, {CCM::Arguments, CCM::Postfix}, {CCM::Scope}});
        QCOMPARE(f.model.columnCount(), 4);
        const QModelIndex first = f.model.index(0, 0);
        QCOMPARE(first.data().toString(), QStringLiteral("int ns::"));
        QVERIFY(!first.data(Qt::TextAlignmentRole).isValid());
        QCOMPARE(f.model.index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
        QCOMPARE(first.data(CCM::HighlightMethodRole).toInt(), int(CCM::CustomHighlightFlag));
        const QVariantList merged = first.data(CCM::CustomHighlightRole).toList();
        // Three columns of "int " (4), "" and "ns::", each with a range at 0, joined without gaps.
        QCOMPARE(merged.size(), 9);
        QCOMPARE(merged.at(0).toInt(), 0);
        QCOMPARE(merged.at(3).toInt(), 4);
        QCOMPARE(merged.at(6).toInt(), 4);
    }

    void contextMatchQuality()
    {
        Fixture f;
        f.source.addRow(QStringLiteral("item"), {{CCM::MatchQualityRole, 7}});
        f.model.setCompletionModel(&f.source);
        // Without argument hints the quality is the item's own.
        QCOMPARE(f.model.contextMatchQuality(f.model.index(0, 0)), 7);

        // With hints, the quality is judged against the one of depth 1. Here the only hint has
        // depth 2, so there is nothing to judge against and the result is -1, not the 7 of the
        // item.
        f.source.addRow(QStringLiteral("hint"), {{CCM::HintDepthRole, 2}});
        // The source is set again so that the row just added is read.
        f.model.setCompletionModel(&f.source);
        QCOMPARE(f.model.contextMatchQuality(f.model.index(0, 0)), -1);

        f.source.addRow(QStringLiteral("inner hint"), {{CCM::HintDepthRole, 1}});
        f.model.setCompletionModel(&f.source);
        // Building the model may already have asked the source, so the record is emptied and holds
        // just the questions of the next call.
        f.source.matchContextAsked.clear();
        QCOMPARE(f.model.contextMatchQuality(f.model.index(0, 0)), 7);
        // The hint of depth 2 must not be asked about, though it comes first in the source.
        QCOMPARE(f.source.matchContextAsked, QStringList{QStringLiteral("inner hint")});
    }

    void bestMatches_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<int>>("qualities");
        QTest::addColumn<QStringList>("best");
        // The number of best matches depends on the counts the items give. Four items with a count
        // of 1 end up with two shown, and three items with a count of 5 all fit.
        QTest::newRow("count 1 each shows two")
            << QList<int>{1, 1, 1, 1} << QList<int>{9, 8, 7, 6} << QStringList{"i0", "i1"};
        QTest::newRow("count 5 each shows three")
            << QList<int>{5, 5, 5} << QList<int>{3, 9, 5} << QStringList{"i1", "i2", "i0"};
        // With equal quality the items stay in the order in which they were met, so the list
        // doesn't jump between updates.
        QTest::newRow("equal qualities keep the walk order")
            << QList<int>{5, 5} << QList<int>{4, 4} << QStringList{"i0", "i1"};
        // A count of 0 keeps an item out even with a quality of 9. In the next case it is the
        // quality of 0 that keeps "i0" out, despite its count of 3.
        QTest::newRow("no candidate") << QList<int>{0, 0} << QList<int>{9, 9} << QStringList{};
        QTest::newRow("quality 0 is none") << QList<int>{3, 3} << QList<int>{0, 2} << QStringList{"i1"};
    }
    void bestMatches()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, qualities);
        QFETCH(QStringList, best);
        for (bool grouped : {true, false}) {
            Fixture f(true, ZazodCompletionModel::ItemType);
            f.source.setGroups(grouped);
            // This row has neither a count nor a quality and comes first in the source. The best
            // matches must move ahead of it.
            f.source.addRow(QStringLiteral("zero"));
            for (int i = 0; i < counts.size(); ++i) {
                f.source.addRow(QStringLiteral("i%1").arg(i),
                                {{CCM::BestMatchCountRole, counts.at(i)}, {CCM::MatchQualityRole, qualities.at(i)}});
            }
            f.model.setCompletionModel(&f.source);
            QStringList names = shown(f.model);
            if (grouped) {
                if (best.isEmpty()) {
                    QVERIFY2(!names.contains(QStringLiteral("[Best matches]")),
                             qPrintable(names.join(QLatin1Char('|'))));
                } else {
                    // With groups the best matches get a header of their own, which stands first.
                    QCOMPARE(names.mid(0, best.size() + 1), QStringList{QStringLiteral("[Best matches]")} + best);
                }
            } else {
                // Without groups there is no header, and the best items are moved to the top of
                // the flat list. The size check shows that they are moved and not listed a second
                // time: the items of the case plus "zero".
                QCOMPARE(names.mid(0, best.size()), best);
                QCOMPARE(names.size(), counts.size() + 1);
            }
        }
    }

    void bestMatchBudget()
    {
        Fixture f(true, ZazodCompletionModel::ItemType);
        f.source.setGroups(true);
        // The search for best matches looks at a limited number of items. These 301 with quality 1
        // come before "late", so the search ends before it gets there, although a quality of 10
        // would otherwise put it first.
        for (int i = 0; i < 301; ++i) {
            f.source.addRow(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')),
                            {{CCM::BestMatchCountRole, 1}, {CCM::MatchQualityRole, 1}});
        }
        f.source.addRow(QStringLiteral("late"), {{CCM::BestMatchCountRole, 1}, {CCM::MatchQualityRole, 10}});
        f.model.setCompletionModel(&f.source);
        const QModelIndex header = f.model.index(0, 0);
        QCOMPARE(header.data().toString(), QStringLiteral(" Best matches"));
        QVERIFY2(f.model.index(0, CCM::Name, header).data().toString() != QStringLiteral("late"),
                 "the late entry is first");
    }

    void timerUpdateKeepsViewsInformed()
    {
        Fixture f(true, ZazodCompletionModel::ItemType);
        f.source.setGroups(true);
        f.source.addRow(QStringLiteral("x"), {{CCM::BestMatchCountRole, 1}, {CCM::MatchQualityRole, 5}});
        f.source.addRow(QStringLiteral("hint"), {{CCM::HintDepthRole, 1}});
        f.model.setCompletionModel(&f.source);
        // The spy comes after the first build, so it counts the update made by the timer and
        // nothing from the setup.
        QSignalSpy layout(&f.model, &QAbstractItemModel::layoutChanged);
        // A change of the hints schedules the update.
        f.model.hideOrShowGroup(f.model.argumentHintsGroup());
        QVERIFY(f.model.isBestMatchesTimerActive());
        // The timer fires from the event loop, which this macro keeps running while it waits for
        // the signal. A plain comparison would fail here, since the update has not run yet.
        QTRY_COMPARE(layout.count(), 1);
        QCOMPARE(shown(f.model).first(), QStringLiteral("[Best matches]"));
    }
};

// The header colours are compared with QApplication::palette(), so the tests need a full
// application object, which this macro creates. The class is defined in a source file, so the
// generated code has to be included after it.
QTEST_MAIN(ZazodCompletionModelTest)
#include "orvikcompletionmodeltest.moc"
