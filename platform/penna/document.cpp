#include "document.h"

namespace Penna
{
class DocumentPrivate
{
public:
    bool suppressOpeningErrorDialogs = false;
    bool openingError = false;
    QString openingErrorMessage;
};

Document::Document(QObject *parent)
    : Plexa::ReadWritePart(parent)
    , d(new DocumentPrivate)
{
    qRegisterMetaType<Penna::Document *>("Penna::Document*");
    qRegisterMetaType<Penna::Range>("Penna::Range");
    qRegisterMetaType<Penna::Cursor>("Penna::Cursor");
}

Document::~Document() = default;

QByteArray Document::checksum() const
{
    return QByteArray();
}

bool Document::isEmpty() const
{
    return documentEnd() == Cursor::start();
}

Cursor Document::endOfLine(int line) const
{
    if (line < 0 || line >= lines()) {
        return Cursor::invalid();
    }
    return Cursor(line, lineLength(line));
}

bool Document::cursorInText(const Cursor &position) const
{
    if (!position.isValid() || position.line() >= lines()) {
        return false;
    }
    return position.column() <= lineLength(position.line());
}

bool Document::replaceText(const Range &range, const QString &text, bool block)
{
    startEditing();
    bool ok = removeText(range, block);
    ok = insertText(range.start(), text, block) && ok;
    endEditing();
    return ok;
}

bool Document::replaceText(const Range &range, const QStringList &text, bool block)
{
    startEditing();
    bool ok = removeText(range, block);
    ok = insertText(range.start(), text, block) && ok;
    endEditing();
    return ok;
}

void Document::setSuppressOpeningErrorDialogs(bool suppress)
{
    d->suppressOpeningErrorDialogs = suppress;
}

bool Document::suppressOpeningErrorDialogs() const
{
    return d->suppressOpeningErrorDialogs;
}

bool Document::openingError() const
{
    return d->openingError;
}

QString Document::openingErrorMessage() const
{
    return d->openingErrorMessage;
}

void Document::setOpeningError(bool error)
{
    d->openingError = error;
}

void Document::setOpeningErrorMessage(const QString &message)
{
    d->openingErrorMessage = message;
}
}
