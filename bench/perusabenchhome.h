#ifndef PERUSABENCHHOME_H
#define PERUSABENCHHOME_H

// What the viewer benchmarks share: a data and configuration home of their
// own (so that the fixture document types never reach the user's), the
// core settings, and fixture documents written there.

#include "document.h"
#include "fixturehost.h"
#include "settingscore.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>
#include <vdialogresponder.h>
#include <vmessagebox.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace PerusaBench
{

// Nobody sits at a benchmark: a notice (an information box, such as the one
// on where annotations are kept) is acknowledged at once, and any other
// modal request stops the program with what it asked instead of waiting for
// an answer that never comes.
class NoticeAcknowledger : public VDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        if (request.kind != MessageBox || request.variant != QLatin1String("information"))
            qFatal("a benchmark met a modal request: %s", qPrintable(describe(request)));
        Answer answer;
        answer.result = VMessageBox::Ok;
        return answer;
    }
};

struct Home {
    Home()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
        FixtureHost::setUp();
        VDialogResponder::install(&notices);
    }
    ~Home() { VDialogResponder::install(nullptr); }
    QTemporaryDir dir;
    NoticeAcknowledger notices;
};

inline Home &home()
{
    static Home instance;
    return instance;
}

// The home, and the core settings on it.
inline void ensureSettings()
{
    home();
    if (!Perusa::SettingsCore::exists())
        Perusa::SettingsCore::instance(QStringLiteral("perusabenchrc"));
}

// Writes the body as a fixture document of that name and opens it.
inline bool openFixture(Perusa::Document &document, const QString &name, const QByteArray &body)
{
    ensureSettings();
    const QString path = FixtureHost::writeDocument(home().dir.path(), name, body);
    return document.openDocument(path, VUrl(path),
                                 FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
           == Perusa::Document::OpenSuccess;
}

// The viewer's bookmark store in the home, emptied.
inline VBookmarkManager *emptyBookmarkStore()
{
    VBookmarkManager *store = VBookmarkManager::managerForFile(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/perusa/bookmarks.xml"),
        QStringLiteral("perusa"));
    VBookmarkGroup root = store->root();
    while (!root.first().isNull())
        root.deleteBookmark(root.first());
    return store;
}

}

#endif
