/*
 * Builds a menu of the text encodings that the charset service knows, in submenus by script, and
 * keeps one entry current. A pick goes from a submenu to _k_subActionTriggered, which emits the
 * name signal; that signal leads to setEncoding, which sets the document's encoding and reloads
 * the view. Opening the menu runs the other way: slotAboutToShow makes the entries if needed and
 * marks what matches the document. The marking code takes setEncoding off the signal meanwhile, so
 * the two directions do not feed each other.
 */
#include "orvikviewencodingaction.h"

#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikview.h"

#include <vcharsets.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vmenu.h>

#include <QTextCodec>

#include <algorithm>

class ZazodViewEncodingAction::Private
{
public:
    explicit Private(ZazodViewEncodingAction *parent)
        : q(parent)
    {
    }

    void init();
    // The entries, grouped by script; made once, when first needed.
    void fill();

    ZazodViewEncodingAction *q;
    bool filled = false;
    // The entry of the encoding in use; null until one becomes current.
    QAction *currentSubAction = nullptr;
};

void ZazodViewEncodingAction::Private::init()
{
    q->setToolBarMode(MenuMode);
}

void ZazodViewEncodingAction::Private::fill()
{
    if (filled)
        return;
    // Set before the entries are built, so a call that arrives while they are being added returns
    // at once.
    filled = true;

    QList<VSelectAction *> scripts;
    const QList<QStringList> encodingsByScript = VGlobal::charsets()->encodingsByScript();
    for (const QStringList &encodings : encodingsByScript) {
        if (encodings.isEmpty())
            continue;
        // The first string of a list names the script and the rest are its encodings: {S, a, b}
        // becomes a submenu S with the entries a and b.
        auto *script = new VSelectAction(encodings.first(), q);
        for (int i = 1; i < encodings.size(); ++i)
            script->addAction(encodings.at(i));
        connect(script, QOverload<QAction *>::of(&VSelectAction::triggered), q,
                &ZazodViewEncodingAction::_k_subActionTriggered);
        scripts.append(script);
    }

    // Plain comparison by character code, so the order does not depend on
    // the locale.
    std::stable_sort(scripts.begin(), scripts.end(),
                     [](VSelectAction *a, VSelectAction *b) { return a->text() < b->text(); });
    for (VSelectAction *script : qAsConst(scripts))
        q->addAction(script);
}

ZazodViewEncodingAction::ZazodViewEncodingAction(ZazodDocument *document, ZazodView *view, const QString &text,
                                                 QObject *parent)
    : VSelectAction(text, parent)
    , m_doc(document)
    , m_view(view)
    , d(new Private(this))
{
    d->init();
    // The base class's menu() is asked here because this class's own menu() would build the
    // entries during construction.
    connect(QAction::menu(), &QMenu::aboutToShow, this, &ZazodViewEncodingAction::slotAboutToShow);
    connect(this, QOverload<const QString &>::of(&VSelectAction::triggered), this,
            &ZazodViewEncodingAction::setEncoding);
}

// Defined here, where Private is a complete type, because the scoped pointer has to delete it.
ZazodViewEncodingAction::~ZazodViewEncodingAction() = default;

QMenu *ZazodViewEncodingAction::menu()
{
    d->fill();
    return QAction::menu();
}

void ZazodViewEncodingAction::_k_subActionTriggered(QAction *entry)
{
    // The encoding in use reloads nothing.
    if (d->currentSubAction == entry)
        return;
    d->currentSubAction = entry;

    bool ok = false;
    const int mib = mibForName(entry->text(), &ok);
    if (!ok)
        return;
    // The base class has to be named, since this class's triggered(QTextCodec *) hides the
    // overloads it inherits. The name goes out first, so setEncoding has run by the time the codec
    // signal is emitted.
    emit VSelectAction::triggered(entry->text());
    emit triggered(codecForMib(mib));
}

int ZazodViewEncodingAction::mibForName(const QString &name, bool *ok) const
{
    VCharsets *charsets = VGlobal::charsets();
    bool success = false;
    // A failed lookup is repeated with what encodingForName makes of the text, which is how a
    // descriptive name gets resolved.
    QTextCodec *codec = charsets->codecForName(name, success);
    if (!success)
        codec = charsets->codecForName(charsets->encodingForName(name), success);
    if (ok)
        *ok = success;

    // A lookup that succeeds without a codec object still reports success and yields 2, which
    // codecForMib turns into the locale's codec.
    if (success)
        return codec ? codec->mibEnum() : 2;
    vWarning(ZazodDebugArea::General).nospace() << "Invalid codec name: " << name;
    return 2;
}

QTextCodec *ZazodViewEncodingAction::codecForMib(int mib) const
{
    if (mib == 2)
        return QTextCodec::codecForLocale();
    return QTextCodec::codecForMib(mib);
}

QTextCodec *ZazodViewEncodingAction::currentCodec() const
{
    return codecForMib(currentCodecMib());
}

QString ZazodViewEncodingAction::currentCodecName() const
{
    return d->currentSubAction ? d->currentSubAction->text() : QString();
}

int ZazodViewEncodingAction::currentCodecMib() const
{
    return mibForName(currentCodecName());
}

bool ZazodViewEncodingAction::setCurrentCodec(QTextCodec *codec)
{
    // Marking entries is no choice of the user: nothing may reload.
    disconnect(this, QOverload<const QString &>::of(&VSelectAction::triggered), this,
               &ZazodViewEncodingAction::setEncoding);

    VCharsets *charsets = VGlobal::charsets();
    const QList<QAction *> scripts = menu()->actions();
    for (QAction *script : scripts) {
        if (!script->menu())
            continue;
        const QList<QAction *> entries = script->menu()->actions();
        for (QAction *entry : entries) {
            bool known = false;
            QTextCodec *entryCodec = charsets->codecForName(entry->text(), known);
            // A null codec matches no entry: the marks are cleared and currentSubAction keeps its
            // value.
            if (known && codec && entryCodec == codec) {
                d->currentSubAction = entry;
                entry->setChecked(true);
            } else {
                entry->setChecked(false);
            }
        }
    }

    connect(this, QOverload<const QString &>::of(&VSelectAction::triggered), this,
            &ZazodViewEncodingAction::setEncoding);
    return true;
}

bool ZazodViewEncodingAction::setCurrentCodec(const QString &name)
{
    return setCurrentCodec(VGlobal::charsets()->codecForName(name));
}

bool ZazodViewEncodingAction::setCurrentCodec(int mib)
{
    return setCurrentCodec(codecForMib(mib));
}

void ZazodViewEncodingAction::setEncoding(const QString &name)
{
    // Both settings have to be in place before reloadFile, since the reload is meant to use them.
    m_doc->setUserSetEncodingForNextReload();
    m_doc->setEncoding(name);
    m_view->reloadFile();
}

void ZazodViewEncodingAction::slotAboutToShow()
{
    // The entries are made when the menu first opens or is asked for,
    // before the current encoding is marked in them.
    d->fill();
    setCurrentCodec(VGlobal::charsets()->codecForName(m_doc->config()->encoding()));
}
