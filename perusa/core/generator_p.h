#ifndef PERUSA_GENERATOR_P_H
#define PERUSA_GENERATOR_P_H

#include "area.h"
#include "fontinfo.h"

#include <QImage>
#include <QSet>
#include <QSizeF>
#include <QThread>
#include <QVariant>

class QEventLoop;
class QMutex;

namespace Perusa
{

class DocumentPrivate;
class Generator;
class Page;
class PixmapGenerationThread;
class PixmapRequest;
class TextPage;
class TextPageGenerationThread;

// The state of a back-end base: the document it serves, its features, its
// worker threads and their locks. A derived base may supply a derived part.
class GeneratorPrivate
{
public:
    GeneratorPrivate();
    virtual ~GeneratorPrivate();

    Q_DECLARE_PUBLIC(Generator)
    Generator *q_ptr = nullptr;

    PixmapGenerationThread *pixmapGenerationThread();
    TextPageGenerationThread *textPageGenerationThread();

    void pixmapGenerationFinished();
    void textpageGenerationFinished();

    QMutex *threadsLock();

    virtual QVariant metaData(const QString &key, const QVariant &option) const;
    virtual QImage image(PixmapRequest *request);

    // Set by the document before it asks for a load, cleared when the load
    // fails or the document is closed.
    DocumentPrivate *m_document = nullptr;
    QSet<int> m_features;
    PixmapGenerationThread *mPixmapGenerationThread = nullptr;
    TextPageGenerationThread *mTextPageGenerationThread = nullptr;
    QMutex *m_mutex = nullptr;
    QMutex *m_threadsMutex = nullptr;
    bool mPixmapReady : 1;
    bool mTextPageReady : 1;
    bool m_closing : 1;
    QEventLoop *m_closingLoop = nullptr;
    QSizeF m_dpi;
};

// Renders one request with the back-end's image() off the GUI thread.
class PixmapGenerationThread : public QThread
{
    Q_OBJECT
public:
    explicit PixmapGenerationThread(Generator *generator);

    void startGeneration(PixmapRequest *request, bool calcBoundingRect);
    void endGeneration();

    PixmapRequest *request() const;
    QImage image() const;
    bool calcBoundingBox() const;
    NormalizedRect boundingBox() const;

protected:
    void run() override;

private:
    Generator *mGenerator;
    PixmapRequest *mRequest = nullptr;
    QImage mImage;
    NormalizedRect mBoundingBox;
    bool mCalcBoundingBox = false;
};

// Extracts one page's text with the back-end's textPage() off the GUI thread.
class TextPageGenerationThread : public QThread
{
    Q_OBJECT
public:
    explicit TextPageGenerationThread(Generator *generator);

    void startGeneration(Page *page);
    void endGeneration();

    Page *page() const;
    TextPage *textPage() const;

protected:
    void run() override;

private:
    Generator *mGenerator;
    Page *mPage = nullptr;
    TextPage *mTextPage = nullptr;
};

// Asks the back-end for the fonts of page -1 and then of every page, in a
// thread of its own or in the caller's; deletes itself when done.
class FontExtractionThread : public QThread
{
    Q_OBJECT
public:
    FontExtractionThread(Generator *generator, int pages);

    void startExtraction(bool async);
    void stopExtraction();

Q_SIGNALS:
    void gotFont(const Perusa::FontInfo &font);
    void progress(int page);

protected:
    void run() override;

private:
    Generator *mGenerator;
    int mNumOfPages;
    QAtomicInt mGoOn;
};

}

#endif
