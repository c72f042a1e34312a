// Text access, text operations, search, the moving interface, configuration keys and messages.

#include "orvikdocument.h"
#include "orvikautoindent.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikonthefly.h"
#include "orvikprinter.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include <vlocalizedstring.h>
#include <penna/editor.h>
#include <QApplication>
#include <QColor>
#include <QDBusConnection>
#include <QPixmap>

QString ZazodDocument::text(const Penna::Range &range, bool block) const
{
    return textLines(range, block).join(QLatin1Char('\n'));
}

QChar ZazodDocument::character(const Penna::Cursor &position) const
{
    Zazod::TextLine l = plainZazodTextLine(position.line());
    return l ? l->at(position.column()) : QChar();
}

QStringList ZazodDocument::textLines(const Penna::Range &range, bool block) const
{
    QStringList result;
    if (!range.isValid() || range.start().line() >= lines())
        return result;
    const int last = qMin(range.end().line(), lines() - 1);
    for (int i = range.start().line(); i <= last; ++i) {
        const QString text = line(i);
        if (block) {
            result.append(text.mid(range.start().column(), range.end().column() - range.start().column()));
        } else if (i == range.start().line() && i == range.end().line()) {
            result.append(text.mid(range.start().column(), range.end().column() - range.start().column()));
        } else if (i == range.start().line()) {
            result.append(text.mid(range.start().column()));
        } else if (i == range.end().line()) {
            result.append(text.left(range.end().column()));
        } else {
            result.append(text);
        }
    }
    return result;
}

Penna::Cursor ZazodDocument::documentEnd() const
{
    return Penna::Cursor(lines() - 1, lineLength(lines() - 1));
}

int ZazodDocument::totalCharacters() const
{
    int count = 0;
    for (int i = 0; i < lines(); ++i)
        count += lineLength(i);
    return count;
}

bool ZazodDocument::setText(const QString &text)
{
    Q_UNUSED(text);
    return false;
}

bool ZazodDocument::setText(const QStringList &text)
{
    Q_UNUSED(text);
    return false;
}

bool ZazodDocument::clear()
{
    return false;
}

bool ZazodDocument::insertText(const Penna::Cursor &position, const QString &text, bool block)
{
    Q_UNUSED(position);
    Q_UNUSED(text);
    Q_UNUSED(block);
    return false;
}

bool ZazodDocument::insertText(const Penna::Cursor &position, const QStringList &text, bool block)
{
    Q_UNUSED(position);
    Q_UNUSED(text);
    Q_UNUSED(block);
    return false;
}

bool ZazodDocument::removeText(const Penna::Range &range, bool block)
{
    Q_UNUSED(range);
    Q_UNUSED(block);
    return false;
}

bool ZazodDocument::insertLine(int line, const QString &text)
{
    Q_UNUSED(line);
    Q_UNUSED(text);
    return false;
}

bool ZazodDocument::insertLines(int line, const QStringList &text)
{
    Q_UNUSED(line);
    Q_UNUSED(text);
    return false;
}

bool ZazodDocument::removeLine(int line)
{
    Q_UNUSED(line);
    return false;
}

QVector<Penna::Range> ZazodDocument::searchText(const Penna::Range &range, const QString &pattern,
                                                const Penna::Search::SearchOptions options)
{
    Q_UNUSED(range);
    Q_UNUSED(pattern);
    Q_UNUSED(options);
    return QVector<Penna::Range>(1, Penna::Range::invalid());
}

Penna::Search::SearchOptions ZazodDocument::supportedSearchOptions() const
{
    return Penna::Search::Default;
}

Penna::MovingCursor *ZazodDocument::newMovingCursor(const Penna::Cursor &position,
                                                    Penna::MovingCursor::InsertBehavior insertBehavior)
{
    return new Zazod::TextCursor(*m_buffer, position, insertBehavior);
}

Penna::MovingRange *ZazodDocument::newMovingRange(const Penna::Range &range,
                                                  Penna::MovingRange::InsertBehaviors insertBehaviors,
                                                  Penna::MovingRange::EmptyBehavior emptyBehavior)
{
    return new Zazod::TextRange(*m_buffer, range, insertBehaviors, emptyBehavior);
}

qint64 ZazodDocument::revision() const
{
    return m_buffer->history().revision();
}

qint64 ZazodDocument::lastSavedRevision() const
{
    return m_buffer->history().lastSavedRevision();
}

void ZazodDocument::lockRevision(qint64 revision)
{
    m_buffer->history().lockRevision(revision);
}

void ZazodDocument::unlockRevision(qint64 revision)
{
    m_buffer->history().unlockRevision(revision);
}

void ZazodDocument::transformCursor(Penna::Cursor &cursor, Penna::MovingCursor::InsertBehavior insertBehavior,
                                    qint64 fromRevision, qint64 toRevision)
{
    int line = cursor.line();
    int column = cursor.column();
    m_buffer->history().transformCursor(line, column, insertBehavior, fromRevision, toRevision);
    cursor = Penna::Cursor(line, column);
}

void ZazodDocument::transformCursor(int &line, int &column, Penna::MovingCursor::InsertBehavior insertBehavior,
                                    qint64 fromRevision, qint64 toRevision)
{
    m_buffer->history().transformCursor(line, column, insertBehavior, fromRevision, toRevision);
}

void ZazodDocument::transformRange(Penna::Range &range, Penna::MovingRange::InsertBehaviors insertBehaviors,
                                   Penna::MovingRange::EmptyBehavior emptyBehavior, qint64 fromRevision,
                                   qint64 toRevision)
{
    m_buffer->history().transformRange(range, insertBehaviors, emptyBehavior, fromRevision, toRevision);
}

void ZazodDocument::setAnnotationModel(Penna::AnnotationModel *model)
{
    Penna::AnnotationModel *old = m_annotationModel;
    m_annotationModel = model;
    emit annotationModelChanged(old, m_annotationModel);
}

QStringList ZazodDocument::configKeys() const
{
    return QStringList();
}

QVariant ZazodDocument::configValue(const QString &key)
{
    Q_UNUSED(key);
    return QVariant();
}

void ZazodDocument::setConfigValue(const QString &key, const QVariant &value)
{
    Q_UNUSED(key);
    Q_UNUSED(value);
}

bool ZazodDocument::postMessage(Penna::Message *message)
{
    Q_UNUSED(message);
    return false;
}

bool ZazodDocument::wrapText(int startLine, int endLine)
{
    // The wrap itself joins with the text operations.
    Q_UNUSED(startLine);
    Q_UNUSED(endLine);
    return false;
}
