#ifndef PENNA_DOCUMENT_H
#define PENNA_DOCUMENT_H

// A text document of the editor component as hosts see it: a read-write part
// with a URL, views, the text API and the notifications of every edit.
// The editor component implements it; further abilities are extension
// interfaces reached through qt_metacast.

#include <penna/cursor.h>
#include <penna/range.h>
#include <plexa/readwritepart.h>

#include <QList>
#include <QStringList>

namespace Penna
{
class Editor;
class View;
class DocumentPrivate;

class Document : public Plexa::ReadWritePart
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    virtual Editor *editor() = 0;
    // A new view on this document inside parent.
    virtual View *createView(QWidget *parent) = 0;
    virtual View *activeView() const = 0;
    virtual const QList<View *> &views() const = 0;

    virtual const QString &documentName() const = 0;
    virtual QString mimeType() = 0;
    virtual bool setEncoding(const QString &encoding) = 0;
    virtual const QString &encoding() const = 0;

    // Reload, save and save-as as the user's commands (with their questions).
    virtual bool documentReload() = 0;
    virtual bool documentSave() = 0;
    virtual bool documentSaveAs() = 0;

    // Groups edits into one undo step; calls nest and must balance.
    virtual bool startEditing() = 0;
    virtual bool endEditing() = 0;

    virtual QString text() const = 0;
    virtual QString text(const Range &range, bool block = false) const = 0;
    virtual QChar character(const Cursor &position) const = 0;
    virtual QStringList textLines(const Range &range, bool block = false) const = 0;
    virtual QString line(int line) const = 0;
    virtual int lines() const = 0;
    virtual Cursor documentEnd() const = 0;
    virtual int totalCharacters() const = 0;
    virtual bool isEmpty() const;
    virtual int lineLength(int line) const = 0;
    // The cursor at the end of a line; invalid for a line outside the document.
    Cursor endOfLine(int line) const;
    // Whether the position lies inside the text (a line end counts).
    bool cursorInText(const Cursor &position) const;

    virtual bool setText(const QString &text) = 0;
    virtual bool setText(const QStringList &text) = 0;
    virtual bool clear() = 0;
    virtual bool insertText(const Cursor &position, const QString &text, bool block = false) = 0;
    virtual bool insertText(const Cursor &position, const QStringList &text, bool block = false) = 0;
    virtual bool replaceText(const Range &range, const QString &text, bool block = false);
    virtual bool replaceText(const Range &range, const QStringList &text, bool block = false);
    virtual bool removeText(const Range &range, bool block = false) = 0;
    virtual bool insertLine(int line, const QString &text) = 0;
    virtual bool insertLines(int line, const QStringList &text) = 0;
    virtual bool removeLine(int line) = 0;

    // The file type and the highlighting, by their untranslated names.
    virtual QString mode() const = 0;
    virtual QString highlightingMode() const = 0;
    virtual QStringList modes() const = 0;
    virtual QStringList highlightingModes() const = 0;
    virtual bool setMode(const QString &name) = 0;
    virtual bool setHighlightingMode(const QString &name) = 0;
    virtual QString highlightingModeSection(int index) const = 0;
    virtual QString modeSection(int index) const = 0;

    // The MD5 digest (16 bytes) of the file's bytes as the document last
    // read or wrote them; empty when it has none that stands for the file on
    // disk (no local file, or one read through decompression).
    virtual QByteArray checksum() const;

    // Opening errors: when suppressed, a failed open shows no dialog and the
    // host reads the error from the document.
    void setSuppressOpeningErrorDialogs(bool suppress);
    bool suppressOpeningErrorDialogs() const;
    bool openingError() const;
    QString openingErrorMessage() const;

Q_SIGNALS:
    void aboutToClose(Penna::Document *document);
    void aboutToReload(Penna::Document *document);
    void reloaded(Penna::Document *document);
    void documentNameChanged(Penna::Document *document);
    void documentUrlChanged(Penna::Document *document);
    void modifiedChanged(Penna::Document *document);
    void documentSavedOrUploaded(Penna::Document *document, bool saveAs);
    void viewCreated(Penna::Document *document, Penna::View *view);
    void textChanged(Penna::Document *document);
    void textInserted(Penna::Document *document, const Penna::Range &range);
    void textRemoved(Penna::Document *document, const Penna::Range &range);
    void textRemoved(Penna::Document *document, const Penna::Range &range, const QString &oldText);
    void modeChanged(Penna::Document *document);
    void highlightingModeChanged(Penna::Document *document);
    void exclusiveEditStart(Penna::Document *document);
    void exclusiveEditEnd(Penna::Document *document);

protected:
    void setOpeningError(bool error);
    void setOpeningErrorMessage(const QString &message);

private:
    QScopedPointer<DocumentPrivate> d;
};
}

#endif
