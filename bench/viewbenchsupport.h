#ifndef VIEWBENCHSUPPORT_H
#define VIEWBENCHSUPPORT_H

// Shared by the view benchmarks: a document filled straight through its
// buffer, and a shown offscreen view whose text area has a given size.

#include "benchmain.h"
#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orviktextbuffer.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QProcess>
#include <QRegion>
#include <QWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>
#include <unistd.h>

namespace ViewBench
{
// Counts the paint events that reach a widget, and keeps the widget's
// size and the painted region at the first.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QSize firstSize;
    QRegion firstRegion;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0) {
            firstSize = static_cast<QWidget *>(watched)->size();
            firstRegion = static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

using VexaBenchmark::median;

// Turns the event loop until the watched widget has painted; nothing else
// is waited for, and at most patienceMs.
inline void waitForFirstPaint(const PaintCounter &counter, int patienceMs = 10000)
{
    QElapsedTimer patience;
    patience.start();
    while (counter.paints == 0 && patience.elapsed() < patienceMs)
        QCoreApplication::processEvents();
}

// A file of a million lines of program text (69 MB), made once per process
// and shared by the benchmarks that open it.
inline QString millionLineFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("million.txt"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QByteArray chunk;
        for (int i = 0; i < 1000000; ++i) {
            chunk += "int value = compute(\"text\", " + QByteArray::number(i) + "); // a comment\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
    return path;
}

// The key press of one typed character (Shift for capitals).
inline QKeyEvent typedKey(QChar c)
{
    return QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
                     QString(c));
}

// Lines 0 to lines - 1, each the text lineText gives for its number.
inline void fill(ZazodDocument &doc, int lines, const std::function<QString(int)> &lineText)
{
    ZazodBuffer &buffer = doc.buffer();
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), lineText(0));
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), lineText(i));
    }
    buffer.finishEditing();
}

// Shows the view and sizes it so that its text area is textWidth pixels
// wide (0: the view 800 wide) and rows view lines high.
inline void showWithRows(ZazodView *view, int textWidth, int rows)
{
    view->resize(800, 600);
    view->show();
    QCoreApplication::processEvents();
    ZazodViewInternal *area = view->viewInternal();
    const int width = textWidth > 0 ? textWidth + view->width() - area->width() : 800;
    view->resize(width, rows * view->renderer()->lineHeight() + view->height() - area->height());
    QCoreApplication::processEvents();
}

// A new document of lines in a view of 40 rows, shown, with vi input mode
// on; the document owns the view.
inline ZazodView *viView(int lines, const std::function<QString(int)> &lineText)
{
    auto *doc = new ZazodDocument;
    fill(*doc, lines, lineText);
    auto *view = static_cast<ZazodView *>(doc->createView(nullptr));
    showWithRows(view, 0, 40);
    view->config()->setViInputMode(true);
    return view;
}

// The seconds an outside program (grep, sed) takes on the document's text,
// saved to a file whose path goes after the arguments; 0 when it could not
// run.
inline double programSeconds(ZazodDocument &doc, const QString &program, QStringList arguments)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("text")));
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    for (int i = 0; i < doc.lines(); ++i) {
        file.write(doc.line(i).toUtf8());
        file.write("\n");
    }
    file.close();
    arguments << file.fileName();
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return 0;
    return timer.nsecsElapsed() / 1e9;
}

// The resident memory of the process in MB; -1 when it cannot be read.
inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}

#endif
