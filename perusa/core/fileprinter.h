#ifndef PERUSA_FILEPRINTER_H
#define PERUSA_FILEPRINTER_H

#include "generator.h"

#include <QList>
#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Perusa
{

// Prints a finished PostScript or PDF file that a back-end has written:
// moves, copies or converts it to the chosen output file, or hands it to the
// system's print command with options from the printer settings. Holds no
// state; every operation stands alone.
class FilePrinter
{
public:
    enum FileDeletePolicy { CallerDeletesFile = 0, PrinterDeletesFile = 1 };
    enum PageSelectPolicy { CallerSelectsPages = 0, PrinterSelectsPages = 1 };

    // 0 on success, the exit status of a failed command, or a negative code
    // (see printError).
    static int printFile(QPrinter &printer, const QString &file, QPrinter::Orientation documentOrientation,
                         FileDeletePolicy fileDeletePolicy = CallerDeletesFile,
                         PageSelectPolicy pageSelectPolicy = CallerSelectsPages, const QString &pageRange = QString());

    // The 1-based pages to print.
    static QList<int> pageList(QPrinter &printer, int lastPage, int currentPage, const QList<int> &selectedPageList);
    static QList<int> pageList(QPrinter &printer, int lastPage, const QList<int> &selectedPageList);
    static QString pageRange(QPrinter &printer, int lastPage, const QList<int> &selectedPageList);
    static QString pageListToPageRange(const QList<int> &pageList);

    // The paper size in PostScript points, -1 x -1 when unknown.
    static QSize psPaperSize(QPrinter &printer);

    static Generator::PrintError printError(int result);

    static bool ps2pdfAvailable();
    static bool pdf2psAvailable();
    static bool cupsAvailable();
    static bool detectCupsService();
    static bool detectCupsConfig();

    static int doPrintFiles(QPrinter &printer, const QStringList &files, FileDeletePolicy fileDeletePolicy,
                            PageSelectPolicy pageSelectPolicy, const QString &pageRange,
                            QPrinter::Orientation documentOrientation);

    // The options for the bare command name, without the files.
    static QStringList printArguments(QPrinter &printer, FileDeletePolicy fileDeletePolicy,
                                      PageSelectPolicy pageSelectPolicy, bool useCupsOptions, const QString &pageRange,
                                      const QString &command, QPrinter::Orientation documentOrientation);

    static QStringList destination(QPrinter &printer, const QString &command);
    static QStringList copies(QPrinter &printer, const QString &command);
    static QStringList jobname(QPrinter &printer, const QString &command);
    static QStringList pages(QPrinter &printer, PageSelectPolicy pageSelectPolicy, const QString &pageRange,
                             bool useCupsOptions, const QString &command);
    static QStringList deleteFile(QPrinter &printer, FileDeletePolicy fileDeletePolicy, const QString &command);
    static QStringList cupsOptions(QPrinter &printer, QPrinter::Orientation documentOrientation);

    static QStringList optionMedia(QPrinter &printer);
    static QStringList optionOrientation(QPrinter &printer, QPrinter::Orientation documentOrientation);
    static QStringList optionDoubleSidedPrinting(QPrinter &printer);
    static QStringList optionPageOrder(QPrinter &printer);
    static QStringList optionCollateCopies(QPrinter &printer);
    static QStringList optionPageMargins(QPrinter &printer);
    static QStringList optionCupsProperties(QPrinter &printer);

    static QString mediaPageSize(QPrinter &printer);
    static QString mediaPaperSource(QPrinter &printer);
    // The names behind the two above, by the printer's enumeration value.
    static QString pageSizeName(int pageSize);
    static QString paperSourceName(int paperSource);
};

}

#endif
