#ifndef VFILEDIALOG_H
#define VFILEDIALOG_H

// The platform's open and save dialogs, through the dialog responder.
// Filters are "pattern list|description" lines ("*.cpp *.h|C++ Files"), or
// MIME type names separated by spaces.

#include "vurl.h"

#include <QFlags>
#include <QStringList>

class QFileDialog;
class QWidget;

class VFileDialog
{
public:
    enum Option { None = 0x00, ConfirmOverwrite = 0x01, ShowInlinePreview = 0x02 };
    Q_DECLARE_FLAGS(Options, Option)

    // Empty (or an empty list) when the user cancels.
    static QString getOpenFileName(const VUrl &startDir = VUrl(), const QString &filter = QString(),
                                   QWidget *parent = nullptr, const QString &caption = QString());
    static QStringList getOpenFileNames(const VUrl &startDir = VUrl(), const QString &filter = QString(),
                                        QWidget *parent = nullptr, const QString &caption = QString());
    static VUrl getOpenUrl(const VUrl &startDir = VUrl(), const QString &filter = QString(), QWidget *parent = nullptr,
                           const QString &caption = QString());
    static VUrl::List getOpenUrls(const VUrl &startDir = VUrl(), const QString &filter = QString(),
                                  QWidget *parent = nullptr, const QString &caption = QString());
    static QString getSaveFileName(const VUrl &startDir = VUrl(), const QString &filter = QString(),
                                   QWidget *parent = nullptr, const QString &caption = QString(),
                                   Options options = None);
    static VUrl getSaveUrl(const VUrl &startDir = VUrl(), const QString &filter = QString(), QWidget *parent = nullptr,
                           const QString &caption = QString(), Options options = None);
    static QString getExistingDirectory(const VUrl &startDir = VUrl(), QWidget *parent = nullptr,
                                        const QString &caption = QString());

    // Where a dialog asked to start at startDir opens. A start of the form
    // "vfiledialog:///<key>/<name>" (or "vfiledialog:///<key>") means the last
    // folder chosen under <key>, the current folder when there is none yet,
    // with <name> as the proposed file; recentDirKey gets <key>. Any other
    // start is returned as it is and recentDirKey is emptied.
    static VUrl getStartUrl(const VUrl &startDir, QString &recentDirKey, QString *fileName = nullptr);
    // Remembers folder as the last one chosen under key.
    static void setRecentFolder(const QString &key, const QString &folder);
    static QString recentFolder(const QString &key);

    // The filter in the toolkit's form ("C++ Files (*.cpp *.h);;...").
    static QString toQtFilter(const QString &filter);
    // Makes the detail columns of the dialog (size, type, date) as wide as
    // their entries, the name column taking the rest; every dialog that run
    // shows gets it.
    static void sizeColumnsToContents(QFileDialog *dialog);
    // The chosen entries of one request: through the responder, or the real dialog.
    static QStringList run(const QString &variant, const VUrl &startDir, const QString &filter, QWidget *parent,
                           const QString &caption, Options options, bool *accepted = nullptr);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VFileDialog::Options)

#endif
