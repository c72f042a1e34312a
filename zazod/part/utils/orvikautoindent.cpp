#include "orvikautoindent.h"

#include <vlocalizedstring.h>

#include "orvikdocument.h"
#include "orvikconfig.h"
#include "orviktextline.h"
#include "orvikview.h"

ZazodAutoIndent::ZazodAutoIndent(ZazodDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("orvikautoindent"));
}

ZazodAutoIndent::~ZazodAutoIndent() = default;

void ZazodAutoIndent::updateConfig()
{
    ++m_configUpdates;
}

void ZazodAutoIndent::setMode(const QString &name)
{
    m_mode = name.isEmpty() ? QStringLiteral("normal") : name;
}

void ZazodAutoIndent::userTypedChar(ZazodView *view, const Penna::Cursor &position, QChar typedChar)
{
    if (m_mode != QLatin1String("normal") || typedChar != QLatin1Char('\n'))
        return;
    const Zazod::TextLine previous = m_doc->plainZazodTextLine(position.line() - 1);
    if (!previous || !m_doc->plainZazodTextLine(position.line()))
        return;
    const QString indentation = previous->leadingWhitespace();
    if (indentation.isEmpty())
        return;
    m_doc->editStart();
    m_doc->editInsertText(position.line(), 0, indentation);
    m_doc->editEnd();
    if (view && view->cursorPosition() == position)
        view->setCursorPosition(Penna::Cursor(position.line(), position.column() + indentation.length()));
}

bool ZazodAutoIndent::changeIndent(const Penna::Range &range, int change)
{
    QList<int> skipped;
    bool changed = false;
    const int last = qMin(range.end().line(), m_doc->lines() - 1);
    for (int line = qMax(0, range.start().line()); line <= last; ++line) {
        const bool endsAtColumnZero
            = line == range.end().line() && range.end().column() == 0 && line > range.start().line();
        if (endsAtColumnZero || m_doc->lineLength(line) == 0) {
            skipped.append(line);
            continue;
        }
        doIndent(line, change);
        changed = true;
    }
    if (!changed) {
        for (int line : qAsConst(skipped))
            doIndent(line, change);
    }
    return true;
}

void ZazodAutoIndent::indent(ZazodView *view, const Penna::Range &range)
{
    // Only indentation scripts recompute indentation.
    Q_UNUSED(view);
    Q_UNUSED(range);
}

void ZazodAutoIndent::doIndent(int line, int change)
{
    const Zazod::TextLine l = m_doc->plainZazodTextLine(line);
    if (!l)
        return;
    const ZazodDocumentConfig *config = m_doc->config();
    const int width = qMax(1, config->indentationWidth());
    const int tabWidth = qMax(1, config->tabWidth());
    const int first = l->firstChar();
    const int blanks = first < 0 ? l->length() : first;
    const int space = l->toVirtualColumn(blanks, tabWidth);

    int wanted;
    if (config->keepExtraSpaces())
        wanted = space + change * width;
    else if (change < 0)
        wanted = ((space + width - 1) / width + change) * width;
    else
        wanted = (space / width + change) * width;
    wanted = qMax(0, wanted);

    QString indentation;
    if (config->replaceTabsDyn()) {
        indentation = QString(wanted, QLatin1Char(' '));
    } else {
        indentation = QString(wanted / tabWidth, QLatin1Char('\t')) + QString(wanted % tabWidth, QLatin1Char(' '));
    }
    if (indentation == l->text().left(blanks))
        return;
    m_doc->editStart();
    if (blanks > 0)
        m_doc->editRemoveText(line, 0, blanks);
    if (!indentation.isEmpty())
        m_doc->editInsertText(line, 0, indentation);
    m_doc->editEnd();
}

QStringList ZazodAutoIndent::listIdentifiers()
{
    // The indentation scripts join these with the script engine.
    return QStringList{QStringLiteral("none"), QStringLiteral("normal")};
}

QStringList ZazodAutoIndent::listModes()
{
    return QStringList{i18nc("Autoindent mode", "None"), i18nc("Autoindent mode", "Normal")};
}

QString ZazodAutoIndent::modeName(int index)
{
    const QStringList identifiers = listIdentifiers();
    if (index < 0 || index >= identifiers.size())
        return identifiers.first();
    return identifiers.at(index);
}

int ZazodAutoIndent::modeNumber(const QString &name)
{
    const int index = listIdentifiers().indexOf(name);
    return index < 0 ? 0 : index;
}
