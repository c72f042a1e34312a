// The activities client against a fake activity manager on the session bus:
// current-activity reads beside bare NameHasOwner calls (the floor each read
// pays for its presence query), the activity model's fill, additions and
// renames, and the resource model merging query results in batches.
//
// Needs a session bus: run as `dbus-run-session -- build/bench/ambit_bench`.

#include "activitymodel.h"
#include "consumer.h"
#include "fakeactivitymanager.h"
#include "manager_p.h"
#include "resourcemodel.h"

#include <queryserviceclient.h>
#include <sao.h>
#include <sye.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QPointer>

#include "benchmain.h"

using Ambit::Consumer;
using Ambit::Manager;
using Ambit::Models::ActivityModel;
using Ambit::Models::ResourceModel;
using Semora2::Query::QueryServiceClient;
using Semora2::Query::Result;

namespace
{
const QString serviceName = QStringLiteral("org.vexa.ActivityManager");

// Query clients in the order the backend hook set in fake() received them. The list does not own
// them: a QPointer turns null when its client is deleted, so a caller has to test the entry as
// well as the list.
QList<QPointer<QueryServiceClient>> &clients()
{
    static QList<QPointer<QueryServiceClient>> list;
    return list;
}

// Spins the event loop until `done` holds or five seconds pass.
template <typename Predicate> bool waitFor(Predicate done)
{
    // The predicate is tested before the clock and before any events run, so a condition that
    // already holds returns at once. The time limit is looked at only between rounds; a slow
    // predicate or event handler can overrun it.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The fake, started once with no real service allowed to start; null when
// there is no session bus (the benchmark has then been skipped).
FakeActivityManager *fake(benchmark::State &state)
{
    // Tested ahead of the static below, so that a run without a bus never builds the fake and each
    // benchmark is skipped with the same message.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        state.SkipWithError("no session bus: run under `dbus-run-session -- build/bench/ambit_bench`");
        return nullptr;
    }
    // Runs once per process, and its order matters: service starts are forbidden and the query
    // backend is replaced before the manager or any model exists. The instance is never deleted
    // and serves every benchmark.
    static FakeActivityManager *instance = [] {
        forbidServiceStarts();
        QueryServiceClient::setBackend([](QueryServiceClient *client) {
            clients() << client;
            return true;
        });
        Manager::self();
        auto *f = new FakeActivityManager;
        // The result can be ignored because the check after this block repeats on every call, so
        // later benchmarks are skipped too if the name never appeared.
        waitFor([] { return Manager::isServicePresent(); });
        return f;
    }();
    if (!Manager::isServicePresent()) {
        state.SkipWithError("the fake activity manager did not appear on the bus");
        return nullptr;
    }
    // Only scripted failures and recorded calls are reset here. The activities and the current
    // activity stay as the previous benchmark left them, so each benchmark sets those it depends
    // on.
    instance->setFailing(QStringLiteral("*"), false);
    instance->clearCalls();
    return instance;
}

ActivityInfo activity(int n, const QString &name)
{
    return ActivityInfo(QStringLiteral("id-%1").arg(n), name, QStringLiteral("icon"), 2);
}

ActivityInfoList activities(int count)
{
    // Names are padded to five digits so that text order equals number order: 42 becomes "activity
    // 00042", ahead of "activity 00100".
    ActivityInfoList list;
    for (int n = 0; n < count; ++n)
        list << activity(n, QStringLiteral("activity %1").arg(n, 5, 10, QLatin1Char('0')));
    return list;
}

void BM_ConsumerCurrentActivity(benchmark::State &state)
{
    FakeActivityManager *f = fake(state);
    if (!f)
        return;
    f->setActivities(activities(3));
    f->setCurrentActivity(QStringLiteral("id-1"));
    Consumer consumer;
    // Reads until the expected id comes back, so the timed loop starts with the value already
    // known and does not include the wait for it.
    if (!waitFor([&] { return consumer.currentActivity() == QLatin1String("id-1"); })) {
        state.SkipWithError("the consumer never saw the current activity");
        return;
    }
    const int reads = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < reads; ++i)
            benchmark::DoNotOptimize(consumer.currentActivity());
    }
    state.SetItemsProcessed(state.iterations() * reads);
    f->clearCalls();
}
BENCHMARK(BM_ConsumerCurrentActivity)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NameHasOwnerFloor(benchmark::State &state)
{
    // Called for its effect alone: the fake has to own the name, so that the bus is asked about a
    // name that has an owner.
    if (!fake(state))
        return;
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const int calls = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i)
            benchmark::DoNotOptimize(bus->isServiceRegistered(serviceName).value());
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_NameHasOwnerFloor)->Arg(10000)->Unit(benchmark::kMillisecond);

// A model holding the fake's full list, or null (and the benchmark skipped).
ActivityModel *filledModel(benchmark::State &state, FakeActivityManager &f)
{
    // The caller owns the returned model. The expected size is taken from the fake, so its
    // activities must be set beforehand; with an empty list the wait would end at once.
    auto *model = new ActivityModel;
    const int expected = f.activities().size();
    if (!waitFor([&] { return model->rowCount() == expected; })) {
        state.SkipWithError("the activity model never filled");
        delete model;
        return nullptr;
    }
    return model;
}

void BM_ActivityModelFill(benchmark::State &state)
{
    FakeActivityManager *f = fake(state);
    if (!f)
        return;
    f->setActivities(activities(int(state.range(0))));
    for (auto _ : state) {
        ActivityModel *model = filledModel(state, *f);
        if (!model)
            return;
        state.PauseTiming();
        delete model;
        f->clearCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActivityModelFill)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ActivityModelAdditions(benchmark::State &state)
{
    FakeActivityManager *f = fake(state);
    if (!f)
        return;
    const int base = int(state.range(0));
    const int added = int(state.range(1));
    const ActivityInfoList initial = activities(base);
    ActivityInfoList full = initial;
    QStringList names;
    // With 1000 and 100 the step is 10: id-1000 is named "activity 00000 added", id-1001 "activity
    // 00010 added", each sorting right behind the existing name with the same number.
    for (int n = base; n < base + added; ++n) {
        // Spread over the sorted list.
        full << activity(n,
                         QStringLiteral("activity %1 added").arg((n - base) * (base / added), 5, 10, QLatin1Char('0')));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left the longer list in the fake, so the short one goes back
        // before the new model is filled.
        f->setActivities(initial);
        ActivityModel *model = filledModel(state, *f);
        if (!model)
            return;
        // The signals carry only an id, so the fake must already know the new activities when they
        // are announced.
        f->setActivities(full);
        state.ResumeTiming();
        for (int n = base; n < base + added; ++n)
            f->emitSignal(QStringLiteral("ActivityAdded"), {QStringLiteral("id-%1").arg(n)});
        if (!waitFor([&] { return model->rowCount() == base + added; })) {
            state.SkipWithError("the additions never arrived");
            delete model;
            return;
        }
        state.PauseTiming();
        delete model;
        f->clearCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * added);
}
BENCHMARK(BM_ActivityModelAdditions)->Args({1000, 100})->Unit(benchmark::kMillisecond);

void BM_ActivityModelRenames(benchmark::State &state)
{
    FakeActivityManager *f = fake(state);
    if (!f)
        return;
    const int base = int(state.range(0));
    const int renamed = int(state.range(1));
    f->setActivities(activities(base));
    // The rename sent last, worked out with the same step as the loop below: for 1000 and 100 it
    // is id-990, which becomes "renamed 99".
    const QString lastId = QStringLiteral("id-%1").arg((renamed - 1) * (base / renamed));
    const QString lastName = QStringLiteral("renamed %1").arg(renamed - 1);
    for (auto _ : state) {
        state.PauseTiming();
        ActivityModel *model = filledModel(state, *f);
        if (!model)
            return;
        QModelIndex last;
        for (int row = 0; row < model->rowCount() && !last.isValid(); ++row) {
            if (model->index(row, 0).data(ActivityModel::IdRole).toString() == lastId)
                last = model->index(row, 0);
        }
        // A plain index would go stale once rows move; the persistent one follows id-990 to its
        // new place. Had the id not been found, the index would be invalid, its text empty, and
        // the wait below would time out.
        const QPersistentModelIndex watched(last);
        state.ResumeTiming();
        // Every rename moves its row: from the front half to the back or the
        // reverse, through the sorted list.
        for (int i = 0; i < renamed; ++i) {
            const int n = i * (base / renamed);
            f->emitSignal(QStringLiteral("ActivityNameChanged"),
                          {QStringLiteral("id-%1").arg(n), QStringLiteral("renamed %1").arg(i)});
        }
        // Renames are sent in order, so the last one showing marks the end of the run. The row
        // count could not tell, as renaming leaves it unchanged.
        if (!waitFor([&] { return watched.data().toString() == lastName; })) {
            state.SkipWithError("the renames never arrived");
            delete model;
            return;
        }
        state.PauseTiming();
        delete model;
        f->clearCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * renamed);
}
BENCHMARK(BM_ActivityModelRenames)->Args({1000, 100})->Unit(benchmark::kMillisecond);

Result result(int n)
{
    // Each number gives its own address and label, so no two results stand for the same document.
    const QString url = QStringLiteral("file:///home/user/document%1.txt").arg(n);
    Result r(QUrl(QStringLiteral("res:%1").arg(n)));
    r.addBinding(Semora2::Vocabulary::SYE::url(), url);
    // The product wraps at 100003: 12 gives 95028, 13 gives 2944. Since 100003 is prime, numbers
    // below it never share a score.
    r.addBinding(Trillo::Vocabulary::SAO::prefLabel(), QStringLiteral("document %1").arg(n));
    // Scores in no order, so that each batch lands all over the rows.
    r.addBinding(Trillo::Vocabulary::SAO::numericRating(), QString::number((n * 7919) % 100003));
    r.addBinding(Trillo::Vocabulary::SAO::iconName(), QStringLiteral("text-plain"));
    return r;
}

void BM_ResourceModelMerge(benchmark::State &state)
{
    FakeActivityManager *f = fake(state);
    if (!f)
        return;
    f->setCurrentActivity(QStringLiteral("id-1"));
    const int total = int(state.range(0));
    const int batch = int(state.range(1));
    QList<QList<Result>> batches;
    // Built once, outside the timing: 10000 results in batches of 100 make 100 lists. The second
    // loop condition shortens the last batch when the total is not a multiple.
    for (int start = 0; start < total; start += batch) {
        QList<Result> entries;
        for (int n = start; n < start + batch && n < total; ++n)
            entries << result(n);
        batches << entries;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, the wait below could accept a client left from an earlier iteration.
        clients().clear();
        auto *model = new ResourceModel;
        model->setActivity(QStringLiteral("id-1"));
        // The limit equals the number of results, so the row count checked after the merge can
        // reach the total.
        model->setLimit(total);
        if (!waitFor([] { return !clients().isEmpty() && clients().last(); })) {
            state.SkipWithError("the resource model never started its query");
            delete model;
            return;
        }
        // Let a start queued by the setters settle onto the last client.
        QCoreApplication::processEvents();
        QueryServiceClient *client = clients().last();
        state.ResumeTiming();
        // No event loop runs between the batches or before the count is read, so the timing covers
        // just the work the model does inside each emit.
        for (const QList<Result> &entries : qAsConst(batches))
            emit client->newEntries(entries);
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        // Guards the measurement: a model that dropped results or put off merging them would look
        // fast, so any other count skips the benchmark.
        if (model->rowCount() != total) {
            state.SkipWithError(QStringLiteral("the model holds %1 rows, not %2")
                                    .arg(model->rowCount())
                                    .arg(total)
                                    .toLocal8Bit()
                                    .constData());
            delete model;
            return;
        }
        delete model;
        f->clearCalls();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_ResourceModelMerge)->Args({10000, 100})->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QCoreApplication)
