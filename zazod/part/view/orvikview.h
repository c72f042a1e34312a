#ifndef ORVIK_VIEW_H
#define ORVIK_VIEW_H

// The editor view on a document. So far it collects the lines of changed
// moving ranges and runs one delayed update for them.

#include <QWidget>

class ZazodDocument;

namespace Penna
{
class View;
}

class ZazodView : public QWidget
{
    Q_OBJECT

public:
    explicit ZazodView(ZazodDocument *document, QWidget *parent = nullptr);
    ~ZazodView() override;

    ZazodDocument *doc() const { return m_doc; }
    // The view as the editor interface hands it out (and as moving ranges
    // bound to this view hold it).
    Penna::View *pennaView() const;

    // Records a pending update of the lines of a changed range; only ranges
    // with an attribute widen the span of lines to repaint.
    void notifyAboutRangeChange(int startLine, int endLine, bool rangeWithAttribute);

    bool delayedUpdateTriggered() const { return m_delayedUpdateTriggered; }
    int lineToUpdateMin() const { return m_lineToUpdateMin; }
    int lineToUpdateMax() const { return m_lineToUpdateMax; }

Q_SIGNALS:
    void delayedUpdateOfView();

private Q_SLOTS:
    void slotDelayedUpdateOfView();

private:
    ZazodDocument *m_doc;
    bool m_delayedUpdateTriggered = false;
    int m_lineToUpdateMin = -1;
    int m_lineToUpdateMax = -1;
};

#endif
