/*
 * Keeps the full text apart from the text QLabel shows. Setting the text, changing the elide mode
 * and resizing all end in squeezeTextToLabel(), which measures the full text anew, so a label that
 * grows gets its text back.
 */
#include "vsqueezedtextlabel.h"

#include <QFontMetrics>

class VSqueezedTextLabelPrivate
{
public:
    QString fullText;
    Qt::TextElideMode elideMode = Qt::ElideMiddle;
};

VSqueezedTextLabel::VSqueezedTextLabel(QWidget *parent)
    : QLabel(parent)
    , d(new VSqueezedTextLabelPrivate)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

VSqueezedTextLabel::VSqueezedTextLabel(const QString &text, QWidget *parent)
    : VSqueezedTextLabel(parent)
{
    setText(text);
}

VSqueezedTextLabel::~VSqueezedTextLabel() = default;

QString VSqueezedTextLabel::fullText() const
{
    return d->fullText;
}

void VSqueezedTextLabel::setTextElideMode(Qt::TextElideMode mode)
{
    d->elideMode = mode;
    squeezeTextToLabel();
}

Qt::TextElideMode VSqueezedTextLabel::textElideMode() const
{
    return d->elideMode;
}

QSize VSqueezedTextLabel::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    // A width of -1 sets no minimum, so a layout can make the label narrower than its text.
    hint.setWidth(-1);
    return hint;
}

QSize VSqueezedTextLabel::sizeHint() const
{
    // Measures the full text even while a shortened one is shown. Text of 100 pixels with frame 1
    // and margin 2 asks for 100 + 2 * (1 + 2) = 106.
    const int width = fontMetrics().horizontalAdvance(d->fullText) + 2 * (frameWidth() + margin());
    return QSize(width, QLabel::sizeHint().height());
}

void VSqueezedTextLabel::setText(const QString &text)
{
    d->fullText = text;
    squeezeTextToLabel();
}

void VSqueezedTextLabel::clear()
{
    // If the full text stayed, the next resize would bring it back.
    d->fullText.clear();
    QLabel::clear();
    setToolTip(QString());
}

void VSqueezedTextLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    squeezeTextToLabel();
}

void VSqueezedTextLabel::squeezeTextToLabel()
{
    // contentsRect() already leaves out the frame, so only the margin is taken off.
    const int available = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics = fontMetrics();
    if (available <= 0 || metrics.horizontalAdvance(d->fullText) <= available) {
        QLabel::setText(d->fullText);
        setToolTip(QString());
        return;
    }
    QLabel::setText(metrics.elidedText(d->fullText, d->elideMode, available));
    setToolTip(d->fullText);
}
