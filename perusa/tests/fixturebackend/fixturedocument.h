#ifndef PERUSA_FIXTUREDOCUMENT_H
#define PERUSA_FIXTUREDOCUMENT_H

// The fixture format, one directive a line after the first line
// "PERUSA-FIXTURE"; blank lines and lines starting with "#" are skipped:
//
//   page <width> <height> [#rrggbb]      one page, white unless coloured
//   pages <count> <width> <height>       that many white pages
//   text <page> <l> <t> <r> <b> <word>   a positioned word
//   font <page> <name>                   a font; page -1 for the document's
//   dest <name> <viewport>               a named destination (the name may
//                                        hold blanks: "src:10 main.tex")
//   script <text>                        a document script
//   feature <threaded|text|fonts|pagesizes|tiles|dynamicsource>
//   password <text>                      the rest of the line, as it is
//   fail [keyword]                       the load fails (only for that keyword)
//   slow <ms>                            each image takes that long
//   papersize <width> <height> <name>    a paper size the back-end offers
//   info <key> <value>                   an entry of the document information
//   meta <key> <value>                   a meta-data key such as OpenTOC or
//                                        StartFullScreen; true and false
//                                        answer as booleans
//   printerror <code>                    what printError() answers
//   slowfonts <ms>                       each page's fonts take that long
//   sizeunit <0|1|2>                     the unit of page sizes (none, points,
//                                        pixels); none by default
//   field <page> <kind> <name> [options] [= <text>]
//                                        a form field; kind is push, check,
//                                        radio, text, combo, list or signature;
//                                        the text is a caption, a text or the
//                                        items separated by ","; options:
//                                        readonly, hidden, password, multiline,
//                                        file, richtext, editable, multi,
//                                        state=<0|1>, siblings=<id,id..>,
//                                        current=<index,index..>, edit=<text>,
//                                        maxlen=<n>, rect=<l,t,r,b>; fields
//                                        are numbered from 1 in file order
//   embed <name> <size> <description>    an embedded file
//   label <page> <text>                  a page label
//   orientation <page> <0..3>            a page's own orientation
//   toc [<level> <title> [| <key>=<value>]...]
//                                        an entry of the table of contents,
//                                        below the last one of level - 1
//                                        (0: at the top); the title may hold
//                                        spaces; attributes such as Viewport,
//                                        ViewportName, ExternalFileName, URL
//                                        and Open follow after bars. A bare
//                                        "toc" gives an empty table.
//   tocdeep <depth> <title>              a chain of that many entries, each
//                                        inside the one before, titled
//                                        "<title> <n>" from 1
//   duration <page> <seconds>            a page's display time in a presentation
//   transition <page> <type> <seconds> <alignment> <direction> <angle>
//                                        a page's own presentation transition
//   pageaction <page> <0|1> <number>     a viewer command (a DocumentAction
//                                        number) run on opening (0) or closing (1)
//   link <page> <l> <t> <r> <b> <target> a link to another page (0-based)
//   movie <page> <l> <t> <r> <b> [autoplay]
//                                        a movie annotation playing "clip.mpg"
//   fontx <page> <type> <embed> <extractable 0|1> <file|-> <name>
//                                        a font with its type and embedding;
//                                        its data is "font:" and the name
//   export <mime type> <description>     an export format ("text/plain" is the
//                                        plain-text export)
//
// Printing features: "print" prints natively (each page painted in its
// colour with its number), "psprint" prints through PostScript (the output
// file gets a fixture document of the printed pages), "printtofile" can
// print to a file, "printfails" fails every print; "exportfails" fails
// every export.
//
// The same text serves FixtureWriter, with which tests build documents.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QStringList>

struct FixtureText {
    int page = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    QString word;
};

struct FixtureDocument {
    // False when the text is no fixture document at all.
    bool parse(const QByteArray &bytes);

    QList<QSizeF> pageSizes;
    QList<QColor> pageColors;
    QList<FixtureText> texts;
    QMap<int, QStringList> fonts;
    QMap<QString, QString> destinations;
    QStringList scripts;
    QStringList features;
    bool hasPassword = false;
    QString password;
    bool fails = false;
    QString failKeyword;
    int slowMs = 0;
    struct PaperSize {
        double width = 0, height = 0;
        QString name;
    };
    QList<PaperSize> paperSizes;
    int sizeUnit = 0;
    QList<QPair<QString, QString>> info;
    // Meta-data keys answered as they are ("meta <key> <value>").
    QMap<QString, QString> meta;
    int printError = -1;
    int slowFontsMs = 0;
    struct Field {
        int page = 0;
        QString kind;
        QString name;
        bool readOnly = false;
        QString text;
        QStringList options;
        // The value of a "key=value" option; empty without it.
        QString option(const QString &key) const;
        bool hasOption(const QString &flag) const { return options.contains(flag); }
    };
    QList<Field> fields;
    struct Embedded {
        QString name;
        int size = 0;
        QString description;
    };
    QList<Embedded> embedded;
    QMap<int, QString> labels;
    QMap<int, int> orientations;
    struct TocEntry {
        int level = 0;
        QString title;
        QList<QPair<QString, QString>> attributes;
    };
    // hasToc: the document has a table of contents, maybe an empty one.
    bool hasToc = false;
    QList<TocEntry> toc;
    int tocDepth = 0;
    QString tocDeepTitle;
    QMap<int, double> durations;
    struct Transition {
        int type = 0;
        int duration = 1;
        int alignment = 0;
        int direction = 0;
        int angle = 0;
    };
    QMap<int, Transition> transitions;
    struct PageAction {
        int page = 0;
        int kind = 0;
        int command = 0;
    };
    QList<PageAction> pageActions;
    struct Area {
        int page = 0;
        double left = 0, top = 0, right = 0, bottom = 0;
        int target = 0;
        bool autoPlay = false;
    };
    QList<Area> links;
    QList<Area> movies;
    struct Font {
        QString name;
        int type = 0;
        int embed = 0;
        bool extractable = false;
        QString file;
    };
    QMap<int, QList<Font>> fullFonts;
    QList<QPair<QString, QString>> exports;
};

#endif
