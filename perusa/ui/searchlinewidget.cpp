/*
 * Sets a search field beside an animated indicator and times the two: the start of a search arms a
 * timer, its timeout shows the indicator, and the end of the search stops the timer and hides the
 * indicator again.
 */
#include "searchlinewidget.h"

#include "searchlineedit.h"

#include "viconloader.h"
#include "vpixmapsequencewidget.h"

#include <QHBoxLayout>
#include <QTimer>

namespace
{
// Searches shorter than this never show the indicator.
const int busyDelayMs = 100;
}

SearchLineWidget::SearchLineWidget(QWidget *parent, Perusa::Document *document)
    : QWidget(parent)
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_edit = new SearchLineEdit(this, document);
    layout->addWidget(m_edit);

    m_anim = new VPixmapSequenceWidget(this);
    m_anim->setFixedSize(22, 22);
    layout->addWidget(m_anim);
    m_anim->hide();

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SearchLineWidget::slotTimedout);
    connect(m_edit, &SearchLineEdit::searchStarted, this, &SearchLineWidget::slotSearchStarted);
    connect(m_edit, &SearchLineEdit::searchStopped, this, &SearchLineWidget::slotSearchStopped);
}

SearchLineEdit *SearchLineWidget::lineEdit() const
{
    return m_edit;
}

VPixmapSequenceWidget *SearchLineWidget::busyIndicator() const
{
    return m_anim;
}

void SearchLineWidget::slotSearchStarted()
{
    m_timer->start(busyDelayMs);
}

void SearchLineWidget::slotSearchStopped()
{
    // Without this a search ending within the delay would still bring up the indicator, with
    // nothing left to hide it.
    m_timer->stop();
    m_anim->hide();
}

void SearchLineWidget::slotTimedout()
{
    // The frames are loaded on first need and tried again next time if none were found.
    if (m_anim->sequence().frameCount() == 0) {
        const VPixmapSequence frames = VIconLoader::global()->loadPixmapSequence(QStringLiteral("process-working"), 22);
        if (frames.frameCount()) {
            // More frames mean a shorter interval: 8 frames give 125. The check above keeps the
            // divisor from being zero.
            m_anim->setInterval(1000 / frames.frameCount());
            m_anim->setSequence(frames);
        }
    }
    m_anim->show();
}
