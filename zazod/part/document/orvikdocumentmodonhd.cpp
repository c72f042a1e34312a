// Changes of the file on disk and reloading.

#include "orvikdocument.h"
#include "orvikdocument_p.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikmodonhdprompt.h"
#include "orvikview.h"

#include <vencodingfiledialog.h>
#include <vguiitem.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vstandardguiitem.h>
#include <vstringhandler.h>

#include <penna/mark.h>

#include <QList>
#include <QPair>

// ---------------------------------------------------------------- watcher

void ZazodDocument::slotModOnHdDirty(const QString &path)
{
    // The watcher reports every path it follows, so notices for other files are dropped here.
    if (path != dirWatchPath())
        return;
    // Repeated notices with the same reason are dropped, so one outside change gives one signal. A
    // different earlier reason does not stop the notice: a file marked deleted that is now
    // reported as modified goes on to the digest test.
    if (d->diskState.m_modOnHd && d->diskState.m_modOnHdReason == OnDiskModified)
        return;

    // A touch, or a program that wrote the same bytes again, changes
    // nothing. The digest compared here follows the notices; the journal
    // keeps the digest of the text it applies to.
    if (!digest().isEmpty()) {
        // createDigest() replaces the stored digest, so the old value must be copied before the
        // call. If the new digest cannot be made, the change is reported rather than passed over.
        const QByteArray oldDigest = digest();
        if (createDigest() && oldDigest == digest())
            return;
    }

    d->diskState.m_modOnHd = true;
    d->diskState.m_modOnHdReason = OnDiskModified;
    // A state of -1 would swallow the next question. It was meant for an earlier event, so a fresh
    // change sets it back to 0. A state of 1, with the dialog open, is left alone.
    if (d->diskState.m_modOnHdPromptState == -1)
        d->diskState.m_modOnHdPromptState = 0;
    emit modifiedOnDisk(this, d->diskState.m_modOnHd, d->diskState.m_modOnHdReason);
}

// Works like the dirty notice but without the digest test: a file that reappears is reported even
// when its content is the same as before.
void ZazodDocument::slotModOnHdCreated(const QString &path)
{
    if (path != dirWatchPath())
        return;
    if (d->diskState.m_modOnHd && d->diskState.m_modOnHdReason == OnDiskCreated)
        return;
    d->diskState.m_modOnHd = true;
    d->diskState.m_modOnHdReason = OnDiskCreated;
    if (d->diskState.m_modOnHdPromptState == -1)
        d->diskState.m_modOnHdPromptState = 0;
    emit modifiedOnDisk(this, d->diskState.m_modOnHd, d->diskState.m_modOnHdReason);
}

// No digest is compared, since there is no file left to read. A later created notice carries
// another reason and therefore gets through the check for repeats.
void ZazodDocument::slotModOnHdDeleted(const QString &path)
{
    if (path != dirWatchPath())
        return;
    if (d->diskState.m_modOnHd && d->diskState.m_modOnHdReason == OnDiskDeleted)
        return;
    d->diskState.m_modOnHd = true;
    d->diskState.m_modOnHdReason = OnDiskDeleted;
    if (d->diskState.m_modOnHdPromptState == -1)
        d->diskState.m_modOnHdPromptState = 0;
    emit modifiedOnDisk(this, d->diskState.m_modOnHd, d->diskState.m_modOnHdReason);
}

// ---------------------------------------------------------------- state

void ZazodDocument::setModifiedOnDisk(ModifiedOnDiskReason reason)
{
    d->diskState.m_modOnHdReason = reason;
    // The flag is derived from the reason, so the two cannot disagree after this call. The signal
    // is sent even when nothing changed.
    d->diskState.m_modOnHd = reason != OnDiskUnmodified;
    emit modifiedOnDisk(this, d->diskState.m_modOnHd, reason);
}

void ZazodDocument::setModifiedOnDiskWarning(bool on)
{
    d->diskState.m_modOnHdWarning = on;
}

// The value -1 is used up by the next call of slotModifiedOnDisk(), which only resets it to 0. A
// new watcher notice cancels it as well.
void ZazodDocument::ignoreModifiedOnDiskOnce()
{
    d->diskState.m_modOnHdPromptState = -1;
}

// Builds the sentence from the current reason and shortens long names to 40 characters. With no
// outside change the result is an empty string.
QString ZazodDocument::reasonedMOHString() const
{
    const QString name = VStringHandler::csqueeze(url().pathOrUrl(), 40);
    switch (d->diskState.m_modOnHdReason) {
    case OnDiskModified:
        return i18n("The file '%1' was modified by another program.", name);
    case OnDiskCreated:
        return i18n("The file '%1' was created by another program.", name);
    case OnDiskDeleted:
        return i18n("The file '%1' was deleted by another program.", name);
    case OnDiskUnmodified:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------- the question

void ZazodDocument::slotModifiedOnDisk(Penna::View *view)
{
    Q_UNUSED(view);

    // The focus coming back from a dialog asks nothing.
    if (d->diskState.m_modOnHdPromptState == -1) {
        d->diskState.m_modOnHdPromptState = 0;
        return;
    }
    // State 1 means the dialog is already open. It runs its own event loop, in which a focus
    // change could call this slot again and stack a second dialog.
    if (!d->diskState.m_modOnHdWarning || d->diskState.m_modOnHdPromptState == 1 || !d->diskState.m_modOnHd
        || url().isEmpty())
        return;

    d->diskState.m_modOnHdPromptState = 1;

    // The inner block destroys the prompt before the answer is handled, so the reload or the file
    // dialog below does not run with the prompt still alive.
    int result;
    {
        ZazodModOnHdPrompt prompt(this, d->diskState.m_modOnHdReason, reasonedMOHString(), dialogParent());
        result = prompt.exec();
    }

    switch (result) {
    case ZazodModOnHdPrompt::Reload:
        // Must be cleared before documentReload(), which would otherwise ask its own question
        // about the same change. State 1 is held until the reload is over, so a focus change
        // meanwhile asks nothing.
        d->diskState.m_modOnHd = false;
        emit modifiedOnDisk(this, false, OnDiskUnmodified);
        documentReload();
        d->diskState.m_modOnHdPromptState = 0;
        break;
    case ZazodModOnHdPrompt::Save: {
        // Cleared for the time of the save and set again below if the user cancels, declines to
        // overwrite or the save fails, so that the change is not forgotten.
        d->diskState.m_modOnHd = false;
        QWidget *parent = dialogParent();
        const VEncodingFileDialog::Result chosen = VEncodingFileDialog::getSaveUrlAndEncoding(
            config()->encoding(), url().url(), QString(), parent, i18n("Save File"));
        // The order of the tests matters: first() may only be called on a list that is not empty,
        // and checkOverwrite() is asked only about a real target.
        if (chosen.URLs.isEmpty() || chosen.URLs.first().isEmpty() || !checkOverwrite(chosen.URLs.first(), parent)) {
            d->diskState.m_modOnHd = true;
        } else {
            setEncoding(chosen.encoding);
            if (saveAs(chosen.URLs.first())) {
                emit modifiedOnDisk(this, false, OnDiskUnmodified);
            } else {
                VMessageBox::error(parent, i18n("Save failed"));
                d->diskState.m_modOnHd = true;
            }
        }
        d->diskState.m_modOnHdPromptState = 0;
        break;
    }
    case ZazodModOnHdPrompt::Overwrite:
        // The outside change is given up first, and the state is back at 0 before save() runs.
        d->diskState.m_modOnHd = false;
        emit modifiedOnDisk(this, false, OnDiskUnmodified);
        d->diskState.m_modOnHdPromptState = 0;
        save();
        break;
    case ZazodModOnHdPrompt::Ignore:
        // Only the flag is cleared; the stored reason stays. The watcher slots test both, so the
        // next notice is not taken for a repeat even if its reason is the same.
        d->diskState.m_modOnHd = false;
        emit modifiedOnDisk(this, false, OnDiskUnmodified);
        d->diskState.m_modOnHdPromptState = 0;
        break;
    default:
        // The next focus, save or close asks again, but not the focus that
        // returns from this dialog.
        d->diskState.m_modOnHdPromptState = -1;
        break;
    }
}

// ---------------------------------------------------------------- reloading

bool ZazodDocument::documentReload()
{
    if (url().isEmpty())
        return false;

    // Not reached with the flag set when the call comes from slotModifiedOnDisk(), where the user
    // has already chosen to reload.
    if (d->diskState.m_modOnHd && d->diskState.m_modOnHdWarning) {
        const int answer = VMessageBox::warningYesNoCancel(
            dialogParent(), reasonedMOHString() + QLatin1String("\n\n") + i18n("What do you want to do?"),
            i18n("File Was Changed on Disk"), VGuiItem(i18n("&Reload File"), QStringLiteral("view-refresh")),
            VGuiItem(i18n("&Ignore Changes"), QStringLiteral("dialog-warning")));
        // "Ignore" also forgets the change, while cancelling keeps the flag so that the question
        // can come again. Either way nothing is reloaded.
        if (answer != VMessageBox::Yes) {
            if (answer == VMessageBox::No) {
                d->diskState.m_modOnHd = false;
                d->diskState.m_modOnHdReason = OnDiskUnmodified;
                emit modifiedOnDisk(this, false, OnDiskUnmodified);
            }
            // The encoding choice counts for one reload only, so a refused reload uses it up too.
            d->m_userSetEncodingForNextReload = false;
            return false;
        }
    }

    emit aboutToReload(this);

    // The marks, each with the text of its line as it is now.
    QList<QPair<Penna::Mark, QString>> marks;
    // The marks are copied by value, so the list does not depend on what the open does with the
    // Mark objects.
    for (const Penna::Mark *mark : qAsConst(d->marks.m_marks))
        marks.append(qMakePair(*mark, line(mark->line)));

    // Mode, highlighting and active view are read before the open, which may replace them.
    const QString oldMode = mode();
    const bool modeByUser = fileTypeSetByUser();
    const QString oldHlMode = highlightingMode();
    ZazodView *oldActiveView = d->m_activeView;

    d->variables.m_storedVariables.clear();

    // One cursor per view, in the order of m_views; the loop after the open matches them by index.
    QList<Penna::Cursor> cursors;
    for (ZazodView *view : qAsConst(d->m_views))
        cursors.append(view->cursorPosition());

    d->m_reloading = true;
    const bool reopened = openUrl(url());
    d->m_userSetEncodingForNextReload = false;

    // What can be restored is restored even when the reopen failed.
    for (int i = 0; i < d->m_views.size() && i < cursors.size(); ++i) {
        ZazodView *view = d->m_views.at(i);
        setActiveView(view);
        // The remembered columns count characters: a tab width of one
        // keeps a cursor behind a tab where it was.
        view->setCursorPositionInternal(cursors.at(i), 1, false);
        if (view->isVisible())
            view->repaintText(false);
    }
    // The loop made each view active in turn, so the view that was active before is set again.
    setActiveView(oldActiveView);

    for (const auto &entry : qAsConst(marks)) {
        const Penna::Mark &mark = entry.first;
        if (mark.line < lines() && line(mark.line) == entry.second)
            setMark(mark.line, mark.type);
    }

    // A mode that was only detected is left to the new detection; one the user chose is put back.
    if (modeByUser)
        setMode(oldMode);
    setHighlightingMode(oldHlMode);

    // Sent after a failed open too, so each aboutToReload() has its counterpart; the return value
    // tells whether the open worked.
    emit reloaded(this);
    return reopened;
}
