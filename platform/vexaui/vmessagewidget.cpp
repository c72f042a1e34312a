/*
 * Implements a message bar whose colours and fallback icon follow its type, with one tool button
 * per added action, and which slides open and shut. The private class holds the state and builds
 * buttons and look; the public setters change that state and then have the affected part redone. A
 * single time line drives both slides: animatedShow() and animatedHide() set the showing flag
 * before starting it, and its finished handler reads the flag to decide how to end. During a slide
 * the height of the bar is fixed, and the limits are released at the end.
 */
#include "vmessagewidget.h"

#include "vcolorscheme.h"
#include "vglobalsettings.h"
#include "vicon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeLine>
#include <QToolButton>

// State behind the bar. The widgets and the time line belong to the bar through Qt parentship, so
// the pointers here are not deleted by this class; the actions stay the property of whoever made
// them.
class VMessageWidgetPrivate
{
public:
    VMessageWidget *q = nullptr;
    QLabel *iconLabel = nullptr;
    QLabel *textLabel = nullptr;
    QToolButton *closeButton = nullptr;
    QHBoxLayout *buttons = nullptr;
    QList<QAction *> actions;
    QList<QToolButton *> actionButtons;
    QTimeLine *timeLine = nullptr;
    VMessageWidget::MessageType type = VMessageWidget::Information;
    QIcon icon;
    bool wordWrap = false;
    bool showing = false;

    // Recreates all buttons so that their order follows the action list. Deleting a button also
    // takes it out of the layout, which leaves only the trailing stretch.
    void rebuildButtons()
    {
        qDeleteAll(actionButtons);
        actionButtons.clear();
        for (QAction *action : qAsConst(actions)) {
            auto *button = new QToolButton(q);
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            // Inserts in front of the stretch, which stays last. The first button sees a count of
            // 1 and goes to index 0, the second sees 2 and goes to index 1.
            buttons->insertWidget(buttons->count() - 1, button);
            actionButtons << button;
        }
    }

    // Must run again whenever type or icon changes. Information and Warning use the same colours
    // and differ only in the fallback icon, so with a custom icon they look alike.
    void applyLook()
    {
        VColorScheme::BackgroundRole bg = VColorScheme::NormalBackground;
        VColorScheme::ForegroundRole fg = VColorScheme::NormalText;
        QString iconName;
        switch (type) {
        case VMessageWidget::Positive:
            bg = VColorScheme::PositiveBackground;
            fg = VColorScheme::PositiveText;
            iconName = QStringLiteral("dialog-ok");
            break;
        case VMessageWidget::Information:
            bg = VColorScheme::NeutralBackground;
            fg = VColorScheme::NeutralText;
            iconName = QStringLiteral("dialog-information");
            break;
        case VMessageWidget::Warning:
            bg = VColorScheme::NeutralBackground;
            fg = VColorScheme::NeutralText;
            iconName = QStringLiteral("dialog-warning");
            break;
        case VMessageWidget::Error:
            bg = VColorScheme::NegativeBackground;
            fg = VColorScheme::NegativeText;
            iconName = QStringLiteral("dialog-error");
            break;
        }
        const VColorScheme scheme(QPalette::Active, VColorScheme::Window);
        // Starts from the current palette and replaces just two roles; the labels inherit the text
        // colour from the bar.
        QPalette palette = q->palette();
        palette.setBrush(QPalette::Window, scheme.background(bg));
        palette.setBrush(QPalette::WindowText, scheme.foreground(fg));
        q->setPalette(palette);
        // A child widget does not paint its window colour by itself, so without this the
        // background set above would not show.
        q->setAutoFillBackground(true);
        const QIcon shown = icon.isNull() ? QIcon(VIcon(iconName)) : icon;
        iconLabel->setPixmap(shown.pixmap(16, 16));
        iconLabel->setVisible(!shown.isNull());
    }

    // A slide needs animations enabled and a visible parent. A bar without a parent is therefore
    // shown and hidden at once.
    bool animate() const
    {
        return (VGlobalSettings::graphicEffectsLevel() & VGlobalSettings::SimpleAnimationEffects) && q->parentWidget()
               && q->parentWidget()->isVisible();
    }
};

VMessageWidget::VMessageWidget(QWidget *parent)
    : VMessageWidget(QString(), parent)
{
}

VMessageWidget::VMessageWidget(const QString &text, QWidget *parent)
    : QFrame(parent)
    , d(new VMessageWidgetPrivate)
{
    d->q = this;
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    d->iconLabel = new QLabel(this);
    d->textLabel = new QLabel(text, this);
    d->textLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    d->textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(d->textLabel, &QLabel::linkActivated, this, &VMessageWidget::linkActivated);
    connect(d->textLabel, &QLabel::linkHovered, this, &VMessageWidget::linkHovered);
    d->closeButton = new QToolButton(this);
    d->closeButton->setAutoRaise(true);
    d->closeButton->setIcon(VIcon(QStringLiteral("dialog-close")));
    d->closeButton->setText(QStringLiteral("\u00d7"));
    d->closeButton->setToolTip(QStringLiteral("Close message"));
    connect(d->closeButton, &QToolButton::clicked, this, &VMessageWidget::animatedHide);
    d->buttons = new QHBoxLayout;
    // rebuildButtons() counts on this stretch being the last item of the layout.
    d->buttons->addStretch(0);
    layout->addWidget(d->iconLabel, 0, Qt::AlignTop);
    layout->addWidget(d->textLabel, 1);
    layout->addLayout(d->buttons);
    layout->addWidget(d->closeButton, 0, Qt::AlignTop);
    d->timeLine = new QTimeLine(500, this);
    // Turns the time line's value, 0 to 1, into a height. With a size hint of 40, value 0.5 gives
    // 20, and value 0 gives 1 because of the lower bound.
    connect(d->timeLine, &QTimeLine::valueChanged, this,
            [this](qreal value) { setFixedHeight(qMax(1, int(QFrame::sizeHint().height() * value))); });
    // Runs when a slide reaches its end, not when stop() cuts it short. A show interrupted by a
    // hide therefore emits only hideAnimationFinished().
    connect(d->timeLine, &QTimeLine::finished, this, [this]() {
        if (d->showing) {
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
            emit showAnimationFinished();
        } else {
            // Hides before releasing the height; the other way round the collapsed bar could
            // spring back to full size for a moment.
            hide();
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
            emit hideAnimationFinished();
        }
    });
    d->applyLook();
}

// Defined here, where the private class is complete, because QScopedPointer needs the full type to
// delete it.
VMessageWidget::~VMessageWidget() = default;

QString VMessageWidget::text() const
{
    return d->textLabel->text();
}
bool VMessageWidget::wordWrap() const
{
    return d->wordWrap;
}
bool VMessageWidget::isCloseButtonVisible() const
{
    // Asks for the button's own hidden flag. isVisible() would report false whenever the bar
    // itself is not on screen.
    return !d->closeButton->isHidden();
}
VMessageWidget::MessageType VMessageWidget::messageType() const
{
    return d->type;
}
QIcon VMessageWidget::icon() const
{
    return d->icon;
}

void VMessageWidget::setText(const QString &text)
{
    d->textLabel->setText(text);
    updateGeometry();
}

void VMessageWidget::setWordWrap(bool wordWrap)
{
    d->wordWrap = wordWrap;
    d->textLabel->setWordWrap(wordWrap);
    QSizePolicy policy = sizePolicy();
    // Wrapped text gets taller as the bar gets narrower, so layouts must be told to ask for a
    // height that suits the width.
    policy.setHeightForWidth(wordWrap);
    setSizePolicy(policy);
    updateGeometry();
}

void VMessageWidget::setCloseButtonVisible(bool visible)
{
    d->closeButton->setVisible(visible);
    updateGeometry();
}

void VMessageWidget::setMessageType(MessageType type)
{
    d->type = type;
    d->applyLook();
}

void VMessageWidget::setIcon(const QIcon &icon)
{
    d->icon = icon;
    d->applyLook();
}

// Ignores null and actions already present, so each action has at most one button and one
// destroyed connection. The base method is not virtual: a call through a QWidget pointer adds the
// action without a button.
void VMessageWidget::addAction(QAction *action)
{
    if (!action || d->actions.contains(action)) {
        return;
    }
    QFrame::addAction(action);
    d->actions << action;
    // The signal comes from the QObject destructor, when the QAction part is already gone, so the
    // pointer is only compared by address. The loop runs backwards so that removing an entry does
    // not shift those still to be checked.
    connect(action, &QObject::destroyed, this, [this](QObject *object) {
        for (int i = d->actions.size() - 1; i >= 0; --i) {
            if (static_cast<QObject *>(d->actions.at(i)) == object) {
                d->actions.removeAt(i);
            }
        }
    });
    d->rebuildButtons();
}

void VMessageWidget::removeAction(QAction *action)
{
    QFrame::removeAction(action);
    if (d->actions.removeAll(action) > 0) {
        // Drops the destroyed connection made in addAction(); otherwise adding the same action
        // again would leave two of them.
        disconnect(action, nullptr, this, nullptr);
        d->rebuildButtons();
    }
}

QList<QAction *> VMessageWidget::buttonActions() const
{
    return d->actions;
}

// The time line is shared by both directions, so its state alone does not tell which slide is
// running; the showing flag does.
bool VMessageWidget::isHideAnimationRunning() const
{
    return !d->showing && d->timeLine->state() == QTimeLine::Running;
}

bool VMessageWidget::isShowAnimationRunning() const
{
    return d->showing && d->timeLine->state() == QTimeLine::Running;
}

QSize VMessageWidget::sizeHint() const
{
    // Applies pending style and font settings first, so that the size is not measured with the
    // wrong ones.
    ensurePolished();
    return QFrame::sizeHint();
}

QSize VMessageWidget::minimumSizeHint() const
{
    ensurePolished();
    return QFrame::minimumSizeHint();
}

void VMessageWidget::animatedShow()
{
    d->timeLine->stop();
    d->showing = true;
    if (!d->animate()) {
        // Clears a fixed height that an interrupted slide may have left behind. The finished
        // signal on this path is emitted before the function returns, so listeners must be
        // connected beforehand.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        show();
        emit showAnimationFinished();
        return;
    }
    // Set before show() so that the bar does not appear at full height for an instant before
    // sliding open.
    setFixedHeight(1);
    show();
    d->timeLine->setDirection(QTimeLine::Forward);
    d->timeLine->start();
}

void VMessageWidget::animatedHide()
{
    d->timeLine->stop();
    d->showing = false;
    // A bar that is already hidden has nothing to slide, but hideAnimationFinished() is still
    // emitted, so callers waiting for it are not left hanging.
    if (!d->animate() || isHidden()) {
        hide();
        emit hideAnimationFinished();
        return;
    }
    d->timeLine->setDirection(QTimeLine::Backward);
    d->timeLine->setCurrentTime(d->timeLine->duration());
    d->timeLine->start();
}
