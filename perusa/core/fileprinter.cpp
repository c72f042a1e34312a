/*
 * Sends a finished print file on its way by one of two routes, both entered through doPrintFiles,
 * which printFile calls with a single file. When the printer has an output file name, printToFile
 * moves, copies or converts the input under a temporary sibling name and then renames it over the
 * target. Otherwise the first print command found on the system runs with arguments built from the
 * QPrinter settings, where small helpers add options in the dialect of lp or lpr. Results are
 * integers, which printError turns into the generator's error values. The functions keep no state
 * between calls.
 */
#include "fileprinter.h"

#include "debugarea_p.h"
#include "vdebug.h"
#include "vprocess.h"
#include "vstandarddirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPageLayout>
#include <QPrintEngine>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

using namespace Perusa;

namespace
{

// The CUPS option list of the print engine: name/value pairs of strings.
const QPrintEngine::PrintEnginePropertyKey cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Compares the whole name, because "lp" is also the start of "lpr" and a prefix test would take
// the lpr family for lp.
bool isLp(const QString &command)
{
    return command == QLatin1String("lp");
}

// The prefix covers lpr, lpr-cups and lpr.cups, the candidates of doPrintFiles that share one
// option syntax.
bool isLprStyle(const QString &command)
{
    return command.startsWith(QLatin1String("lpr"));
}

bool isLandscape(const QPrinter &printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

// The id later serves as an index into the tables of pageSizeName and psPaperSize, once the Custom
// size has been dealt with.
int pageSizeId(const QPrinter &printer)
{
    return printer.pageLayout().pageSize().id();
}

QSizeF paperMillimetres(const QPrinter &printer)
{
    return printer.pageLayout().pageSize().size(QPageSize::Millimeter);
}

// Switch and value are two list entries, so a value that contains spaces stays one argument.
QStringList option(const QString &value)
{
    return QStringList() << QStringLiteral("-o") << value;
}

// At most maxBytes of the text's UTF-8 form, never cutting a character.
QString cutToUtf8Bytes(const QString &text, int maxBytes)
{
    // The limit counts encoded bytes, not characters, so the text has to be measured in its UTF-8
    // form.
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes)
        return text;
    // With 254 ASCII letters, one two-byte character and a limit of 255, the cut falls on the
    // second byte of that character and moves back to 254, which drops the character whole.
    // Reading the byte at the cut is in range because the text is known to be longer than the
    // limit.
    int cut = maxBytes;
    // Step back over the continuation bytes of the character the cut splits.
    while (cut > 0 && (uchar(utf8.at(cut)) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(utf8.constData(), cut);
}

// A name in the target's folder with its suffix, for output that replaces
// the target only once it is complete.
QString reserveSiblingName(const QString &target)
{
    // A target /home/report.pdf gives the pattern /home/.report-XXXXXX.pdf. Staying in the
    // target's folder keeps both names on one file system, which the final rename needs to work as
    // a single step.
    const QFileInfo info(target);
    const QString suffix = info.suffix();
    QString pattern = info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() + QStringLiteral("-XXXXXX");
    if (!suffix.isEmpty())
        pattern += QLatin1Char('.') + suffix;
    QTemporaryFile reserved(pattern);
    // The empty file must outlive this object, as its existence is what keeps the name taken until
    // the output is written.
    reserved.setAutoRemove(false);
    // The null name makes printToFile skip all work on the output and report -5.
    if (!reserved.open())
        return QString();
    const QString name = reserved.fileName();
    reserved.close();
    return name;
}

// Puts the finished output in place of the target in one step, so that a
// reader never sees half of it and the old file stays on failure.
bool replaceTarget(const QString &finished, const QString &target)
{
    // Uses the C library's rename because QFile::rename refuses to replace an existing file.
    return std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) == 0;
}

// The permissions a file the user creates gets: the reserved name was made
// private (0600), which a printed file must not keep.
bool giveNewFilePermissions(const QString &file)
{
    // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 then gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(file).constData(), 0666 & ~mask) == 0;
}

// A converter that exits 0 but wrote nothing has not printed: an empty
// PostScript or PDF file is no output.
bool wroteOutput(const QString &file)
{
    const QFileInfo info(file);
    return info.isFile() && info.size() > 0;
}

// Chooses by file suffix and output format between passing the input through and converting it.
// Everything is written to the reserved sibling first, and the target is touched only when that
// step has given 0.
int printToFile(QPrinter &printer, const QString &file, FilePrinter::FileDeletePolicy fileDeletePolicy)
{
    const QString target = printer.outputFileName();
    const QString inputSuffix = QFileInfo(file).suffix();
    const QString outputSuffix = QFileInfo(target).suffix();

    // Stays -5 when no name could be reserved or no branch below applies, for example for a pdf
    // input and a target ending in .txt.
    int result = -5;
    bool moved = false;
    const QString partial = reserveSiblingName(target);
    if (!partial.isEmpty()) {
        if (inputSuffix == outputSuffix) {
            // QFile::rename and QFile::copy both fail when the destination exists, so the reserved
            // empty file has to go first.
            QFile::remove(partial);
            if (fileDeletePolicy == FilePrinter::PrinterDeletesFile) {
                moved = QFile::rename(file, partial);
                result = moved ? 0 : -5;
            } else {
                // The caller still owns the input under this policy, so it is copied and left
                // where it is.
                result = QFile::copy(file, partial) ? 0 : -5;
            }
        } else if (inputSuffix == QLatin1String("ps") && printer.outputFormat() == QPrinter::PdfFormat
                   && FilePrinter::ps2pdfAvailable()) {
            // A positive exit status of the converter is passed on unchanged, and printError
            // reports it as a failed process.
            result = VProcess::execute(QStringLiteral("ps2pdf"), QStringList() << file << partial, -1);
            // The reserved file already exists with zero bytes, so its mere presence after the run
            // proves nothing; the size has to be checked.
            if (result == 0 && !wroteOutput(partial))
                result = -5;
        } else if (inputSuffix == QLatin1String("pdf") && outputSuffix == QLatin1String("ps")
                   && FilePrinter::pdf2psAvailable()) {
            // Qt 5 has no PostScript output format; the output file's name
            // asks for PostScript, as it chose that format under Qt 4.
            result = VProcess::execute(QStringLiteral("pdf2ps"), QStringList() << file << partial, -1);
            if (result == 0 && !wroteOutput(partial))
                result = -5;
        }
        // Permissions are set before the rename, so the file never appears under the target name
        // with the private mode of the reserved one.
        if (result == 0 && (!giveNewFilePermissions(partial) || !replaceTarget(partial, target))) {
            // The moved input must not be lost with the partial file.
            if (moved && QFile::rename(partial, file))
                moved = false;
            result = -5;
        }
        if (result != 0 && !moved)
            QFile::remove(partial);
    }

    if (fileDeletePolicy == FilePrinter::PrinterDeletesFile && !(moved && result == 0))
        QFile::remove(file);
    return result;
}

}

int FilePrinter::printFile(QPrinter &printer, const QString &file, QPrinter::Orientation documentOrientation,
                           FileDeletePolicy fileDeletePolicy, PageSelectPolicy pageSelectPolicy,
                           const QString &pageRange)
{
    return doPrintFiles(printer, QStringList(file), fileDeletePolicy, pageSelectPolicy, pageRange, documentOrientation);
}

// Checks the input before anything runs and returns its own code for each obstacle: -8 for an
// empty list, -7 for a missing file, -6 for a printer in an aborted or error state and -9 when no
// print command is found. These values must stay in step with the cases in printError.
int FilePrinter::doPrintFiles(QPrinter &printer, const QStringList &files, FileDeletePolicy fileDeletePolicy,
                              PageSelectPolicy pageSelectPolicy, const QString &pageRange,
                              QPrinter::Orientation documentOrientation)
{
    if (files.isEmpty())
        return -8;
    for (const QString &file : files) {
        if (!QFile::exists(file))
            return -7;
    }
    if (printer.printerState() == QPrinter::Aborted || printer.printerState() == QPrinter::Error)
        return -6;

    // An output file name means printing to a file, which needs neither a print command nor its
    // arguments.
    if (!printer.outputFileName().isEmpty())
        return printToFile(printer, files.first(), fileDeletePolicy);

    QString command;
    // The order is the preference: the names specific to CUPS come before plain lpr, and lp is the
    // last resort.
    const QStringList candidates = {QStringLiteral("lpr-cups"), QStringLiteral("lpr.cups"), QStringLiteral("lpr"),
                                    QStringLiteral("lp")};
    for (const QString &candidate : candidates) {
        if (!VStandardDirs::findExe(candidate).isEmpty()) {
            // Keeps the bare name rather than the path found, since isLp and isLprStyle compare
            // names and would match no path.
            command = candidate;
            break;
        }
    }
    if (command.isEmpty())
        return -9;

    const bool useCupsOptions = cupsAvailable();
    const QStringList arguments = printArguments(printer, fileDeletePolicy, pageSelectPolicy, useCupsOptions, pageRange,
                                                 command, documentOrientation)
                                  + files;
    vDebug(Perusa::DebugArea) << "Executing" << command << "with arguments" << arguments;
    // Besides an exit status this can yield -1 or -2, which printError reads as a crash and a
    // failed start; the checks above use neither value.
    return VProcess::execute(command, arguments, -1);
}

// Joins the pieces from the helpers, each of which returns an empty list when it has nothing to
// say for the given command. The files are not included, so the caller must append them at the
// end.
QStringList FilePrinter::printArguments(QPrinter &printer, FileDeletePolicy fileDeletePolicy,
                                        PageSelectPolicy pageSelectPolicy, bool useCupsOptions,
                                        const QString &pageRange, const QString &command,
                                        QPrinter::Orientation documentOrientation)
{
    QStringList arguments;
    arguments << destination(printer, command) << copies(printer, command) << jobname(printer, command)
              << pages(printer, pageSelectPolicy, pageRange, useCupsOptions, command);
    if (useCupsOptions)
        arguments << cupsOptions(printer, documentOrientation);
    arguments << deleteFile(printer, fileDeletePolicy, command);
    // Ends the options for lp, so that a file name beginning with a dash is still taken as a file.
    if (isLp(command))
        arguments << QStringLiteral("--");
    return arguments;
}

// The same letter differs between the commands: -P names the printer for lpr, but selects pages
// for lp in pages().
QStringList FilePrinter::destination(QPrinter &printer, const QString &command)
{
    if (isLp(command))
        return QStringList() << QStringLiteral("-d") << printer.printerName();
    if (isLprStyle(command))
        return QStringList() << QStringLiteral("-P") << printer.printerName();
    return QStringList();
}

QStringList FilePrinter::copies(QPrinter &printer, const QString &command)
{
    const int count = printer.copyCount();
    if (isLp(command))
        return QStringList() << QStringLiteral("-n") << QString::number(count);
    // The lpr form has no space between switch and number, so three copies become the single
    // argument -#3.
    if (isLprStyle(command))
        return QStringList() << QStringLiteral("-#%1").arg(count);
    return QStringList();
}

QStringList FilePrinter::jobname(QPrinter &printer, const QString &command)
{
    // Without a document name no title is passed, and the choice is left to the print command.
    if (printer.docName().isEmpty())
        return QStringList();
    if (isLp(command))
        return QStringList() << QStringLiteral("-t") << printer.docName();
    if (isLprStyle(command))
        return QStringList() << QStringLiteral("-J") << cutToUtf8Bytes(printer.docName(), 255);
    return QStringList();
}

// Restricts the printed pages only when the caller has left the selection to the printer;
// otherwise the file is taken to hold just the wanted pages. Pages 3 to 7 become "-P 3-7" for lp
// and "-o page-ranges=3-7" for lpr, the latter only with CUPS options enabled.
QStringList FilePrinter::pages(QPrinter &printer, PageSelectPolicy pageSelectPolicy, const QString &pageRange,
                               bool useCupsOptions, const QString &command)
{
    if (pageSelectPolicy != PrinterSelectsPages)
        return QStringList();
    QString range;
    // A selection has no first and last page in QPrinter, so its range must come from the caller
    // as text such as "1-3,5".
    if (printer.printRange() == QPrinter::Selection && !pageRange.isEmpty())
        range = pageRange;
    else if (printer.printRange() == QPrinter::PageRange)
        range = QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage());
    // Covers printing of all pages as well as a selection without a range: no option is given.
    if (range.isEmpty())
        return QStringList();
    if (isLp(command))
        return QStringList() << QStringLiteral("-P") << range;
    if (isLprStyle(command) && useCupsOptions)
        return option(QStringLiteral("page-ranges=%1").arg(range));
    return QStringList();
}

// Leaves the removal to lpr through -r, since the command must have read the file before it goes.
QStringList FilePrinter::deleteFile(QPrinter &printer, FileDeletePolicy fileDeletePolicy, const QString &command)
{
    Q_UNUSED(printer)
    if (fileDeletePolicy == PrinterDeletesFile && isLprStyle(command))
        return QStringList() << QStringLiteral("-r");
    return QStringList();
}

QStringList FilePrinter::cupsOptions(QPrinter &printer, QPrinter::Orientation documentOrientation)
{
    QStringList options;
    options << optionMedia(printer) << optionOrientation(printer, documentOrientation)
            << optionDoubleSidedPrinting(printer) << optionPageOrder(printer) << optionCollateCopies(printer)
            << optionPageMargins(printer) << optionCupsProperties(printer);
    return options;
}

// Size and source share one media option, separated by a comma: A4 from the lower tray gives
// "media=A4,Lower". A part without a name is left out, so A4 with the automatic source gives
// "media=A4".
QStringList FilePrinter::optionMedia(QPrinter &printer)
{
    const QString size = mediaPageSize(printer);
    const QString source = mediaPaperSource(printer);
    if (!size.isEmpty() && !source.isEmpty())
        return option(QStringLiteral("media=%1,%2").arg(size, source));
    if (!size.isEmpty())
        return option(QStringLiteral("media=%1").arg(size));
    if (!source.isEmpty())
        return option(QStringLiteral("media=%1").arg(source));
    return QStringList();
}

// The value is relative to the document, not the paper's own orientation: "landscape" is sent only
// when the two differ. A landscape document on a landscape printer setting therefore yields
// "portrait".
QStringList FilePrinter::optionOrientation(QPrinter &printer, QPrinter::Orientation documentOrientation)
{
    const QPrinter::Orientation orientation = isLandscape(printer) ? QPrinter::Landscape : QPrinter::Portrait;
    return option(documentOrientation == orientation ? QStringLiteral("portrait") : QStringLiteral("landscape"));
}

QStringList FilePrinter::optionDoubleSidedPrinting(QPrinter &printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return option(QStringLiteral("sides=one-sided"));
    case QPrinter::DuplexAuto:
        // Automatic duplex follows the page: a landscape sheet is turned on its short edge and a
        // portrait one on its long edge.
        return option(isLandscape(printer) ? QStringLiteral("sides=two-sided-short-edge")
                                           : QStringLiteral("sides=two-sided-long-edge"));
    case QPrinter::DuplexLongSide:
        return option(QStringLiteral("sides=two-sided-long-edge"));
    case QPrinter::DuplexShortSide:
        return option(QStringLiteral("sides=two-sided-short-edge"));
    }
    return QStringList();
}

QStringList FilePrinter::optionPageOrder(QPrinter &printer)
{
    return option(printer.pageOrder() == QPrinter::LastPageFirst ? QStringLiteral("outputorder=reverse")
                                                                 : QStringLiteral("outputorder=normal"));
}

QStringList FilePrinter::optionCollateCopies(QPrinter &printer)
{
    // Both states are spelled out, so the queue's default does not decide when collating is off.
    return option(printer.collateCopies() ? QStringLiteral("Collate=True") : QStringLiteral("Collate=False"));
}

QStringList FilePrinter::optionPageMargins(QPrinter &printer)
{
    // A print engine that knows no margins returns a null property, and then neither margins nor
    // fit-to-page are sent.
    if (printer.printEngine()->property(QPrintEngine::PPK_PageMargins).isNull())
        return QStringList();
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Point);
    // QString::number ignores the user's locale, so the decimal separator is a point even where a
    // comma is customary.
    auto number = [](qreal value) { return QString::number(value, 'g'); };
    return option(QStringLiteral("page-left=%1").arg(number(margins.left())))
           + option(QStringLiteral("page-top=%1").arg(number(margins.top())))
           + option(QStringLiteral("page-right=%1").arg(number(margins.right())))
           + option(QStringLiteral("page-bottom=%1").arg(number(margins.bottom())))
           + option(QStringLiteral("fit-to-page"));
}

// Turns the flat list into options: the entries "a", "1", "b", "" give "-o a=1 -o b", as an empty
// value marks an option that is only a name. A last name without a partner is ignored by the loop
// bound.
QStringList FilePrinter::optionCupsProperties(QPrinter &printer)
{
    const QStringList pairs = printer.printEngine()->property(cupsOptionsKey).toStringList();
    QStringList options;
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs.at(i + 1).isEmpty())
            options << option(pairs.at(i));
        else
            options << option(pairs.at(i) + QLatin1Char('=') + pairs.at(i + 1));
    }
    return options;
}

QString FilePrinter::mediaPageSize(QPrinter &printer)
{
    const int size = pageSizeId(printer);
    if (size == QPageSize::Custom) {
        const QSizeF mm = paperMillimetres(printer);
        return QStringLiteral("Custom.%1x%2mm").arg(mm.height()).arg(mm.width());
    }
    return pageSizeName(size);
}

// The table follows the numeric order of Qt's page size enumeration, so A4 is 0 and A3 is 8;
// inserting or sorting entries would name the wrong paper. Ids past the end give a null string,
// which optionMedia leaves out.
QString FilePrinter::pageSizeName(int pageSize)
{
    static const char *const names[] = {"A4",  "B5",     "Letter", "Legal", "Executive", "A0",     "A1", "A2",
                                        "A3",  "A5",     "A6",     "A7",    "A8",        "A9",     "B0", "B1",
                                        "B10", "B2",     "B3",     "B4",    "B6",        "B7",     "B8", "B9",
                                        "C5",  "Comm10", "DL",     "Folio", "Ledger",    "Tabloid"};
    if (pageSize < 0 || pageSize >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[pageSize]);
}

QString FilePrinter::mediaPaperSource(QPrinter &printer)
{
    return paperSourceName(printer.paperSource());
}

// Indexed by QPrinter's paper source values, so the empty entry has to keep its place or all later
// names shift by one.
QString FilePrinter::paperSourceName(int paperSource)
{
    // The automatic source (6) leaves the choice to the printer.
    static const char *const names[] = {"OnlyOne",        "Lower",    "Middle",     "Manual",       "Envelope",
                                        "EnvelopeManual", "",         "Tractor",    "SmallFormat",  "LargeFormat",
                                        "LargeCapacity",  "Cassette", "FormSource", "MaxPageSource"};
    if (paperSource < 0 || paperSource >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[paperSource]);
}

// Passes 0 as the current page, which is no page in a count from 1. Where the user may choose the
// current page, the overload with currentPage is the one to call.
QList<int> FilePrinter::pageList(QPrinter &printer, int lastPage, const QList<int> &selectedPageList)
{
    return pageList(printer, lastPage, 0, selectedPageList);
}

QList<int> FilePrinter::pageList(QPrinter &printer, int lastPage, int currentPage, const QList<int> &selectedPageList)
{
    QList<int> list;
    switch (printer.printRange()) {
    case QPrinter::Selection:
        // Returned as given, with its order and any duplicates; lastPage plays no part here.
        return selectedPageList;
    case QPrinter::PageRange:
        // The range is not limited to lastPage, and a first page above the last one gives an empty
        // list.
        for (int page = printer.fromPage(); page <= printer.toPage(); ++page)
            list.append(page);
        return list;
    case QPrinter::CurrentPage:
        list.append(currentPage);
        return list;
    case QPrinter::AllPages:
        break;
    }
    for (int page = 1; page <= lastPage; ++page)
        list.append(page);
    return list;
}

QString FilePrinter::pageRange(QPrinter &printer, int lastPage, const QList<int> &selectedPageList)
{
    if (printer.printRange() == QPrinter::Selection)
        return pageListToPageRange(selectedPageList);
    if (printer.printRange() == QPrinter::PageRange)
        return QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage());
    return QStringLiteral("1-%1").arg(lastPage);
}

// Joins neighbours that rise by exactly one: 1, 2, 3, 5, 7, 8 becomes "1-3,5,7-8". The list is not
// sorted first, so 3, 2, 1 becomes "3,2,1", and an empty list gives an empty string.
QString FilePrinter::pageListToPageRange(const QList<int> &pageList)
{
    QStringList runs;
    int i = 0;
    while (i < pageList.size()) {
        // After the inner loop, i and j are the first and last index of one run; a run of one page
        // is written as a single number.
        int j = i;
        while (j + 1 < pageList.size() && pageList.at(j + 1) == pageList.at(j) + 1)
            ++j;
        if (j == i)
            runs << QString::number(pageList.at(i));
        else
            runs << QStringLiteral("%1-%2").arg(pageList.at(i)).arg(pageList.at(j));
        i = j + 1;
    }
    return runs.join(QLatin1Char(','));
}

QSize FilePrinter::psPaperSize(QPrinter &printer)
{
    // Portrait sizes for most entries, in the same order as the names in pageSizeName; the two
    // tables must be changed together.
    static const QSize points[] = {
        {595, 842},  {499, 709},   {612, 792},   {612, 1008}, {522, 756},  {2384, 3370}, {1684, 2384}, {1191, 1684},
        {842, 1191}, {420, 595},   {298, 420},   {210, 298},  {147, 210},  {105, 147},   {2835, 4008}, {2004, 2835},
        {88, 125},   {1417, 2004}, {1001, 1417}, {709, 1001}, {354, 499},  {249, 354},   {176, 249},   {125, 176},
        {459, 649},  {297, 684},   {312, 624},   {595, 935},  {1224, 792}, {792, 1224},
    };
    const int size = pageSizeId(printer);
    if (size == QPageSize::Custom) {
        const QSizeF mm = paperMillimetres(printer);
        // An inch has 72 points and 25.4 mm, and fractions are cut off: 210 x 297 mm gives 595 x
        // 841, one point less in height than the A4 entry.
        return QSize(int(mm.width() * 72 / 25.4), int(mm.height() * 72 / 25.4));
    }
    if (size < 0 || size >= int(sizeof(points) / sizeof(points[0])))
        return QSize(-1, -1);
    QSize result = points[size];
    // The table knows no orientation, so landscape A4 is turned from 595 x 842 into 842 x 595.
    if (isLandscape(printer))
        result.transpose();
    return result;
}

// Negative codes come from the checks in doPrintFiles and printToFile or from the process call.
// Those without a case, such as -3, end as an unknown error.
Generator::PrintError FilePrinter::printError(int result)
{
    // A command that ran and failed is no success, whatever its status.
    if (result > 0)
        return Generator::PrintingProcessFailedPrintError;
    switch (result) {
    case 0:
        return Generator::NoPrintError;
    case -1:
        return Generator::PrintingProcessCrashPrintError;
    case -2:
        return Generator::PrintingProcessStartPrintError;
    case -5:
        return Generator::PrintToFilePrintError;
    case -6:
        return Generator::InvalidPrinterStatePrintError;
    case -7:
        return Generator::UnableToFindFilePrintError;
    case -8:
        return Generator::NoFileToPrintError;
    case -9:
        return Generator::NoBinaryToPrintError;
    }
    return Generator::UnknownPrintError;
}

bool FilePrinter::ps2pdfAvailable()
{
    return !VStandardDirs::findExe(QStringLiteral("ps2pdf")).isEmpty();
}

bool FilePrinter::pdf2psAvailable()
{
    return !VStandardDirs::findExe(QStringLiteral("pdf2ps")).isEmpty();
}

bool FilePrinter::cupsAvailable()
{
    return false;
}

// Tries a TCP connection to port 631 on this machine, the port of the CUPS service. The call
// blocks until it is answered, refused or 30 seconds have passed.
bool FilePrinter::detectCupsService()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), 631);
    const bool found = socket.waitForConnected(30000) && socket.isValid();
    socket.abort();
    return found;
}

// Looks only for a configuration file in the usual places, so true means that CUPS is set up, not
// that it is running.
bool FilePrinter::detectCupsConfig()
{
    static const char *const paths[] = {"/etc/cups/cupsd.conf", "/usr/etc/cups/cupsd.conf",
                                        "/usr/local/etc/cups/cupsd.conf", "/opt/etc/cups/cupsd.conf",
                                        "/opt/local/etc/cups/cupsd.conf"};
    for (const char *path : paths) {
        if (QFile::exists(QString::fromLatin1(path)))
            return true;
    }
    return false;
}
