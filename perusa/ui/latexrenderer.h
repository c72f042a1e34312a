#ifndef GUIUTILS_LATEXRENDERER_H
#define GUIUTILS_LATEXRENDERER_H

// Turns formulas between double dollar signs in a note's HTML into images
// made by latex and dvipng, which run confined by the kernel to the TeX
// distribution and a folder of the formula's own. Owned by the note window;
// the images it made are removed with it, so the HTML it returns is valid
// only while it lives.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace GuiUtils
{

class ConfinedProcess;

class LatexRenderer : public QObject
{
    Q_OBJECT
public:
    enum Error {
        Ok = 0,
        LatexMissing = 1,
        DvipngMissing = 2,
        LatexError = 3,
        DvipngError = 4,
        // The system cannot confine latex and dvipng, so neither ran.
        ConfinementMissing = 5,
    };
    Q_ENUM(Error)

    // How long all formulas of one note may take together, in milliseconds.
    static constexpr int timeBudget = 10000;

    explicit LatexRenderer(QObject *parent = nullptr);
    ~LatexRenderer() override;

    // Starts rendering the formulas of the HTML one after the other while
    // the event loop goes on; rendered() brings the result, always from the
    // event loop. A rendering still under way is stopped first.
    virtual void startRendering(const QString &html, const QColor &textColor, int fontSize, int resolution);
    // Stops the rendering under way; no rendered() follows it.
    virtual void stopRendering();
    bool isRendering() const;

    // The same rendering, waited for in a local event loop that takes no
    // user input: every formula that may be rendered is replaced by an image
    // tag; on the first failure the HTML stays as it was. latexOutput gets
    // what the last latex run printed, or why nothing could run.
    Error renderLatexInHtml(QString &html, const QColor &textColor, int fontSize, int resolution, QString &latexOutput);
    // Renders one formula, without the command check; fileName is the PNG
    // file, or empty on failure.
    Error handleLatex(QString &fileName, const QString &latexFormula, const QColor &color, int fontSize, int resolution,
                      QString &latexOutput);

    static bool mightContainLatex(const QString &text);
    // False for formulas that use commands able to read or write files,
    // define commands or change how TeX runs. A second line behind the
    // confinement of the programs.
    static bool securityCheck(const QString &latexText);

Q_SIGNALS:
    // The HTML with its formulas replaced, or as it was on failure.
    // latexOutput is what the last latex run printed, or why nothing ran.
    void rendered(GuiUtils::LatexRenderer::Error error, const QString &html, const QString &latexOutput);

private:
    Q_DISABLE_COPY(LatexRenderer)

    struct Rendering;

    void start(std::unique_ptr<Rendering> rendering);
    void nextFormula();
    void runTool(const QString &program, const QStringList &arguments);
    void toolFinished();
    void finish(Error error);
    void deliver();
    Error wait(QString &latexOutput, QString *html);

    QStringList m_fileList;
    std::unique_ptr<Rendering> m_rendering;
    ConfinedProcess *m_process = nullptr;
    // Ends the program under way when the note's budget is spent.
    QTimer m_budgetTimer;
};

}

#endif
