#ifndef PERUSA_ACTION_H
#define PERUSA_ACTION_H

#include "documentviewport.h"

#include <QString>
#include <QVariant>

namespace Perusa
{

class ActionPrivate;
class Movie;
class MovieAnnotation;
class ScreenAnnotation;
class Sound;

// Something a link, form field, annotation or outline entry carries out when
// it is activated. Back-ends create actions; whoever holds one owns it.
class Action
{
public:
    enum ActionKind {
        KindGoto = 0,
        KindExecute = 1,
        KindBrowse = 2,
        KindDocument = 3,
        KindSound = 4,
        KindMovie = 5,
        KindScript = 6,
        KindRendition = 7
    };

    virtual ~Action();

    virtual ActionKind actionType() const = 0;
    virtual QString actionTip() const;

    void setNativeId(const QVariant &id);
    QVariant nativeId() const;

protected:
    explicit Action(ActionPrivate &dd);

    ActionPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(Action)
    Q_DISABLE_COPY(Action)
};

class ActionPrivate
{
public:
    ActionPrivate();
    virtual ~ActionPrivate();

    QVariant m_nativeId;
};

enum ScriptType : int {
    ScriptJavaScript = 0,
};

// Go to a place: in this document (an empty file name) or in another file,
// by viewport or by named destination.
class GotoAction : public Action
{
public:
    GotoAction(const QString &fileName, const DocumentViewport &viewport);
    GotoAction(const QString &fileName, const QString &namedDestination);

    ActionKind actionType() const override;
    QString actionTip() const override;

    bool isExternal() const;
    QString fileName() const;
    DocumentViewport destViewport() const;
    QString destinationName() const;
};

// Run a program or open a file with parameters; the document model never
// runs a program.
class ExecuteAction : public Action
{
public:
    ExecuteAction(const QString &fileName, const QString &parameters);

    ActionKind actionType() const override;
    QString actionTip() const override;

    QString fileName() const;
    QString parameters() const;
};

// Open a URL.
class BrowseAction : public Action
{
public:
    explicit BrowseAction(const QString &url);

    ActionKind actionType() const override;
    QString actionTip() const override;

    QString url() const;
};

// One of the viewer's own commands.
class DocumentAction : public Action
{
public:
    enum DocumentActionType : int {
        DocFirstPage = 1,
        DocPreviousPage = 2,
        DocNextPage = 3,
        DocLastPage = 4,
        DocBack = 5,
        DocForward = 6,
        DocQuit = 7,
        DocStartPresentation = 8,
        DocEndPresentation = 9,
        DocFind = 10,
        DocGoToPage = 11,
        DocClose = 12, // carried out by the document; no tooltip
    };

    explicit DocumentAction(DocumentActionType documentActionType);

    ActionKind actionType() const override;
    QString actionTip() const override;

    DocumentActionType documentActionType() const;
};

// Plays a sound through the audio player; owns the sound.
class SoundAction : public Action
{
public:
    SoundAction(double volume, bool synchronous, bool repeat, bool mix, Sound *sound);
    ~SoundAction() override;

    ActionKind actionType() const override;
    QString actionTip() const override;

    double volume() const;
    bool synchronous() const;
    bool repeat() const;
    bool mix() const;
    Sound *sound() const;
};

// A script of the document to run.
class ScriptAction : public Action
{
public:
    ScriptAction(ScriptType type, const QString &script);

    ActionKind actionType() const override;
    QString actionTip() const override;

    ScriptType scriptType() const;
    QString script() const;
};

// Controls the movie of a movie annotation (not owned), which the views
// play.
class MovieAction : public Action
{
public:
    enum OperationType : int {
        MoviePlay = 0, // stop, then play from the start
        MovieStop = 1,
        MoviePause = 2,
        MovieResume = 3,
    };

    explicit MovieAction(OperationType operation);

    ActionKind actionType() const override;
    QString actionTip() const override;

    OperationType operation() const;
    void setAnnotation(MovieAnnotation *annotation);
    MovieAnnotation *annotation() const;
};

// A movie operation with an optional script; the movie and the screen
// annotation are not owned.
class RenditionAction : public Action
{
public:
    enum OperationType : int {
        RenditionNone = 0, // only the script, if any
        RenditionPlay = 1,
        RenditionStop = 2,
        RenditionPause = 3,
        RenditionResume = 4,
    };

    RenditionAction(OperationType operation, Movie *movie, ScriptType scriptType, const QString &script);

    ActionKind actionType() const override;
    QString actionTip() const override;

    OperationType operation() const;
    Movie *movie() const;
    ScriptType scriptType() const;
    QString script() const;
    void setAnnotation(ScreenAnnotation *annotation);
    ScreenAnnotation *annotation() const;
};

}

#endif
