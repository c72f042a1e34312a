/*
 * Implements the actions a document can carry, such as going to a page, opening a URL or playing a
 * sound. A constructor allocates the private object of its kind and passes it to Action, which
 * keeps it in d_ptr and deletes it at the end. Accessors reach their fields by casting d_ptr back
 * to that kind through privateOf. Callers tell the kinds apart with actionType() and get a text
 * for the user from actionTip().
 */
#include "action.h"

#include "sound.h"
#include "sourcereference_p.h"
#include "vlocalizedstring.h"

namespace Perusa
{

ActionPrivate::ActionPrivate() = default;

ActionPrivate::~ActionPrivate() = default;

// Takes ownership of dd, which must therefore come from new and belong to this action alone.
Action::Action(ActionPrivate &dd)
    : d_ptr(&dd)
{
}

Action::~Action()
{
    // Deletes through the base type, so ActionPrivate's destructor has to be virtual; otherwise
    // the strings and the sound held by the derived privates would not be released.
    delete d_ptr;
}

QString Action::actionTip() const
{
    // The default for a kind without a tip is a null string.
    return QString();
}

void Action::setNativeId(const QVariant &id)
{
    // The id lives in the base private, so it works alike for all kinds. It is only stored and
    // handed back here.
    Q_D(Action);
    d->m_nativeId = id;
}

QVariant Action::nativeId() const
{
    Q_D(const Action);
    return d->m_nativeId;
}

}

// ---- the kinds ------------------------------------------------------------

namespace Perusa
{

namespace
{

class GotoActionPrivate : public ActionPrivate
{
public:
    QString fileName;
    // One constructor sets the viewport and the other namedDestination; the one not given keeps
    // its default value.
    DocumentViewport viewport;
    QString namedDestination;
};

class ExecuteActionPrivate : public ActionPrivate
{
public:
    QString fileName;
    QString parameters;
};

class BrowseActionPrivate : public ActionPrivate
{
public:
    QString url;
};

class DocumentActionPrivate : public ActionPrivate
{
public:
    DocumentAction::DocumentActionType type = DocumentAction::DocFirstPage;
};

class SoundActionPrivate : public ActionPrivate
{
public:
    // The sound belongs to this object, so a Sound given to an action must be on the heap and must
    // not be given to a second one. Null is fine to delete.
    ~SoundActionPrivate() override { delete sound; }

    double volume = 0.5;
    // These three bit-fields have no initial value. The SoundAction constructor must set them all
    // before anything reads them.
    bool synchronous : 1;
    bool repeat : 1;
    bool mix : 1;
    Sound *sound = nullptr;
};

class ScriptActionPrivate : public ActionPrivate
{
public:
    ScriptType type = ScriptJavaScript;
    QString script;
};

class MovieActionPrivate : public ActionPrivate
{
public:
    MovieAction::OperationType operation = MovieAction::MoviePlay;
    // Not owned: it stays null until setAnnotation() is called, and it is not deleted with the
    // action.
    MovieAnnotation *annotation = nullptr;
};

class RenditionActionPrivate : public ActionPrivate
{
public:
    RenditionAction::OperationType operation = RenditionAction::RenditionNone;
    // Unlike the sound of a SoundAction, neither the movie nor the annotation is deleted here, so
    // both must stay alive as long as they are used through the action.
    Movie *movie = nullptr;
    ScriptType scriptType = ScriptJavaScript;
    QString script;
    ScreenAnnotation *annotation = nullptr;
};

template <class P> P *privateOf(ActionPrivate *d)
{
    // The cast is not checked at run time. P must be the type that the action's own constructor
    // allocated; another type would compile but read the wrong memory.
    return static_cast<P *>(d);
}

}

// GotoAction

GotoAction::GotoAction(const QString &fileName, const DocumentViewport &viewport)
    : Action(*new GotoActionPrivate)
{
    auto *d = privateOf<GotoActionPrivate>(d_ptr);
    d->fileName = fileName;
    d->viewport = viewport;
}

GotoAction::GotoAction(const QString &fileName, const QString &namedDestination)
    : Action(*new GotoActionPrivate)
{
    auto *d = privateOf<GotoActionPrivate>(d_ptr);
    d->fileName = fileName;
    d->namedDestination = namedDestination;
}

Action::ActionKind GotoAction::actionType() const
{
    return KindGoto;
}

QString GotoAction::actionTip() const
{
    const auto *d = privateOf<GotoActionPrivate>(d_ptr);
    // A file name wins over the viewport, so a link to a page in another file shows only the
    // external text.
    if (!d->fileName.isEmpty())
        return i18n("Open external file");
    // Page numbers count from 0 and are shown from 1: pageNumber 4 gives "Go to page 5".
    if (d->viewport.isValid())
        return i18n("Go to page %1", d->viewport.pageNumber + 1);
    // Reached when only a named destination is known, or nothing at all. This string is empty but
    // not null, unlike the base class's, so callers should test isEmpty().
    return QStringLiteral("");
}

bool GotoAction::isExternal() const
{
    // Only the file name decides this; a viewport or a named destination plays no part.
    return !privateOf<GotoActionPrivate>(d_ptr)->fileName.isEmpty();
}

QString GotoAction::fileName() const
{
    return privateOf<GotoActionPrivate>(d_ptr)->fileName;
}

DocumentViewport GotoAction::destViewport() const
{
    return privateOf<GotoActionPrivate>(d_ptr)->viewport;
}

QString GotoAction::destinationName() const
{
    return privateOf<GotoActionPrivate>(d_ptr)->namedDestination;
}

// ExecuteAction

ExecuteAction::ExecuteAction(const QString &fileName, const QString &parameters)
    : Action(*new ExecuteActionPrivate)
{
    auto *d = privateOf<ExecuteActionPrivate>(d_ptr);
    d->fileName = fileName;
    d->parameters = parameters;
}

Action::ActionKind ExecuteAction::actionType() const
{
    return KindExecute;
}

QString ExecuteAction::actionTip() const
{
    // Shows the file name alone; the parameters are not part of the tip.
    return i18n("Execute '%1'...", privateOf<ExecuteActionPrivate>(d_ptr)->fileName);
}

QString ExecuteAction::fileName() const
{
    return privateOf<ExecuteActionPrivate>(d_ptr)->fileName;
}

QString ExecuteAction::parameters() const
{
    return privateOf<ExecuteActionPrivate>(d_ptr)->parameters;
}

// BrowseAction

BrowseAction::BrowseAction(const QString &url)
    : Action(*new BrowseActionPrivate)
{
    privateOf<BrowseActionPrivate>(d_ptr)->url = url;
}

Action::ActionKind BrowseAction::actionType() const
{
    return KindBrowse;
}

QString BrowseAction::actionTip() const
{
    const QString &url = privateOf<BrowseActionPrivate>(d_ptr)->url;
    QString source;
    int row = 0;
    int column = 0;
    // The three variables are used only when the URL is recognised as a LilyPond source reference;
    // the tip then names the source place. Other URLs are shown as they are.
    if (extractLilyPondSourceReference(url, &source, &row, &column))
        return sourceReferenceToolTip(source, row, column);
    return url;
}

QString BrowseAction::url() const
{
    return privateOf<BrowseActionPrivate>(d_ptr)->url;
}

// DocumentAction

DocumentAction::DocumentAction(DocumentActionType documentActionType)
    : Action(*new DocumentActionPrivate)
{
    privateOf<DocumentActionPrivate>(d_ptr)->type = documentActionType;
}

Action::ActionKind DocumentAction::actionType() const
{
    return KindDocument;
}

QString DocumentAction::actionTip() const
{
    // There is no default label, so a compiler can warn when a new enumerator is not handled here.
    switch (privateOf<DocumentActionPrivate>(d_ptr)->type) {
    case DocFirstPage:
        return i18n("First Page");
    case DocPreviousPage:
        return i18n("Previous Page");
    case DocNextPage:
        return i18n("Next Page");
    case DocLastPage:
        return i18n("Last Page");
    case DocBack:
        return i18n("Back");
    case DocForward:
        return i18n("Forward");
    case DocQuit:
        return i18n("Quit");
    case DocStartPresentation:
        return i18n("Start Presentation");
    case DocEndPresentation:
        return i18n("End Presentation");
    case DocFind:
        return i18n("Find...");
    case DocGoToPage:
        return i18n("Go To Page...");
    case DocClose:
        // DocClose has no tip and leaves through the null string below, as would a value outside
        // the enumeration.
        break;
    }
    return QString();
}

DocumentAction::DocumentActionType DocumentAction::documentActionType() const
{
    return privateOf<DocumentActionPrivate>(d_ptr)->type;
}

// SoundAction

SoundAction::SoundAction(double volume, bool synchronous, bool repeat, bool mix, Sound *sound)
    : Action(*new SoundActionPrivate)
{
    auto *d = privateOf<SoundActionPrivate>(d_ptr);
    d->volume = volume;
    d->synchronous = synchronous;
    d->repeat = repeat;
    d->mix = mix;
    // From here on the private object owns the sound; the caller must not delete it.
    d->sound = sound;
}

// Nothing to do here: the sound goes when ~Action, which runs after this, deletes the private
// object.
SoundAction::~SoundAction() = default;

Action::ActionKind SoundAction::actionType() const
{
    return KindSound;
}

QString SoundAction::actionTip() const
{
    return i18n("Play sound...");
}

double SoundAction::volume() const
{
    return privateOf<SoundActionPrivate>(d_ptr)->volume;
}

bool SoundAction::synchronous() const
{
    return privateOf<SoundActionPrivate>(d_ptr)->synchronous;
}

bool SoundAction::repeat() const
{
    return privateOf<SoundActionPrivate>(d_ptr)->repeat;
}

bool SoundAction::mix() const
{
    return privateOf<SoundActionPrivate>(d_ptr)->mix;
}

Sound *SoundAction::sound() const
{
    // The action keeps ownership, so the pointer is valid only while the action lives.
    return privateOf<SoundActionPrivate>(d_ptr)->sound;
}

// ScriptAction

ScriptAction::ScriptAction(ScriptType type, const QString &script)
    : Action(*new ScriptActionPrivate)
{
    auto *d = privateOf<ScriptActionPrivate>(d_ptr);
    d->type = type;
    d->script = script;
}

Action::ActionKind ScriptAction::actionType() const
{
    return KindScript;
}

QString ScriptAction::actionTip() const
{
    // Script types other than JavaScript get a null string.
    return privateOf<ScriptActionPrivate>(d_ptr)->type == ScriptJavaScript ? i18n("JavaScript Script") : QString();
}

ScriptType ScriptAction::scriptType() const
{
    return privateOf<ScriptActionPrivate>(d_ptr)->type;
}

QString ScriptAction::script() const
{
    return privateOf<ScriptActionPrivate>(d_ptr)->script;
}

// MovieAction

MovieAction::MovieAction(OperationType operation)
    : Action(*new MovieActionPrivate)
{
    // The annotation is not a constructor argument; annotation() returns null until
    // setAnnotation() has been called.
    privateOf<MovieActionPrivate>(d_ptr)->operation = operation;
}

Action::ActionKind MovieAction::actionType() const
{
    return KindMovie;
}

QString MovieAction::actionTip() const
{
    return i18n("Play movie...");
}

MovieAction::OperationType MovieAction::operation() const
{
    return privateOf<MovieActionPrivate>(d_ptr)->operation;
}

void MovieAction::setAnnotation(MovieAnnotation *annotation)
{
    // Replaces the pointer only; an annotation set before is neither deleted nor told.
    privateOf<MovieActionPrivate>(d_ptr)->annotation = annotation;
}

MovieAnnotation *MovieAction::annotation() const
{
    return privateOf<MovieActionPrivate>(d_ptr)->annotation;
}

// RenditionAction

RenditionAction::RenditionAction(OperationType operation, Movie *movie, ScriptType scriptType, const QString &script)
    : Action(*new RenditionActionPrivate)
{
    auto *d = privateOf<RenditionActionPrivate>(d_ptr);
    d->operation = operation;
    d->movie = movie;
    d->scriptType = scriptType;
    d->script = script;
}

Action::ActionKind RenditionAction::actionType() const
{
    return KindRendition;
}

QString RenditionAction::actionTip() const
{
    const auto *d = privateOf<RenditionActionPrivate>(d_ptr);
    // The operation comes first: an action that plays a movie and also has a script shows "Play
    // movie". The script type matters only for RenditionNone.
    switch (d->operation) {
    case RenditionPlay:
        return i18n("Play movie");
    case RenditionStop:
        return i18n("Stop movie");
    case RenditionPause:
        return i18n("Pause movie");
    case RenditionResume:
        return i18n("Resume movie");
    case RenditionNone:
        break;
    }
    // Goes by the script type and does not look at the script text; types other than JavaScript
    // give a null string.
    return d->scriptType == ScriptJavaScript ? i18n("JavaScript Script") : QString();
}

RenditionAction::OperationType RenditionAction::operation() const
{
    return privateOf<RenditionActionPrivate>(d_ptr)->operation;
}

Movie *RenditionAction::movie() const
{
    // Returns the pointer given to the constructor, which may be null if the caller passed null.
    return privateOf<RenditionActionPrivate>(d_ptr)->movie;
}

ScriptType RenditionAction::scriptType() const
{
    return privateOf<RenditionActionPrivate>(d_ptr)->scriptType;
}

QString RenditionAction::script() const
{
    return privateOf<RenditionActionPrivate>(d_ptr)->script;
}

void RenditionAction::setAnnotation(ScreenAnnotation *annotation)
{
    // May be called again; as for movies, the earlier annotation is left to whoever owns it.
    privateOf<RenditionActionPrivate>(d_ptr)->annotation = annotation;
}

ScreenAnnotation *RenditionAction::annotation() const
{
    return privateOf<RenditionActionPrivate>(d_ptr)->annotation;
}

}
