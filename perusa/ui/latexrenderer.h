#ifndef GUIUTILS_LATEXRENDERER_H
#define GUIUTILS_LATEXRENDERER_H

// Turns formulas between double dollar signs in a note's HTML into images
// made by latex and dvipng. Owned by the note window; the images it made
// are removed with it, so the HTML it returns is valid only while it lives.

#include <QColor>
#include <QString>
#include <QStringList>

namespace GuiUtils
{

class LatexRenderer
{
public:
    enum Error {
        Ok = 0,
        LatexMissing = 1,
        DvipngMissing = 2,
        LatexError = 3,
        DvipngError = 4,
    };

    LatexRenderer();
    virtual ~LatexRenderer();

    // Replaces every formula that may be rendered by an image tag; on the
    // first failure the HTML stays as it was. latexOutput gets what the last
    // latex run printed.
    virtual Error renderLatexInHtml(QString &html, const QColor &textColor, int fontSize, int resolution,
                                    QString &latexOutput);
    // Renders one formula; fileName is the PNG file, or empty on failure.
    Error handleLatex(QString &fileName, const QString &latexFormula, const QColor &color, int fontSize, int resolution,
                      QString &latexOutput);

    static bool mightContainLatex(const QString &text);
    // False for formulas that use commands able to read or write files,
    // define commands or change how TeX runs.
    static bool securityCheck(const QString &latexText);

private:
    Q_DISABLE_COPY(LatexRenderer)

    QStringList m_fileList;
};

}

#endif
