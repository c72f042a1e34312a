#ifndef PRESENTATIONTESTSUPPORT_H
#define PRESENTATIONTESTSUPPORT_H

// What the presentation tests share: a document opened on the fixture
// back-end, the component's presentation actions, and a presentation that
// has gone through its start (placed, set up, first page shown).

#include "presentationwidget.h"
#include "presentationwidget_p.h"
#include "presentationframe.h"

#include "document.h"
#include "fixturehost.h"
#include "settings.h"

#include "vactioncollection.h"
#include "vscreens.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

struct PresentationFixture {
    PresentationFixture()
    {
        document = new Perusa::Document(&parent);
        collection = new VActionCollection(&parent);
        for (const char *name : {"presentation_play_pause", "presentation_erase_drawings", "first_page", "last_page"})
            collection->addAction(QLatin1String(name), new QAction(QLatin1String(name), &parent));
        for (const char *name : {"presentation_drawing_mode", "switch_blackscreen_mode"}) {
            auto *action = new QAction(QLatin1String(name), &parent);
            action->setCheckable(true);
            collection->addAction(QLatin1String(name), action);
        }
    }

    ~PresentationFixture()
    {
        delete widget.data();
        delete document;
    }

    // Opens the body; false when the fixture back-end refused it.
    bool open(const QByteArray &body)
    {
        backend = FixtureHost::openDocument(document, dir.path(), body);
        return backend != nullptr;
    }

    // A presentation through its start; null when it did not get there.
    PresentationWidget *start()
    {
        widget = new PresentationWidget(&parent, document, collection);
        d = PresentationWidgetPrivate::get(widget);
        if (!QTest::qWaitFor([this]() { return d->isSetup && widget->isFullScreen(); }, 10000))
            return nullptr;
        // The first paint rendered the intro page, or the document's page
        // arrived; let the queued work settle.
        QCoreApplication::processEvents();
        return widget;
    }

    QAction *action(const char *name) const { return collection->action(QLatin1String(name)); }

    // The back-end's requests since the last call, without the observer:
    // "request 1 450x600 prio 0", "... prio 3 async preload".
    QStringList takeRequests()
    {
        QStringList list;
        for (QString event : FixtureHost::events(backend)) {
            if (event.startsWith(QLatin1String("request ")))
                list.append(event.remove(QRegularExpression(QStringLiteral(" obs [0-9a-f]+"))));
        }
        FixtureHost::clearEvents(backend);
        return list;
    }

    QWidget parent;
    QTemporaryDir dir;
    Perusa::Document *document = nullptr;
    Perusa::Generator *backend = nullptr;
    VActionCollection *collection = nullptr;
    QPointer<PresentationWidget> widget;
    PresentationWidgetPrivate *d = nullptr;
};

// The screens of the test platform as test screens, so that a test can add
// or change them.
inline void useRealScreensAsTestScreens()
{
    QList<QRect> screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    VScreens::setTestScreens(screens, 0);
}

#endif
