#ifndef PAGEVIEWANNOTATOR_H
#define PAGEVIEWANNOTATOR_H

#include <QDomElement>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>

class PageView;
class QPainter;

namespace Perusa {
class Document;
}

// The annotation tools controller of a page view, which owns it: shows the
// tool bar while review is on and hands the active tool the view's input
// and paints. Its two static helpers work on one annotation tool element
// without an annotator (the tool list editor uses them).
class PageViewAnnotator : public QObject
{
    Q_OBJECT
public:
    PageViewAnnotator(PageView *view, Perusa::Document *document);
    ~PageViewAnnotator() override;

    // Shows the tool bar, or hides it.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setToolsEnabled(bool enabled);
    bool toolsEnabled() const;
    void setTextToolsEnabled(bool enabled);
    bool textToolsEnabled() const;
    // Marks that the view, not the user, hid the tool bar.
    void setHidingForced(bool forced);
    bool hidingWasForced() const;
    // Re-reads the tool list from the settings.
    void reparseConfig();
    // Whether the active tool paints inside the rectangle, and its preview.
    bool routePaints(const QRect &rect) const;
    void routePaint(QPainter *painter, const QRect &rect);

    // The caption of a tool by its kind keyword; empty for an unknown one.
    static QString defaultToolName(const QDomElement &toolElement);
    // The tool's 32 by 32 icon, drawn over the base icon in its colours.
    static QPixmap makeToolPixmap(const QDomElement &toolElement);

private:
    PageView *m_view;
    Perusa::Document *m_document;
    bool m_enabled = false;
    bool m_toolsEnabled = false;
    bool m_textToolsEnabled = false;
    bool m_hidingForced = false;
};

#endif
