// Rows that grow: full expansion with embedded widgets, the partial
// expansion of the current row, match colours, and the merging of
// custom-highlighting lists.

#include "expandingwidgetmodel.h"
#include "mergecustomhighlighting.h"
#include "rowsmodel.h"

#include <penna/codecompletionmodel.h>
#include <vcolorutils.h>
#include <vtextedit.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QTreeView>
#include <QtTest>

using CCM = Penna::CodeCompletionModel;

namespace
{
struct Changes {
    explicit Changes(QAbstractItemModel *model)
        : spy(model, &QAbstractItemModel::dataChanged)
    {
    }
    // The rows of each change as "first-last".
    QStringList take()
    {
        QStringList ret;
        for (const QList<QVariant> &args : qAsConst(spy)) {
            ret << QStringLiteral("%1-%2").arg(args.at(0).toModelIndex().row()).arg(args.at(1).toModelIndex().row());
        }
        spy.clear();
        return ret;
    }
    QSignalSpy spy;
};
}

Q_DECLARE_METATYPE(QList<QVariant>)

class ExpandingWidgetModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expandability()
    {
        RowsModel model(3);
        model.roles[0][CCM::ExpandableRole] = true;
        model.roles[1][CCM::ExpandableRole] = QStringLiteral("not a bool");
        QVERIFY(model.isExpandable(model.index(0, 1)));
        QVERIFY(model.isExpandable(model.index(0, 0)));
        QVERIFY(!model.isExpandable(model.index(2, 0)));
        QCOMPARE(model.asked.value(CCM::ExpandableRole), 2);
        model.clearExpanding();
        QVERIFY(model.isExpandable(model.index(0, 0)));
        QCOMPARE(model.asked.value(CCM::ExpandableRole), 3);
    }

    void fullExpansion()
    {
        RowsModel model(2);
        model.roles[0][CCM::ExpandableRole] = true;
        model.roles[0][CCM::ExpandWidgetRole] = QStringLiteral("<b>details</b>");
        Changes changes(&model);

        model.setExpanded(model.index(1, 0), true);
        const auto taken = changes.take();
        QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("%1 changes").arg(taken.size())));
        QVERIFY(!model.isExpanded(model.index(1, 0)));

        model.setExpanded(model.index(0, 1), true);
        QVERIFY(model.isExpanded(model.index(0, 0)));
        QCOMPARE(changes.take(), QStringList{QStringLiteral("0-0")});
        auto *edit = qobject_cast<VTextEdit *>(model.expandingWidget(model.index(0, 0)));
        QVERIFY(edit);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->size(), QSize(200, 50));
        QCOMPARE(model.expandingWidgetsHeight(), 50);

        model.setExpanded(model.index(0, 0), false);
        QCOMPARE(model.expandingWidgetsHeight(), 0);
        model.setExpanded(model.index(0, 0), true);
        QCOMPARE(model.expandingWidget(model.index(0, 0)), edit);
        QCOMPARE(model.asked.value(CCM::ExpandWidgetRole), 1);

        // Cleared widgets live until the event loop deletes them.
        changes.take();
        QPointer<QWidget> guard(edit);
        model.clearExpanding();
        QCOMPARE(changes.take(), QStringList{QStringLiteral("0-0")});
        QVERIFY(guard);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(!model.isExpanded(model.index(0, 0)));
    }

    void partialExpansion()
    {
        RowsModel model(4);
        for (int i = 0; i < 4; ++i) {
            model.roles[i][CCM::SelectionNoticeRole] = QStringLiteral("notice %1").arg(i);
        }
        model.roles[2][CCM::SelectionNoticeRole] = QString();
        model.roles[3][CCM::SelectionNoticeRole] = 5;
        Changes changes(&model);

        model.rowSelected(model.index(1, 1));
        QCOMPARE(model.isPartiallyExpanded(model.index(1, 0)), ExpandingWidgetModel::PartialBelow);
        QCOMPARE(changes.take(), QStringList{QStringLiteral("1-1")});
        QCOMPARE(model.partialExpandText(model.index(1, 1)), QStringLiteral("notice 1"));

        model.rowSelected(model.index(1, 0));
        const auto taken = changes.take();
        QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("%1 changes").arg(taken.size())));

        // An empty text still expands.
        model.rowSelected(model.index(2, 0));
        QCOMPARE(model.isPartiallyExpanded(model.index(2, 0)), ExpandingWidgetModel::PartialAbove);
        QCOMPARE(model.isPartiallyExpanded(model.index(1, 0)), ExpandingWidgetModel::PartialNone);
        QCOMPARE(changes.take(), QStringList{QStringLiteral("1-2")});

        model.rowSelected(model.index(0, 0));
        QCOMPARE(model.isPartiallyExpanded(model.index(0, 0)), ExpandingWidgetModel::PartialBelow);
        QCOMPARE(changes.take(), QStringList{QStringLiteral("0-2")});

        // A notice that is no text only repaints the old row.
        model.rowSelected(model.index(3, 0));
        QVERIFY(!model.partiallyExpandedRow().isValid());
        QCOMPARE(changes.take(), QStringList{QStringLiteral("0-0")});

        model.rowSelected(model.index(0, 0));
        changes.take();
        model.rowSelected(QModelIndex());
        QVERIFY(!model.partiallyExpandedRow().isValid());
        QCOMPARE(changes.take(), QStringList{QStringLiteral("0-0")});
    }

    void fullyExpandedRowIsNeverPartial()
    {
        RowsModel model(2);
        QTreeView tree;
        tree.setModel(&model);
        model.tree = &tree;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 2; ++i) {
            model.roles[i][CCM::SelectionNoticeRole] = QStringLiteral("n");
            model.roles[i][CCM::ExpandableRole] = true;
        }
        model.rowSelected(model.index(0, 0));
        model.setExpanded(model.index(1, 0), true);
        Changes changes(&model);
        model.rowSelected(model.index(1, 0));
        QVERIFY(!model.partiallyExpandedRow().isValid());
        QCOMPARE(changes.take(), QStringList{QStringLiteral("0-0")});

        // Collapsing the current row makes it partially expanded again.
        tree.setCurrentIndex(model.index(1, 0));
        model.setExpanded(model.index(1, 0), false);
        QCOMPARE(model.isPartiallyExpanded(model.index(1, 0)), ExpandingWidgetModel::PartialBelow);
        // Expanding it removes the partial expansion.
        model.setExpanded(model.index(1, 0), true);
        QCOMPARE(model.isPartiallyExpanded(model.index(1, 0)), ExpandingWidgetModel::PartialNone);
    }

    void widgetsOutsideTheViewportAreHidden()
    {
        RowsModel model(60);
        for (int i = 0; i < 60; ++i) {
            model.roles[i][CCM::ExpandableRole] = true;
            model.roles[i][CCM::ExpandWidgetRole] = QStringLiteral("w");
        }
        QTreeView tree;
        tree.setModel(&model);
        model.tree = &tree;
        tree.resize(300, 120);
        tree.show();
        model.setExpanded(model.index(0, 0), true);
        model.setExpanded(model.index(59, 0), true);
        tree.scrollToTop();
        model.placeExpandingWidgets();
        QWidget *top = model.expandingWidget(model.index(0, 0));
        QWidget *bottom = model.expandingWidget(model.index(59, 0));
        QCOMPARE(top->parentWidget(), tree.viewport());
        QVERIFY(top->isVisible());
        QVERIFY(!bottom->isVisible());
    }

    void basicRowHeightWithoutDelegate()
    {
        RowsModel model(1);
        QCOMPARE(model.basicRowHeight(model.index(0, 0)), 15);
        QCOMPARE(model.partiallyExpandWidgetHeight(), 60);
        QVERIFY(model.partialExpandRect(QModelIndex()).isNull());
    }

    void matchColor_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("row");
        QTest::newRow("no quality") << 0 << 0;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("best, even row") << 10 << 0;
        QTest::newRow("best, odd row") << 10 << 1;
        QTest::newRow("low") << 1 << 0;
    }
    void matchColor()
    {
        QFETCH(int, quality);
        QFETCH(int, row);
        RowsModel model(2);
        model.roles[row][CCM::MatchQualityRole] = quality;
        const uint color = model.matchColor(model.index(row, 0));
        if (quality <= 0) {
            QCOMPARE(color, 0u);
            QVERIFY(!model.index(row, 0).data(Qt::BackgroundRole).isValid());
            return;
        }
        const QPalette palette = QApplication::palette();
        QColor total = VColorUtils::mix(QColor(QRgb(0xff00aa44)), QColor(QRgb(0xff00ff00)), quality / 10.0);
        if (row % 2) {
            total = VColorUtils::mix(total, palette.color(QPalette::Window), 0.15);
        }
        const QColor expected = VColorUtils::tint(palette.color(QPalette::Light), total, quality * 0.02 + 0.2);
        const QColor got = QColor::fromRgba(color);
        QVERIFY2(qAbs(got.red() - expected.red()) <= 1 && qAbs(got.green() - expected.green()) <= 1
                     && qAbs(got.blue() - expected.blue()) <= 1 && got.alpha() == 255,
                 qPrintable(got.name(QColor::HexArgb) + QStringLiteral(" != ") + expected.name(QColor::HexArgb)));
        QCOMPARE(model.index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color().rgba(), color);
        QVERIFY(!model.index(row, 1).data(Qt::BackgroundRole).isValid());
    }

    void mergeTwoLists()
    {
        const QList<QVariant> merged = mergeCustomHighlighting(3, {}, 4, {});
        QCOMPARE(merged.size(), 6);
        QCOMPARE(merged.at(0).toInt(), 0);
        QCOMPARE(merged.at(1).toInt(), 3);
        QCOMPARE(merged.at(3).toInt(), 3);
        QCOMPARE(merged.at(4).toInt(), 4);
        QCOMPARE(merged.at(2).value<QTextFormat>().properties().size(), 0);

        QTest::ignoreMessage(QtWarningMsg, "Length of input is not multiple of 3");
        const QList<QVariant> cut = mergeCustomHighlighting(2, {0, 1, QVariant(QTextFormat(QTextCharFormat()))}, 5,
                                                            {1, 2, QVariant(QTextFormat(QTextCharFormat())), 7});
        QCOMPARE(cut.size(), 6);
        QCOMPARE(cut.at(3).toInt(), 3);
    }

    void mergeManyLists()
    {
        QTextCharFormat bold;
        bold.setFontWeight(75);
        const QVariantList one{0, 1, QVariant(QTextFormat(bold))};
        const QList<QVariant> merged = mergeCustomHighlighting({"aa", "bb", "cc"}, {one, one, one}, 1);
        QCOMPARE(merged.size(), 9);
        QCOMPARE(merged.at(0).toInt(), 0);
        QCOMPARE(merged.at(3).toInt(), 2);
        QCOMPARE(merged.at(6).toInt(), 5);

        QTest::ignoreMessage(QtWarningMsg, "List of strings is empty");
        QCOMPARE(mergeCustomHighlighting(QStringList(), {one}, 0).size(), 0);
        QTest::ignoreMessage(QtWarningMsg, "List of highlightings is empty");
        QCOMPARE(mergeCustomHighlighting({"a"}, {}, 0).size(), 0);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Length of string-list is.*2.*should be same")));
        QCOMPARE(mergeCustomHighlighting({"a", "b"}, {one}, 0).size(), 0);
    }
};

QTEST_MAIN(ExpandingWidgetModelTest)
#include "expandingwidgetmodeltest.moc"
