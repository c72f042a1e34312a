/*
 * Asks for files together with a text encoding, and returns both in one Result. The public getters
 * differ only in the variant name they pass to run(), which asks the installed responder or else
 * runs the dialog made by createDialog(). That name alone decides between opening and saving, and
 * between one file and several. Either way the chosen entries go through the same loop, which
 * fills the name and URL lists side by side.
 */
#include "vencodingfiledialog.h"

#include "vdialogresponder.h"
#include "vfiledialog.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QTextCodec>

#include <memory>

namespace
{
VEncodingFileDialog::Result run(const QString &variant, const QString &encoding, const QString &startDir,
                                const QString &filter, QWidget *parent, const QString &caption)
{
    VEncodingFileDialog::Result result;
    // Set before anything can be cancelled: a rejected request returns empty lists with the
    // caller's encoding unchanged.
    result.encoding = encoding;
    QStringList chosen;
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::EncodingFileDialog;
        request.variant = variant;
        request.caption = caption;
        request.text = filter;
        // The responder gets the start directory and filter as the caller gave them, not converted
        // for Qt.
        request.initialValue = startDir;
        request.details = encoding;
        request.parent = parent;
        const VDialogResponder::Answer answer = responder->respond(request);
        if (answer.result != QDialog::Accepted) {
            return result;
        }
        // An answer may hold a list or a single string. An unset value becomes a list of one empty
        // string, which the loop below drops, so an accepted answer without files gives empty
        // lists.
        chosen = answer.value.type() == QVariant::StringList ? answer.value.toStringList()
                                                             : QStringList{answer.value.toString()};
        // A responder that names no encoding keeps the preselected one.
        if (!answer.encoding.isEmpty()) {
            result.encoding = answer.encoding;
        }
    } else {
        // createDialog() leaves ownership to its caller, so the dialog is deleted here on both the
        // cancelled and the accepted path, without waiting for its parent.
        std::unique_ptr<QFileDialog> dialog(
            VEncodingFileDialog::createDialog(variant, encoding, startDir, filter, parent, caption));
        if (dialog->exec() != QDialog::Accepted) {
            return result;
        }
        chosen = dialog->selectedFiles();
        // The box is found by the object name createDialog() gives it, so the two names must stay
        // equal. Its text can differ from the requested encoding even if the user touched nothing,
        // because an unknown name is preselected as UTF-8.
        result.encoding = dialog->findChild<QComboBox *>(QStringLiteral("encoding"))->currentText();
    }
    for (const QString &entry : qAsConst(chosen)) {
        if (entry.isEmpty()) {
            continue;
        }
        const VUrl url(entry);
        result.URLs << url;
        result.fileNames << (url.isLocalFile() ? url.toLocalFile() : entry);
    }
    return result;
}
}

QFileDialog *VEncodingFileDialog::createDialog(const QString &variant, const QString &encoding, const QString &startDir,
                                              const QString &filter, QWidget *parent, const QString &caption)
{
    const VUrl start(startDir);
    auto *dialog = new QFileDialog(parent, caption, start.isLocalFile() ? start.toLocalFile() : startDir,
                                   VFileDialog::toQtFilter(filter));
    // Qt's own widget dialog is required, because a native one offers no layout in which to place
    // the encoding box.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = variant.startsWith(QLatin1String("getSave"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Whoever saves asks before overwriting (the document does, with its
    // own words): a second question from the dialog would only repeat it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    // For saving, the file mode stays at Qt's default, which accepts a name that does not exist
    // yet.
    if (!save) {
        // The plural decides: "getOpenUrlsAndEncoding" contains "Urls" and allows several files,
        // "getOpenUrlAndEncoding" does not and allows one. The test is case-sensitive, so a new
        // variant has to follow this spelling.
        dialog->setFileMode(variant.contains(QLatin1String("Names")) || variant.contains(QLatin1String("Urls"))
                                ? QFileDialog::ExistingFiles
                                : QFileDialog::ExistingFile);
    }
    VFileDialog::sizeColumnsToContents(dialog);
    auto *combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("encoding"));
    QStringList names;
    for (const QByteArray &name : QTextCodec::availableCodecs()) {
        names << QString::fromLatin1(name);
    }
    // Qt lists codec aliases as well as names, and a name can turn up more than once.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    combo->addItems(names);
    // Looked up after sorting, since the index must match the order in the box. The comparison is
    // exact, including case.
    const int current = names.indexOf(encoding);
    combo->setCurrentIndex(current >= 0 ? current : names.indexOf(QStringLiteral("UTF-8")));
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout())) {
        // Rows count from zero, so rowCount() is the first free row: with rows 0 to 3 in use, the
        // encoding goes into row 4, below Qt's own fields.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Encoding:"), dialog), row, 0);
        grid->addWidget(combo, row, 1);
    }
    return dialog;
}

VEncodingFileDialog::Result VEncodingFileDialog::getOpenFileNameAndEncoding(const QString &encoding,
                                                                            const QString &startDir,
                                                                            const QString &filter, QWidget *parent,
                                                                            const QString &caption)
{
    return run(QStringLiteral("getOpenFileNameAndEncoding"), encoding, startDir, filter, parent, caption);
}

VEncodingFileDialog::Result VEncodingFileDialog::getOpenFileNamesAndEncoding(const QString &encoding,
                                                                             const QString &startDir,
                                                                             const QString &filter, QWidget *parent,
                                                                             const QString &caption)
{
    // "Names" in the variant is what switches the dialog to multiple selection.
    return run(QStringLiteral("getOpenFileNamesAndEncoding"), encoding, startDir, filter, parent, caption);
}

VEncodingFileDialog::Result VEncodingFileDialog::getOpenUrlAndEncoding(const QString &encoding, const QString &startDir,
                                                                       const QString &filter, QWidget *parent,
                                                                       const QString &caption)
{
    return run(QStringLiteral("getOpenUrlAndEncoding"), encoding, startDir, filter, parent, caption);
}

VEncodingFileDialog::Result VEncodingFileDialog::getOpenUrlsAndEncoding(const QString &encoding,
                                                                        const QString &startDir, const QString &filter,
                                                                        QWidget *parent, const QString &caption)
{
    return run(QStringLiteral("getOpenUrlsAndEncoding"), encoding, startDir, filter, parent, caption);
}

VEncodingFileDialog::Result VEncodingFileDialog::getSaveFileNameAndEncoding(const QString &encoding,
                                                                            const QString &startDir,
                                                                            const QString &filter, QWidget *parent,
                                                                            const QString &caption)
{
    // The "getSave" prefix is what turns the dialog into a save dialog.
    return run(QStringLiteral("getSaveFileNameAndEncoding"), encoding, startDir, filter, parent, caption);
}

VEncodingFileDialog::Result VEncodingFileDialog::getSaveUrlAndEncoding(const QString &encoding, const QString &startDir,
                                                                       const QString &filter, QWidget *parent,
                                                                       const QString &caption)
{
    // Handled just like the file name variant; only a responder can tell the two apart, by the
    // variant text.
    return run(QStringLiteral("getSaveUrlAndEncoding"), encoding, startDir, filter, parent, caption);
}
