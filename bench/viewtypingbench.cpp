// Typing one character in the middle of a generated 100,000-line document
// shown in two offscreen views: the whole path from the edit's start to its
// end and the repaint of the dirty rows of both views into images. For
// reference, the same keystroke in the toolkit's plain text editor.

#include "benchmain.h"

#include "orviklayoutcache.h"
#include "orviktextlayout.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int documentLines = 100000;
const int rows = 40;

QString lineText(int i)
{
    return QStringLiteral("    value_%1 = compute(value_%2, %3); // line %1").arg(i).arg(i / 2).arg(i % 97);
}

// Paints the runs of dirty rows of a text area, one rectangle per run, the
// way the update after an edit does.
void paintDirtyRows(ZazodViewInternal *area, QImage &image)
{
    ZazodLayoutCache *cache = area->cache();
    const int h = area->renderer()->lineHeight();
    const int count = cache->viewCacheLineCount();
    int runStart = -1;
    // The loop runs one step past the last row: at z == count, dirty is false without reading
    // viewLine(count), which closes a run that reaches the bottom of the view.
    for (int z = 0; z <= count; ++z) {
        const bool dirty = z < count && cache->viewLine(z).isDirty();
        if (dirty && runStart < 0) {
            runStart = z;
        } else if (!dirty && runStart >= 0) {
            // z is the first clean row after the run, so it is not painted. With dirty rows 3 and
            // 4 and h = 16, the run closes at z = 5 and the rectangle starts at y = 48 and is 32
            // high.
            const QRect rect(0, runStart * h, area->width(), (z - runStart) * h);
            // The target offset equals the corner of the region, so the rows land in the image
            // where they stand in the text area.
            area->render(&image, rect.topLeft(), QRegion(rect), QWidget::RenderFlags());
            runStart = -1;
        }
    }
}

struct TypingSetup {
    TypingSetup()
        : doc(new ZazodDocument)
    {
        ViewBench::fill(*doc, documentLines, lineText);
        for (ZazodView *&view : views) {
            view = static_cast<ZazodView *>(doc->createView(nullptr));
            ViewBench::showWithRows(view, 0, rows);
        }
        doc->setActiveView(views[0]);
        // Column 10 lies just behind "    value_", inside the text of the line; the cleanup in the
        // typing loop relies on this column.
        views[0]->setCursorPosition(Penna::Cursor(documentLines / 2, 10));
        // The second view's cursor is five lines above the edited line, so the two views do not
        // share a cursor position.
        views[1]->setCursorPosition(Penna::Cursor(documentLines / 2 - 5, 0));
        for (ZazodView *view : views)
            view->viewInternal()->repaint();
        // Both views paint into this one image; its size comes from the first, and both were shown
        // with the same number of rows.
        image = QImage(views[0]->viewInternal()->size(), QImage::Format_RGB32);
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *views[2] = {nullptr, nullptr};
    QImage image;
};

TypingSetup &typingSetup()
{
    // Built on the first call and never deleted, so no widget is destroyed during static
    // destruction, after the application object.
    static TypingSetup *setup = new TypingSetup;
    return *setup;
}

void BM_TypeCharacterTwoViews(benchmark::State &state)
{
    TypingSetup &s = typingSetup();
    ZazodDocument *doc = s.doc.get();
    ZazodView *view = s.views[0];
    int typed = 0;
    for (auto _ : state) {
        const Penna::Cursor at = view->cursorPosition();
        // The insertion and the cursor move form one edit, so the work done at editEnd() is part
        // of the measured time.
        doc->editStart();
        doc->insertText(at, QStringLiteral("x"));
        view->setCursorPosition(Penna::Cursor(at.line(), at.column() + 1));
        doc->editEnd();
        for (ZazodView *v : s.views)
            paintDirtyRows(v->viewInternal(), s.image);

        if (++typed == 200) {
            // Keep the line from growing without bound.
            state.PauseTiming();
            // From a cursor at column 10, the 200th character goes in at column 209, and removing
            // columns 10 to 210 takes all 200 out again.
            doc->removeText(Penna::Range(at.line(), 10, at.line(), 10 + typed));
            view->setCursorPosition(Penna::Cursor(at.line(), 10));
            for (ZazodView *v : s.views)
                v->viewInternal()->repaint();
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TypeCharacterTwoViews)->Unit(benchmark::kMicrosecond);

struct PlainTextSetup {
    PlainTextSetup()
    {
        QStringList lines;
        lines.reserve(documentLines);
        for (int i = 0; i < documentLines; ++i)
            lines << lineText(i);
        edit.setPlainText(lines.join(QLatin1Char('\n')));
        edit.resize(800, rows * edit.fontMetrics().height());
        edit.show();
        // Lets the shown editor handle its pending events before the cursor is placed and scrolled
        // to.
        QCoreApplication::processEvents();
        QTextCursor cursor(edit.document()->findBlockByNumber(documentLines / 2));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
        edit.setTextCursor(cursor);
        edit.ensureCursorVisible();
        QCoreApplication::processEvents();
        image = QImage(edit.viewport()->size(), QImage::Format_RGB32);
    }

    QPlainTextEdit edit;
    QImage image;
};

void BM_PlainTextEditTypeCharacter(benchmark::State &state)
{
    static PlainTextSetup *s = new PlainTextSetup;
    int typed = 0;
    for (auto _ : state) {
        // textCursor() returns a copy, but inserting through it also moves the editor's own cursor
        // behind the new character, so the next pass types after it.
        s->edit.textCursor().insertText(QStringLiteral("x"));
        // The row of the cursor, as the editor repaints it.
        const QRect line = s->edit.cursorRect().adjusted(-s->edit.cursorRect().x(), 0, s->edit.viewport()->width(), 0);
        s->edit.viewport()->render(&s->image, line.topLeft(), QRegion(line), QWidget::RenderFlags());
        if (++typed == 200) {
            state.PauseTiming();
            QTextCursor cursor = s->edit.textCursor();
            // Selects backwards from the cursor, so the 200 characters just typed are removed
            // whatever column they began at.
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, typed);
            cursor.removeSelectedText();
            s->edit.setTextCursor(cursor);
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlainTextEditTypeCharacter)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
