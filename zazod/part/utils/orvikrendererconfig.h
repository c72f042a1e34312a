#ifndef ORVIK_RENDERERCONFIG_H
#define ORVIK_RENDERERCONFIG_H

// What the text renderer paints with: the colour schema with its colours and
// font, the mark-type colours and four display switches. One global instance
// owned by the editor object (group "Zazod Renderer Defaults"), one per
// renderer that answers unset values from the global one.

#include "orvikconfig.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QVector>

#include <memory>

class VConfigGroup;
class ZazodRenderer;

class ZazodRendererConfig : public ZazodConfig
{
public:
    ZazodRendererConfig();
    explicit ZazodRendererConfig(ZazodRenderer *renderer);
    ~ZazodRendererConfig() override;

    static ZazodRendererConfig *global() { return s_global; }
    bool isGlobal() const { return this == s_global; }

    void readConfig(const VConfigGroup &config);
    void writeConfig(VConfigGroup &config);
    void updateConfig() override;
    // Loads the schema again (the global instance also every view renderer's).
    void reloadSchema();

    QString schema() const;
    void setSchema(const QString &schema);

    QFont font() const;
    const QFontMetricsF &fontMetrics() const;
    // The height of a row of text in the font: the tallest of its plain,
    // italic and bold faces. Kept with the font, since looking the faces up
    // in the font database costs more than laying out a line.
    int lineHeight() const;
    void setFont(const QFont &font);

    bool wordWrapMarker() const;
    void setWordWrapMarker(bool on);
    bool showIndentationLines() const;
    void setShowIndentationLines(bool on);
    bool showWholeBracketExpression() const;
    void setShowWholeBracketExpression(bool on);
    // Always the global instance's value.
    bool animateBracketMatching() const;
    void setAnimateBracketMatching(bool on);

    QColor backgroundColor() const { return color(Background); }
    void setBackgroundColor(const QColor &color) { setColor(Background, color); }
    QColor selectionColor() const { return color(Selection); }
    void setSelectionColor(const QColor &color) { setColor(Selection, color); }
    QColor highlightedLineColor() const { return color(HighlightedLine); }
    void setHighlightedLineColor(const QColor &color) { setColor(HighlightedLine, color); }
    QColor highlightedBracketColor() const { return color(HighlightedBracket); }
    void setHighlightedBracketColor(const QColor &color) { setColor(HighlightedBracket, color); }
    QColor wordWrapMarkerColor() const { return color(WordWrapMarkerColor); }
    void setWordWrapMarkerColor(const QColor &color) { setColor(WordWrapMarkerColor, color); }
    QColor tabMarkerColor() const { return color(TabMarker); }
    void setTabMarkerColor(const QColor &color) { setColor(TabMarker, color); }
    QColor indentationLineColor() const { return color(IndentationLine); }
    void setIndentationLineColor(const QColor &color) { setColor(IndentationLine, color); }
    QColor iconBarColor() const { return color(IconBar); }
    void setIconBarColor(const QColor &color) { setColor(IconBar, color); }
    QColor foldingColor() const { return color(Folding); }
    void setFoldingColor(const QColor &color) { setColor(Folding, color); }
    QColor lineNumberColor() const { return color(LineNumber); }
    void setLineNumberColor(const QColor &color) { setColor(LineNumber, color); }
    QColor separatorColor() const { return color(Separator); }
    void setSeparatorColor(const QColor &color) { setColor(Separator, color); }
    QColor spellingMistakeLineColor() const { return color(SpellingMistakeLine); }
    void setSpellingMistakeLineColor(const QColor &color) { setColor(SpellingMistakeLine, color); }
    QColor modifiedLineColor() const { return color(ModifiedLine); }
    void setModifiedLineColor(const QColor &color) { setColor(ModifiedLine, color); }
    QColor savedLineColor() const { return color(SavedLine); }
    void setSavedLineColor(const QColor &color) { setColor(SavedLine, color); }
    QColor searchHighlightColor() const { return color(SearchHighlight); }
    void setSearchHighlightColor(const QColor &color) { setColor(SearchHighlight, color); }
    QColor replaceHighlightColor() const { return color(ReplaceHighlight); }
    void setReplaceHighlightColor(const QColor &color) { setColor(ReplaceHighlight, color); }
    QColor templateBackgroundColor() const { return color(TemplateBackground); }
    QColor templateFocusedEditablePlaceholderColor() const { return color(TemplateFocusedEditablePlaceholder); }
    QColor templateEditablePlaceholderColor() const { return color(TemplateEditablePlaceholder); }
    QColor templateNotEditablePlaceholderColor() const { return color(TemplateNotEditablePlaceholder); }

    // By mark-type flag (1, 2, 4, ... 64); other values give an invalid
    // colour and are not stored.
    QColor lineMarkerColor(uint type) const;
    void setLineMarkerColor(const QColor &color, uint type);

    // The colours, in the order a schema load reads them.
    enum Color {
        Background,
        Selection,
        HighlightedLine,
        HighlightedBracket,
        WordWrapMarkerColor,
        TabMarker,
        IndentationLine,
        IconBar,
        Folding,
        LineNumber,
        Separator,
        SpellingMistakeLine,
        ModifiedLine,
        SavedLine,
        SearchHighlight,
        ReplaceHighlight,
        TemplateBackground,
        TemplateFocusedEditablePlaceholder,
        TemplateEditablePlaceholder,
        TemplateNotEditablePlaceholder,
        ColorCount
    };

private:
    enum Switch { WordWrapMarker, ShowIndentationLines, ShowWholeBracketExpression, SwitchCount };

    QColor color(Color which) const;
    void setColor(Color which, const QColor &color);
    bool colorSet(Color which) const;
    bool switchValue(Switch which) const;
    void setSwitch(Switch which, bool on);
    void loadSchema(const QString &name);
    const ZazodRendererConfig *source(bool set) const { return (set || isGlobal() || !s_global) ? this : s_global; }

    QString m_schema;
    QFont m_font;
    std::unique_ptr<QFontMetricsF> m_fontMetrics;
    // lineHeight() of m_font, or -1 until asked for.
    mutable int m_lineHeight = -1;
    QColor m_colors[ColorCount];
    QVector<QColor> m_lineMarkerColors;
    bool m_switches[SwitchCount] = {false, false, false};
    bool m_animateBracketMatching = false;

    bool m_schemaSet = false;
    bool m_fontSet = false;
    bool m_switchSet[SwitchCount] = {false, false, false};
    bool m_colorSet[ColorCount] = {};
    QVector<bool> m_lineMarkerColorSet;

    ZazodRenderer *m_renderer = nullptr;

    static ZazodRendererConfig *s_global;
};

#endif
