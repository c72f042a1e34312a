#ifndef PROGRESSWIDGET_H
#define PROGRESSWIDGET_H

// A thin strip that shows how far the current page lies in the document
// and goes to the page under a click or a drag. It observes the document,
// which its owner registers it with and which must outlive it.

#include "observer.h"

#include <QWidget>

namespace Perusa
{
class Document;
}

class ProgressWidget : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    ProgressWidget(QWidget *parent, Perusa::Document *document);
    ~ProgressWidget() override;

    void notifyCurrentPageChanged(int previous, int current) override;

    void slotGotoNormalizedPage(float index);

    // The position of the current page, 0 to 1; -1 before the first page.
    float progress() const { return m_progressPercentage; }

Q_SIGNALS:
    void prevPage();
    void nextPage();

protected:
    void setProgress(float percentage);

    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void gotoPointerPosition(int x);

    Perusa::Document *m_document;
    float m_progressPercentage = -1;
};

#endif
