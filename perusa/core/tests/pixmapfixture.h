#ifndef PIXMAPFIXTURE_H
#define PIXMAPFIXTURE_H

// The document and observer of the page-image tests: a fresh document per
// test on plenty of memory at the normal memory level, its fixture files in
// a folder of their own.

#include "document.h"
#include "fixturehost.h"
#include "settingscore.h"
#include "vmemoryinfo.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

class PixmapFixture
{
protected:
    void setUpDocument()
    {
        FixtureHost::setPlentyOfMemory();
        Perusa::SettingsCore::setMemoryLevel(Perusa::SettingsCore::EnumMemoryLevel::Normal);
        m_document = new Perusa::Document(nullptr);
        m_document->addObserver(&m_observer);
        m_observer.log.clear();
        m_observer.unloadable = true;
    }

    void tearDownDocument()
    {
        delete m_document;
        m_document = nullptr;
        VMemoryInfo::clearTestFigures();
        QLoggingCategory::setFilterRules(QString());
    }

    // Opens a fixture document of that body; the observer's log starts empty.
    Perusa::Generator *open(const QByteArray &body)
    {
        Perusa::Generator *generator = FixtureHost::openDocument(m_document, m_dir.path(), body);
        m_observer.log.clear();
        return generator;
    }

    QTemporaryDir m_dir;
    Perusa::Document *m_document = nullptr;
    RecordingObserver m_observer;
};

#endif
