#ifndef ORVIK_TEMPLATEHANDLER_H
#define ORVIK_TEMPLATEHANDLER_H

// One inserted template while its fields are being edited: inserts the text,
// turns its fields into moving ranges, keeps the repeated occurrences of a
// field in step with the editable one and lets Tab and Shift+Tab walk the
// fields. A child of the view it was inserted in; it deletes itself when
// template editing ends.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRegExp>
#include <QString>
#include <QVector>

namespace Penna
{
class Document;
class MovingCursor;
class MovingRange;
class View;
}

class ZazodDocument;
class ZazodTemplateScript;
class ZazodUndoManager;
class ZazodView;

class ZazodTemplateHandler : public QObject
{
    Q_OBJECT

public:
    // How a repeated, non-editable occurrence of a field derives its text
    // from the editable one.
    class MirrorBehaviour
    {
    public:
        enum Kind { Clone = 0, RegExp = 1, Scripted = 2 };

        // A plain copy.
        MirrorBehaviour();
        // The text rewritten by a regular expression; flags "g" (every
        // match) and "i" (case-insensitive).
        MirrorBehaviour(const QString &search, const QString &replace, const QString &flags);
        // The result of a function of the template's script.
        MirrorBehaviour(ZazodTemplateScript *templateScript, const QString &functionName,
                        ZazodTemplateHandler *handler);

        int kind() const { return m_kind; }
        // What the occurrence shows while the editable one holds source.
        QString getMirrorString(const QString &source) const;

    private:
        int m_kind;
        QString m_search;
        QString m_replace;
        QRegExp m_expression;
        bool m_global = false;
        ZazodTemplateScript *m_templateScript = nullptr;
        QString m_functionName;
        ZazodTemplateHandler *m_handler = nullptr;
    };

    // Inserts the template at position and sets up its fields. When there is
    // nothing to edit the handler ends already here (hasEnded()), and the
    // caller deletes it.
    ZazodTemplateHandler(ZazodView *view, const Penna::Cursor &position, const QString &templateString,
                         const QMap<QString, QString> &initialValues, ZazodUndoManager *undoManager,
                         ZazodTemplateScript *templateScript);
    ~ZazodTemplateHandler() override;

    ZazodView *view() const { return m_view; }
    ZazodDocument *doc() const;

    // True once template editing ended during construction.
    bool hasEnded() const { return m_ended; }

    // What the template left in the document, for those who look at it.
    Penna::MovingRange *wholeTemplateRange() const { return m_wholeTemplateRange; }
    // Every editable range, sorted by start.
    const QList<Penna::MovingRange *> &masterRanges() const { return m_masterRanges; }
    // The non-editable occurrences, in the order of the names.
    QList<Penna::MovingRange *> mirrorRanges() const;
    const QList<Penna::MovingRange *> &spacerRanges() const { return m_spacers; }
    Penna::Cursor finalCursorPosition() const;

    bool eventFilter(QObject *object, QEvent *event) override;

    void jumpToNextRange();
    void jumpToPreviousRange();
    void jumpToFinalCursorPosition();
    // Installs the key handling on the view's focus proxy.
    void setupEventHandler(Penna::View *view);

public Q_SLOTS:
    // Ends template editing: takes out the separating spaces, drops every
    // range and deletes the handler.
    void cleanupAndExit();

private Q_SLOTS:
    void slotTemplateInserted(Penna::Document *document, const Penna::Range &range);

public Q_SLOTS:
    void slotViewCreated(Penna::Document *document, Penna::View *view);
    // A change of the document: the inserted range, or the removed range as
    // it was.
    void slotTextChanged(Penna::Document *document, const Penna::Range &oldRange);
    void setEditWithUndo(bool enabled);

private:
    // One occurrence of a field found by the scan.
    struct Occurrence {
        Penna::Range range;
        MirrorBehaviour behaviour;
    };

    void handleTemplateString(const QMap<QString, QString> &initialValues);
    void buildRanges(const QStringList &names, const QHash<QString, QVector<Occurrence>> &occurrences,
                     const QVector<Penna::Range> &spacers);
    void jumpToRange(bool forward);
    void setCurrentRange(Penna::MovingRange *range);
    void syncMirroredRanges(Penna::MovingRange *range);
    // Releases every range and the final cursor; the spacer texts go too
    // while the document can still be edited.
    void releaseRanges();

    QHash<Penna::MovingRange *, MirrorBehaviour> m_mirrorBehaviours;
    ZazodView *m_view;
    // The view's document, kept for the time after the view itself is gone.
    ZazodDocument *m_document;
    ZazodUndoManager *m_undoManager;
    QList<Penna::MovingRange *> m_templateRanges;
    QHash<Penna::MovingRange *, QList<Penna::MovingRange *>> m_templateRangesChildren;
    QHash<Penna::MovingRange *, Penna::MovingRange *> m_templateRangesChildToParent;
    Penna::MovingRange *m_wholeTemplateRange = nullptr;
    Penna::MovingCursor *m_finalCursor = nullptr;
    Penna::Cursor m_lastCaretPosition;
    QList<Penna::MovingRange *> m_uneditedRanges;
    QList<Penna::MovingRange *> m_masterRanges;
    bool m_isMirroring = false;
    bool m_editWithUndo = false;
    ZazodTemplateScript *m_templateScript;
    QList<Penna::MovingRange *> m_spacers;
    bool m_initialPass = false;

    bool m_constructing = true;
    bool m_ended = false;
    // Set when the document starts to go: its text is no longer edited.
    bool m_documentGoing = false;
};

#endif
