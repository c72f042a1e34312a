#ifndef VRUN_H
#define VRUN_H

// Opens a URL with the application the desktop associates with its MIME type.

#include "vservice.h"
#include "vurl.h"

#include <QList>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace VRun
{
// True when an application was asked to open the URL. A temporary file is
// removed when this program ends (the opener may still be reading it).
bool runUrl(const VUrl &url, const QString &mimetype, QWidget *window, bool tempFile = false,
            bool runExecutables = true);

// Asks the desktop's opener (xdg-open on the PATH) to show the URL without
// waiting for it, and judges it by how it ends: outcome(false) when no opener
// is installed, it cannot start, or it exits with a failure or a crash, and
// outcome(true) when it exits with success, whenever that happens (never for
// an opener that never exits). Nothing is told once the context is gone.
// Arguments as runUrl's; the test opener of setOpener answers at once.
void runUrlWatched(const VUrl &url, const QString &mimetype, QObject *context,
                   const std::function<void(bool opened)> &outcome, bool tempFile = false, bool runExecutables = true);

// runUrlWatched, telling the user of a failure in a sorry box with text and
// caption, whenever it comes; the box has window as its parent while that lives.
void runUrlOrTell(const VUrl &url, const QString &mimetype, QWidget *window, const QString &text,
                  const QString &caption, bool tempFile = false, bool runExecutables = true);

// Whether opening the local file would start a program: it has the execute
// bit, or its type is an executable, a script or a desktop entry.
bool isExecutableFile(const VUrl &url, const QString &mimetype);

// Starts the application on the URLs, detached, with no shell in between:
// its Exec line becomes argument vectors (processDesktopExec) whose first
// word is the program. On failure an error box with this window as parent
// says why, and nothing is started. Temporary files are removed when this
// program ends.
bool run(const VService &service, const QList<VUrl> &urls, QWidget *window, bool tempFiles = false);

// The argument vectors the application's Exec line gives for the URLs: one,
// or one per URL when the line takes a single file ("%f", "%u") and several
// are given. Each file or URL is one argument whatever it holds. Empty, with
// the reason in *error, when the line does not parse: an open quote, shell
// syntax outside quotes, an unknown field code, or no program.
QList<QStringList> processDesktopExec(const VService &service, const QList<VUrl> &urls, QString *error = nullptr);

// Tests replace the desktop opener; null puts the desktop's back.
using Opener = std::function<bool(const VUrl &url, const QString &mimetype)>;
void setOpener(const Opener &opener);
}

#endif
