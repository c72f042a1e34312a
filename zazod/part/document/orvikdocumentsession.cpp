// Session settings.

#include "orvikdocument.h"
#include "orvikdocument_p.h"
#include "orvikautoindent.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikfiletype.h"
#include "orvikonthefly.h"
#include "orvikprinter.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include <vglobal.h>
#include <vlocalizedstring.h>
#include <vstandarddirs.h>
#include <vconfiggroup.h>
#include <penna/editor.h>
#include <QApplication>
#include <QColor>
#include <QDBusConnection>
#include <QPixmap>

// Saves a document's session settings to a config group and restores them from it. The plain pair
// of methods passes SkipNone to the parameterized pair, where each skip flag leaves out one of
// URL, encoding, mode and highlighting. Indentation mode and bookmarks have no flag and are
// handled on each full run. Reading depends on its order: the encoding goes before the open, the
// rest after it.
void ZazodDocument::readSessionConfig(const VConfigGroup &config)
{
    readParameterizedSessionConfig(config, SkipNone);
}

void ZazodDocument::writeSessionConfig(VConfigGroup &config)
{
    writeParameterizedSessionConfig(config, SkipNone);
}

void ZazodDocument::readParameterizedSessionConfig(const VConfigGroup &config, unsigned long configParameters)
{
    // The encoding first, so that the open below uses it.
    if (!(configParameters & SkipEncoding)) {
        const QString encoding = config.readEntry("Encoding", QString());
        if (!encoding.isEmpty() && encoding != this->encoding())
            setEncoding(encoding);
    }

    // completed() is sent by hand when no open is started, so that a listener waiting for the end
    // of loading is not left waiting.
    if (configParameters & SkipUrl) {
        emit completed();
    } else {
        const VUrl url(config.readEntry("URL", QString()));
        if (!url.isEmpty() && url.isValid())
            openUrl(url);
        else
            emit completed();
    }

    // Applied after the open: a file that opened at once takes them over what
    // detection chose; neither counts as the user's choice.
    // A name the registry does not know (a type removed since) is passed over.
    if (!(configParameters & SkipMode) && config.hasKey(QStringLiteral("Mode"))) {
        // hasKey() has made sure of the entry, so a session without a stored mode leaves the
        // detected one alone.
        const QString name = config.readEntry("Mode", mode());
        if (!ZazodGlobal::self()->modeManager()->fileType(name).name.isEmpty())
            updateFileType(name, false);
    }

    if (!(configParameters & SkipHighlighting) && config.hasKey(QStringLiteral("Highlighting"))) {
        // nameFind() gives a negative index for an unknown name; the current highlighting then
        // stays.
        const int index = ZazodGlobal::self()->hlManager()->nameFind(config.readEntry("Highlighting", QString()));
        if (index >= 0)
            d->m_buffer->setHighlight(index);
    }

    // The current mode is the default, so a missing entry changes nothing.
    d->m_config->setIndentationMode(config.readEntry("Indentation Mode", d->m_config->indentationMode()));

    const QList<int> bookmarks = config.readEntry("Bookmarks", QList<int>());
    for (int line : bookmarks)
        addMark(line, markType01);
}

void ZazodDocument::writeParameterizedSessionConfig(VConfigGroup &config, unsigned long configParameters)
{
    // Temporary files do not come back with a session.
    if (url().isLocalFile()) {
        // relativeLocation() returns the path unchanged when it is not below the "tmp"
        // directories. A different result means a temporary file, and then nothing at all is
        // written, not even the encoding.
        const QString path = url().toLocalFile();
        if (VGlobal::dirs()->relativeLocation("tmp", path) != path)
            return;
    }

    if (!(configParameters & SkipUrl))
        config.writeEntry("URL", url().prettyUrl());
    if (!(configParameters & SkipEncoding))
        config.writeEntry("Encoding", encoding());
    if (!(configParameters & SkipMode))
        config.writeEntry("Mode", mode());
    if (!(configParameters & SkipHighlighting))
        config.writeEntry("Highlighting", highlightingMode());
    config.writeEntry("Indentation Mode", d->m_config->indentationMode());

    QList<int> bookmarks;
    for (auto it = d->marks.m_marks.cbegin(); it != d->marks.m_marks.cend(); ++it) {
        // A mark's type is a set of bits, so a line carrying other marks besides the bookmark is
        // found too. Only the line number is stored; the other bits are not saved.
        if (it.value()->type & markType01)
            bookmarks.append(it.value()->line);
    }
    config.writeEntry("Bookmarks", bookmarks);
}
