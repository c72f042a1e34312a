// The action collection's bookkeeping: finding actions by their current
// name, replacing one of the same name, forgetting a deleted action, telling
// its receivers about triggered and hovered actions, and carrying every
// action on its associated widgets once.

#include "vaction.h"
#include "vactioncollection.h"
#include "vtoggleaction.h"

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

// The address a spy recorded, read without a cast: the action it names may
// be deleted by now.
static const void *recorded(const QVariant &argument)
{
    return *static_cast<const void *const *>(argument.constData());
}

class VActionCollectionTest : public QObject
{
    Q_OBJECT

private:
    // Runs a small script against a collection: "add NAME" adds a new
    // action (numbered from 0 in the order made), "rename I NAME" renames
    // action I, "take I" takes it out, "readd I" adds it again under its
    // current name, "find NAME I" expects action I under NAME (-1: none),
    // "count N" expects N actions, "removed I" expects that the last
    // action the collection said it removed is action I.
    void runScript(const QStringList &script)
    {
        VActionCollection collection;
        QSignalSpy removed(&collection, &VActionCollection::removed);
        std::vector<std::unique_ptr<QAction>> taken;
        QList<QAction *> made;
        for (const QString &line : script) {
            const QStringList words = line.split(QLatin1Char(' '));
            const QString &verb = words.at(0);
            if (verb == QLatin1String("add")) {
                made << collection.addAction(words.at(1));
            } else if (verb == QLatin1String("rename")) {
                made.at(words.at(1).toInt())->setObjectName(words.at(2));
            } else if (verb == QLatin1String("take")) {
                QCOMPARE(collection.takeAction(made.at(words.at(1).toInt())), made.at(words.at(1).toInt()));
            } else if (verb == QLatin1String("readd")) {
                QAction *action = made.at(words.at(1).toInt());
                QCOMPARE(collection.addAction(action->objectName(), action), action);
            } else if (verb == QLatin1String("find")) {
                const int index = words.at(2).toInt();
                QAction *found = collection.action(words.at(1));
                QVERIFY2(found == (index < 0 ? nullptr : made.at(index)),
                         qPrintable(QStringLiteral("%1: got %2").arg(line, found ? found->text() : "none")));
            } else if (verb == QLatin1String("count")) {
                QVERIFY2(collection.count() == words.at(1).toInt(), qPrintable(line));
                QCOMPARE(collection.actions().size(), collection.count());
            } else if (verb == QLatin1String("removed")) {
                QVERIFY2(!removed.isEmpty(), qPrintable(line));
                QCOMPARE(removed.last().at(0).value<QAction *>(), made.at(words.at(1).toInt()));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + line));
            }
            if (verb == QLatin1String("add"))
                made.last()->setText(QStringLiteral("#%1").arg(made.size() - 1));
        }
    }

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<QAction *>(); }

    void findsByCurrentName_data()
    {
        QTest::addColumn<QStringList>("script");

        QTest::newRow("renamed after add: found under the new name only")
            << QStringList{"add a", "add b", "rename 1 c", "find c 1", "find b -1", "find a 0", "count 2"};
        QTest::newRow("renamed twice") << QStringList{"add a",     "rename 0 b", "rename 0 c",
                                                      "find a -1", "find b -1",  "find c 0"};
        QTest::newRow("renamed to a name already there: the earlier one answers") << QStringList{
            "add a", "add b", "rename 1 a", "find a 0", "find b -1", "rename 0 z", "find a 1", "find z 0"};
        QTest::newRow("renamed to the name of a later one: the earlier one answers")
            << QStringList{"add a", "add b", "rename 0 b", "find b 0", "find a -1", "rename 0 a", "find b 1"};
        QTest::newRow("old name free again for a new action")
            << QStringList{"add a", "rename 0 b", "add a", "count 2", "find a 1", "find b 0"};
        QTest::newRow("adding under a name an action took by rename replaces it") << QStringList{
            "add a", "add b", "rename 0 c", "add c", "count 2", "removed 0", "find c 2", "find a -1", "find b 1"};
        QTest::newRow("renamed while taken out, then added again") << QStringList{
            "add a", "add b", "take 0", "rename 0 d", "find a -1", "find d -1", "readd 0", "find d 0", "count 2"};
        QTest::newRow("renamed after it was taken out") << QStringList{
            "add a", "take 0", "rename 0 a2", "find a -1", "find a2 -1", "count 0", "add a2", "find a2 1"};
        QTest::newRow("added again under the name it has")
            << QStringList{"add a", "add b", "readd 0", "count 2", "find a 0", "find b 1"};
        QTest::newRow("name emptied") << QStringList{"add a", "rename 0 ", "find a -1", "count 1"};
    }

    void findsByCurrentName()
    {
        QFETCH(QStringList, script);
        runScript(script);
    }

    // The second action added under the first one's name takes its place;
    // the first leaves the collection and its widgets, but lives on.
    void secondOfTheSameNameReplacesTheFirst_data()
    {
        QTest::addColumn<bool>("widgetFirst");
        QTest::addColumn<bool>("secondOwnedElsewhere");
        QTest::newRow("widget before, second without parent") << true << false;
        QTest::newRow("widget after, second without parent") << false << false;
        QTest::newRow("widget before, second owned elsewhere") << true << true;
    }

    void secondOfTheSameNameReplacesTheFirst()
    {
        QFETCH(bool, widgetFirst);
        QFETCH(bool, secondOwnedElsewhere);
        QObject owner;
        QWidget area;
        VActionCollection collection;
        if (widgetFirst)
            collection.addAssociatedWidget(&area);
        QAction *before = collection.addAction(QStringLiteral("before"));
        QAction *first = collection.addAction(QStringLiteral("tools_mode"));
        QAction *after = collection.addAction(QStringLiteral("after"));
        auto *second = new QAction(secondOwnedElsewhere ? &owner : nullptr);
        second->setObjectName(QStringLiteral("something else"));
        QSignalSpy removed(&collection, &VActionCollection::removed);
        QSignalSpy inserted(&collection, &VActionCollection::inserted);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tools_mode"));
        QCOMPARE(collection.addAction(QStringLiteral("tools_mode"), second), second);
        if (!widgetFirst)
            collection.addAssociatedWidget(&area);

        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<QAction *>(), first);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(collection.actions(), (QList<QAction *>{before, after, second}));
        QCOMPARE(collection.action(QStringLiteral("tools_mode")), second);
        QCOMPARE(second->objectName(), QStringLiteral("tools_mode"));
        QCOMPARE(second->parent(), secondOwnedElsewhere ? &owner : static_cast<QObject *>(&collection));
        QCOMPARE(first->parent(), &collection);
        QCOMPARE(area.actions(), collection.actions());

        // The one taken out is no longer heard.
        QSignalSpy triggered(&collection, &VActionCollection::actionTriggered);
        first->trigger();
        QCOMPARE(triggered.count(), 0);
        delete first;
        QCOMPARE(removed.count(), 1);
        QCOMPARE(collection.count(), 3);
        second->trigger();
        QCOMPARE(triggered.count(), 1);
    }

    // An action deleted by someone else leaves the collection by itself,
    // and the collection says so once, with the action's address.
    void deletedFromOutside_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::newRow("child of the collection") << "collection";
        QTest::newRow("given without a parent") << "none";
        QTest::newRow("owned elsewhere") << "elsewhere";
        QTest::newRow("moved elsewhere after it was added") << "moved";
        QTest::newRow("moved to the collection after it was added") << "moved in";
        QTest::newRow("toggle owned elsewhere") << "toggle";
        QTest::newRow("its owner deleted") << "owner deleted";
    }

    void deletedFromOutside()
    {
        QFETCH(QString, owner);
        VActionCollection collection;
        QWidget area;
        collection.addAssociatedWidget(&area);
        auto elsewhere = std::make_unique<QObject>();
        QAction *first = collection.addAction(QStringLiteral("first"));
        QAction *gone = nullptr;
        if (owner == QLatin1String("collection"))
            gone = new VAction(&collection);
        else if (owner == QLatin1String("none") || owner == QLatin1String("moved"))
            gone = new QAction(nullptr);
        else if (owner == QLatin1String("toggle"))
            gone = new VToggleAction(QStringLiteral("Show"), elsewhere.get());
        else
            gone = new QAction(elsewhere.get());
        collection.addAction(QStringLiteral("gone"), gone);
        QAction *last = collection.addAction(QStringLiteral("last"));
        if (owner == QLatin1String("moved"))
            gone->setParent(elsewhere.get());
        if (owner == QLatin1String("moved in"))
            gone->setParent(&collection);

        QSignalSpy removed(&collection, &VActionCollection::removed);
        QList<QAction *> seenWhenRemoved;
        connect(&collection, &VActionCollection::removed, this, [&] { seenWhenRemoved = collection.actions(); });
        if (owner == QLatin1String("owner deleted"))
            elsewhere.reset();
        else
            delete gone;

        QCOMPARE(removed.count(), 1);
        QCOMPARE(recorded(removed.at(0).at(0)), static_cast<const void *>(gone));
        QCOMPARE(seenWhenRemoved, (QList<QAction *>{first, last}));
        QCOMPARE(collection.actions(), (QList<QAction *>{first, last}));
        QCOMPARE(collection.count(), 2);
        QVERIFY(!collection.action(QStringLiteral("gone")));
        QCOMPARE(area.actions(), collection.actions());

        // A new action under the name of the one gone is a plain addition.
        QAction *again = collection.addAction(QStringLiteral("gone"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(collection.action(QStringLiteral("gone")), again);
        QCOMPARE(collection.count(), 3);
    }

    // Receivers of actionTriggered and actionHovered hear every action in
    // the collection, whenever they or the action came.
    void triggeredAndHoveredHeard_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("receiver before the actions") << "receiver first";
        QTest::newRow("receiver after the actions") << "receiver last";
        QTest::newRow("receiver between the actions") << "receiver between";
        QTest::newRow("action taken and added again") << "taken and added";
        QTest::newRow("action taken and added again before the receiver") << "taken before receiver";
        QTest::newRow("second receiver after the first left") << "receiver again";
        QTest::newRow("action replaced by one of its name") << "replaced";
        QTest::newRow("action added again under a new name: heard once") << "added again";
    }

    void triggeredAndHoveredHeard()
    {
        QFETCH(QString, order);
        VActionCollection collection;
        std::unique_ptr<QSignalSpy> triggered;
        std::unique_ptr<QSignalSpy> hovered;
        auto listen = [&] {
            triggered.reset(new QSignalSpy(&collection, &VActionCollection::actionTriggered));
            hovered.reset(new QSignalSpy(&collection, &VActionCollection::actionHovered));
        };
        if (order == QLatin1String("receiver first"))
            listen();
        QAction *a = collection.addAction(QStringLiteral("a"));
        auto *b = new QAction(this);
        collection.addAction(QStringLiteral("b"), b);
        if (order == QLatin1String("receiver between"))
            listen();
        QAction *c = collection.addAction(QStringLiteral("c"));
        if (order == QLatin1String("taken before receiver")) {
            collection.takeAction(b);
            collection.addAction(QStringLiteral("b"), b);
        }
        if (order != QLatin1String("receiver first") && order != QLatin1String("receiver between"))
            listen();
        if (order == QLatin1String("taken and added")) {
            collection.takeAction(b);
            b->trigger();
            QCOMPARE(triggered->count(), 0);
            collection.addAction(QStringLiteral("b"), b);
        }
        if (order == QLatin1String("receiver again")) {
            triggered.reset();
            hovered.reset();
            a->trigger();
            listen();
        }
        if (order == QLatin1String("added again")) {
            QCOMPARE(collection.addAction(QStringLiteral("b2"), b), b);
            QCOMPARE(collection.count(), 3);
        }
        if (order == QLatin1String("replaced")) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already in the collection"));
            QAction *old = b;
            b = collection.addAction(QStringLiteral("b"), new QAction(nullptr));
            old->trigger();
            old->hover();
            QCOMPARE(triggered->count(), 0);
            QCOMPARE(hovered->count(), 0);
            delete old;
        }

        const QList<QAction *> all{a, b, c};
        for (QAction *action : all) {
            action->trigger();
            action->hover();
        }
        QCOMPARE(triggered->count(), 3);
        QCOMPARE(hovered->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(triggered->at(i).at(0).value<QAction *>(), all.at(i));
            QCOMPARE(hovered->at(i).at(0).value<QAction *>(), all.at(i));
        }
        delete b;
    }

    // A receiver connected with a plain connect, not a spy, hears the
    // actions too, and a slot of the action's own triggered still runs once.
    void triggeredHeardByConnectedSlot()
    {
        VActionCollection collection;
        int own = 0;
        QAction *a = collection.addAction(QStringLiteral("a"));
        connect(a, &QAction::triggered, this, [&] { ++own; });
        QList<QAction *> heard;
        connect(&collection, &VActionCollection::actionTriggered, this, [&](QAction *action) { heard << action; });
        QAction *b = collection.addAction(QStringLiteral("b"));
        a->trigger();
        b->trigger();
        QCOMPARE(heard, (QList<QAction *>{a, b}));
        QCOMPARE(own, 1);
    }

    // Associated widgets carry every action of the collection once, in its
    // order, however the two came together.
    void associatedWidgetsCarryEachActionOnce_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("widget before the actions") << "widget first";
        QTest::newRow("widget after the actions") << "widget last";
        QTest::newRow("widget associated twice") << "twice";
        QTest::newRow("widget made the only one") << "associate";
        QTest::newRow("action added again under a new name") << "renamed readd";
        QTest::newRow("action taken and added again") << "taken";
        QTest::newRow("action replaced by one of its name") << "replaced";
        QTest::newRow("widget removed and associated again") << "removed";
    }

    void associatedWidgetsCarryEachActionOnce()
    {
        QFETCH(QString, order);
        VActionCollection collection;
        QWidget area;
        QWidget other;
        if (order == QLatin1String("widget first") || order == QLatin1String("twice"))
            collection.addAssociatedWidget(&area);
        QAction *a = collection.addAction(QStringLiteral("a"));
        QAction *b = collection.addAction(QStringLiteral("b"));
        collection.addAction(QStringLiteral("c"));
        if (order != QLatin1String("widget first"))
            collection.addAssociatedWidget(&area);
        if (order == QLatin1String("associate")) {
            collection.addAssociatedWidget(&other);
            collection.associateWidget(&area);
            QVERIFY(other.actions().isEmpty());
            QCOMPARE(collection.associatedWidgets(), QList<QWidget *>{&area});
        }
        if (order == QLatin1String("renamed readd")) {
            QCOMPARE(collection.addAction(QStringLiteral("a2"), a), a);
            QCOMPARE(collection.action(QStringLiteral("a2")), a);
            QVERIFY(!collection.action(QStringLiteral("a")));
        }
        if (order == QLatin1String("taken")) {
            collection.takeAction(b);
            QVERIFY(!area.actions().contains(b));
            collection.addAction(QStringLiteral("b"), b);
        }
        if (order == QLatin1String("replaced")) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already in the collection"));
            collection.addAction(QStringLiteral("b"), new QAction(nullptr));
            QVERIFY(!area.actions().contains(b));
        }
        if (order == QLatin1String("removed")) {
            collection.removeAssociatedWidget(&area);
            QVERIFY(area.actions().isEmpty());
            collection.addAction(QStringLiteral("d"));
            QVERIFY(area.actions().isEmpty());
            collection.addAssociatedWidget(&area);
        }
        collection.addAction(QStringLiteral("e"));
        QCOMPARE(area.actions(), collection.actions());
        QCOMPARE(collection.associatedWidgets(), QList<QWidget *>{&area});
    }
};

QTEST_MAIN(VActionCollectionTest)

#include "vactioncollectiontest.moc"
