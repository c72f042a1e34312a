/*
 * Shows the platform's open, save and directory dialogs and remembers the last folder used under a
 * key. The static getters hand a variant name to run(), which asks the installed responder or
 * shows a QFileDialog, and returns an empty list on cancel. A start URL with the "vfiledialog"
 * scheme carries the key: getStartUrl() turns it into a real folder before the dialog, and
 * rememberFolder() stores the new folder after an accepted choice. Column sizing for the detail
 * view sits here too and also serves the encoding dialog.
 */
#include "vfiledialog.h"

#include "vconfiggroup.h"
#include "vdialogresponder.h"
#include "vglobal.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <QMimeDatabase>

namespace
{
VUrl toUrl(const QString &entry)
{
    // A cancelled request arrives here as an empty string and leaves as a default-constructed URL.
    if (entry.isEmpty()) {
        return VUrl();
    }
    return VUrl(entry);
}

const char *const recentDirsGroup = "Recent Dirs";

// The folder of the first chosen entry, remembered under key.
void rememberFolder(const QString &key, const QStringList &chosen)
{
    // Without a key, meaning the start URL had another scheme, nothing is stored.
    if (key.isEmpty() || chosen.isEmpty() || chosen.first().isEmpty()) {
        return;
    }
    const QString first = chosen.first();
    // An absolute path is taken as a path, anything else is parsed as a URL, since a responder may
    // answer with either.
    const VUrl url = first.startsWith(QLatin1Char('/')) ? VUrl::fromPath(first) : VUrl(first);
    // Only local folders are remembered; getStartUrl() checks the stored value on the local disk.
    if (!url.isLocalFile()) {
        return;
    }
    const QFileInfo info(url.toLocalFile());
    // Choosing "/home/docs/a.txt" stores "/home/docs", while choosing the existing directory
    // "/home/docs" stores that directory itself. A save name that does not exist yet counts as a
    // file.
    VFileDialog::setRecentFolder(key, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}
}

VUrl VFileDialog::getStartUrl(const VUrl &startDir, QString &recentDirKey, QString *fileName)
{
    // Cleared first, so for an ordinary URL the caller sees an empty key and run() remembers
    // nothing.
    recentDirKey.clear();
    if (fileName) {
        fileName->clear();
    }
    if (startDir.scheme() != QLatin1String("vfiledialog")) {
        return startDir;
    }
    // "vfiledialog:///<key>/<name>": the key is the first path segment.
    QString rest = startDir.path();
    while (rest.startsWith(QLatin1Char('/'))) {
        rest.remove(0, 1);
    }
    // Only the first slash divides, so a name may contain further slashes; with no slash the whole
    // rest is the key.
    const int slash = rest.indexOf(QLatin1Char('/'));
    recentDirKey = slash < 0 ? rest : rest.left(slash);
    const QString name = slash < 0 ? QString() : rest.mid(slash + 1);
    if (fileName) {
        *fileName = name;
    }
    QString folder = recentFolder(recentDirKey);
    // A key not used before, or a folder deleted since, falls back to the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::currentPath();
    }
    return VUrl::fromPath(name.isEmpty() ? folder : QDir(folder).filePath(name));
}

void VFileDialog::setRecentFolder(const QString &key, const QString &folder)
{
    if (key.isEmpty()) {
        return;
    }
    VConfigGroup group(VGlobal::config(), QString::fromLatin1(recentDirsGroup));
    group.writeEntry(key, folder);
    // Synced after each change rather than left for a later save of the configuration.
    group.sync();
}

QString VFileDialog::recentFolder(const QString &key)
{
    if (key.isEmpty()) {
        return QString();
    }
    return VConfigGroup(VGlobal::config(), QString::fromLatin1(recentDirsGroup)).readEntry(key, QString());
}

QString VFileDialog::toQtFilter(const QString &filter)
{
    if (filter.isEmpty()) {
        return QString();
    }
    QStringList parts;
    // A slash alone does not make a MIME list: a bar or an asterisk marks the filter as patterns.
    // "text/plain image/png" takes this branch, "*.png|Images" does not.
    if (!filter.contains(QLatin1Char('|')) && !filter.contains(QLatin1Char('*')) && filter.contains(QLatin1Char('/'))) {
        // MIME type names.
        QMimeDatabase db;
        for (const QString &name : filter.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QMimeType type = db.mimeTypeForName(name);
            // Unknown type names are skipped; if none is known the result is an empty filter.
            if (type.isValid()) {
                parts << type.filterString();
            }
        }
        return parts.join(QStringLiteral(";;"));
    }
    for (const QString &line : filter.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each line is "patterns|label", the reverse of Qt's order: "*.cpp *.h|C++ files" becomes
        // "C++ files (*.cpp *.h)". A line without a bar serves as its own label, so "*.txt" gives
        // "*.txt (*.txt)".
        const int bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            parts << QStringLiteral("%1 (%1)").arg(line.trimmed());
        } else {
            parts << QStringLiteral("%1 (%2)").arg(line.mid(bar + 1).trimmed(), line.left(bar).trimmed());
        }
    }
    return parts.join(QStringLiteral(";;"));
}

QStringList VFileDialog::run(const QString &variant, const VUrl &startDir, const QString &filter, QWidget *parent,
                             const QString &caption, Options options, bool *accepted)
{
    // Reset up front so that each early return reports a cancelled request; it lets a caller tell
    // cancelling from an empty choice.
    if (accepted) {
        *accepted = false;
    }
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::FileDialog;
        request.variant = variant;
        request.caption = caption;
        request.text = filter;
        // Passed on unresolved, so a responder sees the "vfiledialog" URL itself and not the
        // folder behind it.
        request.initialValue = startDir.url();
        request.options = int(options);
        request.parent = parent;
        const VDialogResponder::Answer answer = responder->respond(request);
        if (answer.result != QDialog::Accepted) {
            return QStringList();
        }
        if (accepted) {
            *accepted = true;
        }
        const QStringList chosen = answer.value.type() == QVariant::StringList ? answer.value.toStringList()
                                                                               : QStringList{answer.value.toString()};
        QString key;
        // Called only for the key; the returned URL is not needed. An answered request thus
        // updates the remembered folder just as a real dialog does.
        getStartUrl(startDir, key);
        rememberFolder(key, chosen);
        return chosen;
    }

    QString recentDirKey;
    const VUrl start = getStartUrl(startDir, recentDirKey);
    QFileDialog dialog(parent, caption, start.isLocalFile() ? start.toLocalFile() : start.url(), toQtFilter(filter));
    const bool save = variant.startsWith(QLatin1String("getSave"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The order matters: the directory variant is matched whole, then the plural names select
    // several files, and what remains is a single existing file. Save variants keep Qt's default
    // mode, so new names are accepted.
    if (variant == QLatin1String("getExistingDirectory")) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (variant.contains(QLatin1String("Names")) || variant.contains(QLatin1String("Urls"))) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else if (!save) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Qt's option is the negative one, hence the inversion: the dialog asks before overwriting
    // only if the caller passed ConfirmOverwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(options & ConfirmOverwrite));
    sizeColumnsToContents(&dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return QStringList();
    }
    if (accepted) {
        *accepted = true;
    }
    rememberFolder(recentDirKey, dialog.selectedFiles());
    return dialog.selectedFiles();
}

namespace
{
void fitDetailColumns(QFileDialog *dialog)
{
    const QList<QTreeView *> views = dialog->findChildren<QTreeView *>();
    for (QTreeView *view : views) {
        QHeaderView *header = view->header();
        // A tree with a single column has no detail columns to fit.
        if (header->count() < 2) {
            continue;
        }
        // Must be off, because stretching the last section would override the resize mode given to
        // it below. The first column then takes the width the others leave.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int section = 1; section < header->count(); ++section) {
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
        }
    }
}

// The toolkit builds the dialog's views when it is first shown.
class ColumnFitter : public QObject
{
public:
    // The dialog is the parent and deletes the filter with itself.
    explicit ColumnFitter(QFileDialog *dialog)
        : QObject(dialog)
    {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // The cast holds because the filter is installed on this dialog only. It runs on each
            // showing, and setting the same modes again changes nothing.
            fitDetailColumns(static_cast<QFileDialog *>(watched));
        }
        // False lets the dialog go on to handle the event itself.
        return false;
    }
};
}

void VFileDialog::sizeColumnsToContents(QFileDialog *dialog)
{
    // The toolkit's own dialog guesses the widths from sample texts, which
    // cut sizes such as "20.5 MiB" and "148 bytes".
    fitDetailColumns(dialog);
    // The call above covers views that already exist, this one those made by the time the dialog
    // is shown. The dialog owns the object, so no pointer is kept.
    new ColumnFitter(dialog);
}

QString VFileDialog::getOpenFileName(const VUrl &startDir, const QString &filter, QWidget *parent,
                                     const QString &caption)
{
    // value(0) gives a null string for the empty list of a cancelled dialog, so no size check is
    // needed.
    return run(QStringLiteral("getOpenFileName"), startDir, filter, parent, caption, None).value(0);
}

QStringList VFileDialog::getOpenFileNames(const VUrl &startDir, const QString &filter, QWidget *parent,
                                          const QString &caption)
{
    return run(QStringLiteral("getOpenFileNames"), startDir, filter, parent, caption, None);
}

VUrl VFileDialog::getOpenUrl(const VUrl &startDir, const QString &filter, QWidget *parent, const QString &caption)
{
    return toUrl(run(QStringLiteral("getOpenUrl"), startDir, filter, parent, caption, None).value(0));
}

VUrl::List VFileDialog::getOpenUrls(const VUrl &startDir, const QString &filter, QWidget *parent,
                                    const QString &caption)
{
    VUrl::List urls;
    for (const QString &entry : run(QStringLiteral("getOpenUrls"), startDir, filter, parent, caption, None)) {
        // An accepted answer without a value comes back as one empty string; skipping it keeps
        // blank URLs out of the list.
        if (!entry.isEmpty()) {
            urls << toUrl(entry);
        }
    }
    return urls;
}

QString VFileDialog::getSaveFileName(const VUrl &startDir, const QString &filter, QWidget *parent,
                                     const QString &caption, Options options)
{
    // Only the save functions let the caller pass options; the others use None.
    return run(QStringLiteral("getSaveFileName"), startDir, filter, parent, caption, options).value(0);
}

VUrl VFileDialog::getSaveUrl(const VUrl &startDir, const QString &filter, QWidget *parent, const QString &caption,
                             Options options)
{
    return toUrl(run(QStringLiteral("getSaveUrl"), startDir, filter, parent, caption, options).value(0));
}

QString VFileDialog::getExistingDirectory(const VUrl &startDir, QWidget *parent, const QString &caption)
{
    // This exact variant name is what run() compares with to offer directories only, so a filter
    // would have no use.
    return run(QStringLiteral("getExistingDirectory"), startDir, QString(), parent, caption, None).value(0);
}
