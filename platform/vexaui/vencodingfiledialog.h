#ifndef VENCODINGFILEDIALOG_H
#define VENCODINGFILEDIALOG_H

// Open and save dialogs that also let the user choose a text encoding; they
// pass through the dialog responder (whose answer carries the encoding).

#include "vurl.h"

#include <QStringList>

class QFileDialog;
class QWidget;

class VEncodingFileDialog
{
public:
    struct Result {
        QStringList fileNames;
        VUrl::List URLs;
        // The chosen encoding; the preselected one when the user kept it.
        QString encoding;
    };

    static Result getOpenFileNameAndEncoding(const QString &encoding = QString(), const QString &startDir = QString(),
                                             const QString &filter = QString(), QWidget *parent = nullptr,
                                             const QString &caption = QString());
    static Result getOpenFileNamesAndEncoding(const QString &encoding = QString(), const QString &startDir = QString(),
                                              const QString &filter = QString(), QWidget *parent = nullptr,
                                              const QString &caption = QString());
    static Result getOpenUrlAndEncoding(const QString &encoding = QString(), const QString &startDir = QString(),
                                        const QString &filter = QString(), QWidget *parent = nullptr,
                                        const QString &caption = QString());
    static Result getOpenUrlsAndEncoding(const QString &encoding = QString(), const QString &startDir = QString(),
                                         const QString &filter = QString(), QWidget *parent = nullptr,
                                         const QString &caption = QString());
    static Result getSaveFileNameAndEncoding(const QString &encoding = QString(), const QString &startDir = QString(),
                                             const QString &filter = QString(), QWidget *parent = nullptr,
                                             const QString &caption = QString());
    static Result getSaveUrlAndEncoding(const QString &encoding = QString(), const QString &startDir = QString(),
                                        const QString &filter = QString(), QWidget *parent = nullptr,
                                        const QString &caption = QString());

    // The dialog that the function named by variant ("getSaveUrlAndEncoding",
    // ...) shows when no responder answers, made but not run; the caller
    // owns it. Its encoding box is the child named "encoding". A save
    // dialog never asks about overwriting: the callers ask once themselves.
    static QFileDialog *createDialog(const QString &variant, const QString &encoding, const QString &startDir,
                                     const QString &filter, QWidget *parent, const QString &caption);
};

#endif
