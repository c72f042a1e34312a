// A D-Bus call of the viewer component's pages() from another connection,
// through the bus daemon and back, on a private session bus; with and
// without an open document.

#include "benchmain.h"
#include "privatesessionbus.h"

#include "document.h"
#include "fixturehost.h"
#include "part.h"

#include <vcomponentdata.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTemporaryDir>

namespace
{
// The benchmark's own bus, with the fixture back-end set up after it.
struct PrivateBus : PrivateSessionBus {
    PrivateBus() { FixtureHost::setUp(); }
};
PrivateBus s_bus;

void BM_PagesRoundTrip(benchmark::State &state)
{
    if (s_bus.pid <= 0) {
        state.SkipWithError("no private session bus (dbus-daemon missing?)");
        return;
    }
    QWidget window;
    auto *part = new Perusa::Part(&window, nullptr, QVariantList(), VComponentData("perusa"));
    QTemporaryDir dir;
    const bool withDocument = state.range(0) != 0;
    if (withDocument) {
        const QString path = FixtureHost::writeDocument(dir.path(), QStringLiteral("doc.pfixture"),
                                                        "pages 500 100 100\n");
        part->document()->openDocument(path, VUrl::fromPath(path), VMimeType::findByPath(path));
    }
    const QString objectPath = Perusa::Part::numberOfParts == 1
                                   ? QStringLiteral("/perusa")
                                   : QStringLiteral("/perusa%1").arg(Perusa::Part::numberOfParts);

    // The component answers from this thread while the caller waits.
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    const QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), objectPath,
                                                             QStringLiteral("org.vexa.perusa"),
                                                             QStringLiteral("pages"));
    const uint expected = withDocument ? 500u : 0u;
    for (auto _ : state) {
        const QDBusMessage reply = client.call(call, QDBus::BlockWithGui);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().value(0).toUInt() != expected) {
            state.SkipWithError("pages() gave no or a wrong answer");
            break;
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    delete part;
}
BENCHMARK(BM_PagesRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
