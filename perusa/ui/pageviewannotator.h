#ifndef PAGEVIEWANNOTATOR_H
#define PAGEVIEWANNOTATOR_H

// The page view's annotation-creation controller. For now it offers the two
// helpers that work on one annotation tool element without an annotator:
// the tool's default caption and its icon, used by the tool list editor.

#include <QDomElement>
#include <QPixmap>
#include <QString>

class PageViewAnnotator
{
public:
    // The caption of a tool by its kind keyword; empty for an unknown one.
    static QString defaultToolName(const QDomElement &toolElement);
    // The tool's 32 by 32 icon, drawn over the base icon in its colours.
    static QPixmap makeToolPixmap(const QDomElement &toolElement);
};

#endif
