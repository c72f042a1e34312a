/*
 * Checks a label that follows the viewport page of a document: the text it holds on each page, how
 * it shortens that text when narrow, and that it stops observing once destroyed. init() gives each
 * test a new directory, window and document; the test opens its own fixture and registers the
 * label with addObserver(). Each label lives in a QScopedPointer inside the test, so it is gone
 * before cleanup() deletes the document.
 */
#include "pagesizelabel.h"

#include "document.h"
#include "fixturehost.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class PageSizeLabelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void oneSizeLeavesText();
    void showsEachPageSize();
    void elidesWhenNarrow();
    void unregistersWhenDestroyed();

private:
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
};

void PageSizeLabelTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
}

void PageSizeLabelTest::cleanup()
{
    // The document was built on the window, so it is deleted while the window still exists; the
    // directory it was opened from goes last.
    delete m_document;
    delete m_window;
    delete m_dir;
}

void PageSizeLabelTest::oneSizeLeavesText()
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "sizeunit 1\npages 3 612 792\n"));
    QScopedPointer<PageSizeLabel> label(new PageSizeLabel(nullptr, m_document));
    m_document->addObserver(label.data());
    // A marker the label would not produce, so a write by the label on any page change shows up.
    // The pages 1, 2, 0 make every step a change of page.
    label->setText(QStringLiteral("as it was"));
    for (int page : {1, 2, 0}) {
        m_document->setViewportPage(page);
        QCOMPARE(label->fullText(), QStringLiteral("as it was"));
    }
}

void PageSizeLabelTest::showsEachPageSize()
{
    QVERIFY(
        FixtureHost::openDocument(m_document, m_dir->path(), "sizeunit 1\npage 612 792\npage 842 595\npage 612 792\n"));
    QScopedPointer<PageSizeLabel> label(new PageSizeLabel(nullptr, m_document));
    m_document->addObserver(label.data());
    QVERIFY(label->alignment() & Qt::AlignRight);
    QVERIFY(!label->wordWrap());

    const QString first = m_document->pageSizeString(0);
    const QString second = m_document->pageSizeString(1);
    QVERIFY(!first.isEmpty());
    // Two equal strings would let a label stuck on one page pass. Page 2 has the size of page 0,
    // so its text is the first one again.
    QVERIFY2(first != second, qPrintable(first));
    m_document->setViewportPage(1);
    QCOMPARE(label->fullText(), second);
    m_document->setViewportPage(2);
    QCOMPARE(label->fullText(), first);
}

void PageSizeLabelTest::elidesWhenNarrow()
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "sizeunit 1\npage 612 792\npage 842 595\n"));
    QScopedPointer<PageSizeLabel> label(new PageSizeLabel(nullptr, m_document));
    m_document->addObserver(label.data());
    m_document->setViewportPage(1);
    const QString full = label->fullText();
    QVERIFY(!full.isEmpty());

    label->show();
    QVERIFY(QTest::qWaitForWindowExposed(label.data()));
    // Half the text's width cannot hold it, so text() must be cut with an ellipsis; twice the
    // width plus 20 pixels brings the whole text back.
    label->resize(label->fontMetrics().horizontalAdvance(full) / 2, label->height());
    QVERIFY2(label->text() != full, qPrintable(full));
    QVERIFY2(label->text().contains(QChar(0x2026)), qPrintable(label->text()));
    QVERIFY(!label->wordWrap());
    label->resize(label->fontMetrics().horizontalAdvance(full) * 2 + 20, label->height());
    QCOMPARE(label->text(), full);
}

void PageSizeLabelTest::unregistersWhenDestroyed()
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "sizeunit 1\npage 612 792\npage 842 595\n"));
    RecordingObserver before;
    m_document->addObserver(&before);
    QScopedPointer<PageSizeLabel> label(new PageSizeLabel(nullptr, m_document));
    m_document->addObserver(label.data());
    RecordingObserver after;
    m_document->addObserver(&after);
    label.reset();
    // A label still registered would be called here after its end.
    m_document->setViewportPage(1);
    const QStringList beforeLog = before.takeLog();
    const QStringList afterLog = after.takeLog();
    QVERIFY2(beforeLog.contains(QStringLiteral("current 0 1")), qPrintable(beforeLog.join(QLatin1Char('|'))));
    QVERIFY2(afterLog.contains(QStringLiteral("current 0 1")), qPrintable(afterLog.join(QLatin1Char('|'))));
    // Both recorders are locals that end with this function, before cleanup() deletes the
    // document, so they have to leave it here.
    m_document->removeObserver(&before);
    m_document->removeObserver(&after);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PageSizeLabelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pagesizelabeltest.moc"
