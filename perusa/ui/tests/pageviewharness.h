#ifndef PAGEVIEWHARNESS_H
#define PAGEVIEWHARNESS_H

// What the page view's input and scrolling tests share: a 400 by 300 view
// in a shown window over a document of the fixture back-end, with the
// component settings at their defaults, fixed zoom and no scroll bars.

#include "document.h"
#include "fixturehost.h"
#include "generator.h"
#include "pageview.h"
#include "settings.h"

#include "vactioncollection.h"
#include "vdialogresponder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

class PageViewHarness
{
protected:
    // Returns false when the window never showed.
    bool createView()
    {
        Perusa::Settings::self()->setDefaults();
        Perusa::Settings::setShowScrollBars(false);
        Perusa::Settings::setShowOSD(false);
        Perusa::Settings::setZoomMode(PageView::ZoomFixed);
        Perusa::SettingsCore::setMemoryLevel(Perusa::SettingsCore::EnumMemoryLevel::Normal);
        m_dir = new QTemporaryDir;
        m_window = new QWidget;
        m_window->resize(420, 320);
        m_document = new Perusa::Document(m_window);
        m_view = new PageView(m_window, m_document);
        m_view->setGeometry(0, 0, 400, 300);
        m_view->reparseConfig();
        m_document->addObserver(m_view);
        m_document->registerView(m_view);
        m_actions = new VActionCollection(m_window);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window);
    }

    void destroyView()
    {
        VDialogResponder::install(nullptr);
        delete m_view;
        m_view = nullptr;
        delete m_document;
        m_document = nullptr;
        delete m_window;
        m_window = nullptr;
        delete m_dir;
        m_dir = nullptr;
        m_generator = nullptr;
    }

    // Opens a fixture document and lets the view lay it out.
    bool open(const QByteArray &body)
    {
        m_generator = FixtureHost::openDocument(m_document, m_dir->path(), body);
        settle();
        return m_generator;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Perusa::Document *m_document = nullptr;
    PageView *m_view = nullptr;
    VActionCollection *m_actions = nullptr;
    Perusa::Generator *m_generator = nullptr;
};

#endif
