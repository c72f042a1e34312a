// The start-up trace: one line on standard error once a view of a file has
// painted, only when the environment asks for it.

#include "orvikdocument.h"
#include "orvikfirstpainttrace.h"

#include "vexatest.h"

#include <penna/view.h>
#include <vurl.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Standard error goes to a file while the object lives.
class CapturedError
{
public:
    explicit CapturedError(const QString &path)
        : m_path(path)
    {
        // Flushing first sends text still buffered to the old target, not to the file. The
        // duplicate in m_saved keeps that target reachable once dup2 replaces descriptor 2.
        fflush(stderr);
        m_saved = dup(2);
        const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        // Descriptor 2 now holds the file open by itself, so this one is no longer needed.
        close(fd);
    }
    ~CapturedError() { restore(); }
    QByteArray text()
    {
        restore();
        return VexaTest::readFile(m_path);
    }

private:
    // Runs from both text() and the destructor. The first run sets m_saved to -1, so a second
    // returns at once and closes nothing twice. The flush has to precede dup2, or buffered text
    // would miss the file.
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }

    QString m_path;
    int m_saved = -1;
};
}

class ZazodFirstPaintTraceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void traceLine_data();
    void traceLine();
};

void ZazodFirstPaintTraceTest::traceLine_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("lines");
    QTest::newRow("a view of a file") << true << true << 1;
    QTest::newRow("not asked for") << false << true << 0;
    // An untitled document is painted too, but with no file behind it no line is due even when
    // asked for.
    QTest::newRow("a view of an untitled document") << true << false << 0;
}

void ZazodFirstPaintTraceTest::traceLine()
{
    QFETCH(bool, asked);
    QFETCH(bool, withFile);
    QFETCH(int, lines);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shown.txt"));
    QVERIFY(VexaTest::writeFile(file, "first line\nsecond line\n"));
    if (asked)
        qputenv("ZAZOD_TRACE_FIRST_PAINT", "1");
    else
        qunsetenv("ZAZOD_TRACE_FIRST_PAINT");

    // Capture starts before the trace is installed and ends in error.text(), after the block below
    // has destroyed the view and then the document.
    CapturedError error(dir.filePath(QStringLiteral("stderr")));
    ZazodFirstPaintTrace::installIfAsked();
    {
        ZazodDocument doc;
        if (withFile)
            QVERIFY(doc.openUrl(VUrl::fromPath(file)));
        std::unique_ptr<Penna::View> view(doc.createView(nullptr));
        view->resize(400, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // A later paint adds nothing.
        for (int i = 0; i < 3; ++i) {
            view->repaint();
            QTest::qWait(20);
        }
    }
    const QList<QByteArray> written = error.text().split('\n');
    // A trace that never wrote stays installed: the next row starts without it.
    qDeleteAll(qApp->findChildren<ZazodFirstPaintTrace *>());
    // Whole lines are compared, so other output on standard error does not count.
    QCOMPARE(int(std::count(written.cbegin(), written.cend(), QByteArray("zazod: first paint"))), lines);
}

QTEST_MAIN(ZazodFirstPaintTraceTest)

#include "orvikfirstpainttracetest.moc"
