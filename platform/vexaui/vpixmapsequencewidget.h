#ifndef VPIXMAPSEQUENCEWIDGET_H
#define VPIXMAPSEQUENCEWIDGET_H

// A small widget that plays a pixmap sequence in a loop while it is shown,
// one frame per interval (a busy indicator).

#include "vpixmapsequence.h"

#include <QWidget>

class QTimer;

class VPixmapSequenceWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval)
public:
    explicit VPixmapSequenceWidget(QWidget *parent = nullptr);
    ~VPixmapSequenceWidget() override;

    VPixmapSequence sequence() const;
    // Milliseconds between frames; 200 unless set.
    int interval() const;
    int currentFrame() const;

    QSize sizeHint() const override;

public Q_SLOTS:
    void setSequence(const VPixmapSequence &sequence);
    void setInterval(int msecs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void nextFrame();
    void updateTimer();

    VPixmapSequence m_sequence;
    QTimer *m_timer;
    int m_frame = 0;
};

#endif
