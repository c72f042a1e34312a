// The page view's table selection over a page of 20,000 words (200 lines
// of 100): guessing the dividers from the word coverage, and copying a
// table of 100 by 100 cells as tab-separated text and HTML. And the speech
// client's say() round trip against a stand-in speech service on the
// session bus (skipped without a bus; run under dbus-run-session).

#include "benchmain.h"
#include "perusabenchhome.h"

#include "document.h"
#include "page.h"
#include "pageview.h"
#include "perusatts.h"
#include "settings.h"
#include "uitestaccess.h"

#include "vtoolinvocation.h"

#include <QApplication>
#include <QDBusConnection>
#include <QThread>

using namespace Perusa;

struct PageViewSelectionBench {
    static void guess(PageView *view) { view->guessTableDividers(); }
    static void copy(PageView *view, QString *plain, QString *html) { d(view)->tableText(plain, html); }
    static PageViewPrivate *d(PageView *view) { return UiTestAccess::pageViewState(view); }
};

namespace
{

QByteArray wordsPage()
{
    QByteArray body = "feature text\npage 1000 1000 #808080\n";
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 100; ++column) {
            const double left = column / 100.0 + 0.001;
            const double top = row / 200.0 + 0.001;
            body += QStringLiteral("text 0 %1 %2 %3 %4 w%5x%6\n")
                        .arg(left)
                        .arg(top)
                        .arg(left + 0.007)
                        .arg(top + 0.003)
                        .arg(row)
                        .arg(column)
                        .toUtf8();
        }
    }
    return body;
}

struct Fixture {
    Fixture()
    {
        PerusaBench::home();
        if (!SettingsCore::exists())
            Settings::instance(QStringLiteral("perusaselectionbenchrc"));
        Settings::setZoomMode(PageView::ZoomFixed);
        window.resize(800, 600);
        document = new Document(&window);
        view = new PageView(&window, document);
        view->setGeometry(0, 0, 800, 600);
        document->addObserver(view);
        window.show();
        opened = PerusaBench::openFixture(*document, QStringLiteral("selection.pfixture"), wordsPage());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        view->slotRelayoutPages();
        document->requestTextPage(0);
        PageViewPrivate *d = PageViewSelectionBench::d(view);
        if (opened && !d->pageItems.isEmpty())
            d->tableParts << TableSelectionPart(d->pageItems.first(), NormalizedRect(0, 0, 1, 1),
                                                NormalizedRect(0, 0, 1, 1));
    }
    ~Fixture()
    {
        delete view;
        delete document;
    }

    QWidget window;
    Document *document = nullptr;
    PageView *view = nullptr;
    bool opened = false;
};

// Kept for the whole program, like the other benchmarks' shared views:
// destroyed at exit, it would outlive the application object its widgets
// need.
Fixture &fixture()
{
    static Fixture &instance = *new Fixture;
    return instance;
}

void BM_GuessTableDividers(benchmark::State &state)
{
    Fixture &f = fixture();
    PageViewPrivate *d = PageViewSelectionBench::d(f.view);
    if (!f.opened || d->tableParts.isEmpty()) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    for (auto _ : state) {
        d->tableColumns.clear();
        d->tableRows.clear();
        PageViewSelectionBench::guess(f.view);
    }
    state.counters["columns"] = d->tableColumns.count();
    state.counters["rows"] = d->tableRows.count();
}
BENCHMARK(BM_GuessTableDividers)->Unit(benchmark::kMillisecond);

void BM_CopyTable100x100(benchmark::State &state)
{
    Fixture &f = fixture();
    PageViewPrivate *d = PageViewSelectionBench::d(f.view);
    if (!f.opened || d->tableParts.isEmpty()) {
        state.SkipWithError("the fixture document did not open");
        return;
    }
    d->tableColumns.clear();
    d->tableRows.clear();
    for (int i = 1; i < 100; ++i) {
        d->tableColumns << i / 100.0;
        d->tableRows << i / 100.0;
    }
    QString plain;
    QString html;
    for (auto _ : state) {
        PageViewSelectionBench::copy(f.view, &plain, &html);
        benchmark::DoNotOptimize(html.size());
    }
    state.counters["tsv_bytes"] = plain.size();
    state.counters["html_bytes"] = html.size();
}
BENCHMARK(BM_CopyTable100x100)->Unit(benchmark::kMillisecond);

// Answers say() at once, from a thread of its own.
class StandInSpeech : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.VSpeech")
public Q_SLOTS:
    int say(const QString &text, int options)
    {
        Q_UNUSED(text);
        Q_UNUSED(options);
        return ++m_job;
    }
    Q_NOREPLY void setApplicationName(const QString &name) { Q_UNUSED(name); }

private:
    int m_job = 0;
};

void BM_SpeechSayRoundTrip(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        state.SkipWithError("no session bus (run under dbus-run-session)");
        return;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in"));
    auto *speech = new StandInSpeech;
    bus.registerObject(QStringLiteral("/VSpeech"), speech, QDBusConnection::ExportAllSlots);
    QThread thread;
    speech->moveToThread(&thread);
    thread.start();
    bus.registerService(QStringLiteral("org.vexa.vttsd"));
    {
        PerusaTTS tts(nullptr);
        const QString text = QStringLiteral("A sentence of about sixty characters to be read out aloud.");
        for (auto _ : state)
            tts.say(text);
    }
    bus.unregisterService(QStringLiteral("org.vexa.vttsd"));
    bus.unregisterObject(QStringLiteral("/VSpeech"));
    thread.quit();
    thread.wait();
    delete speech;
}
BENCHMARK(BM_SpeechSayRoundTrip)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)

#include "pageviewselectionbench.moc"
