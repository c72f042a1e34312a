#include "vdialog.h"

#include <QPointer>

#include "vconfiggroup.h"
#include "vdialogresponder.h"
#include "vglobalsettings.h"
#include "vpushbutton.h"
#include "vstandardguiitem.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

class VDialogPrivate
{
public:
    VDialog *q = nullptr;
    QVBoxLayout *layout = nullptr;
    QWidget *mainWidget = nullptr;
    QFrame *separator = nullptr;
    QWidget *buttonBox = nullptr;
    QHBoxLayout *buttonLayout = nullptr;
    QMap<int, QPushButton *> buttons;
    VDialog::ButtonCodes buttonCodes;
    VDialog::ButtonCode defaultButton = VDialog::NoDefault;
    VDialog::ButtonCode escapeButton = VDialog::None;
    QSize initialSize;
    QString caption;
    QString helpAnchor;
    QString helpApplication;

    static VGuiItem standardItem(VDialog::ButtonCode code)
    {
        switch (code) {
        case VDialog::Help:
            return VStandardGuiItem::help();
        case VDialog::Default:
            return VStandardGuiItem::defaults();
        case VDialog::Ok:
            return VStandardGuiItem::ok();
        case VDialog::Apply:
            return VStandardGuiItem::apply();
        case VDialog::Try:
            return VGuiItem(QStringLiteral("&Try"));
        case VDialog::Cancel:
            return VStandardGuiItem::cancel();
        case VDialog::Close:
            return VStandardGuiItem::close();
        case VDialog::No:
            return VStandardGuiItem::no();
        case VDialog::Yes:
            return VStandardGuiItem::yes();
        case VDialog::Reset:
            return VStandardGuiItem::reset();
        case VDialog::Details:
            return VGuiItem(QStringLiteral("&Details"));
        default:
            return VGuiItem();
        }
    }

    void rebuildButtons()
    {
        qDeleteAll(buttons);
        buttons.clear();
        // Help and Default sit at the left, the user buttons and the rest at the right.
        static const VDialog::ButtonCode order[] = {VDialog::Help,   VDialog::Default, VDialog::Details, VDialog::Reset,
                                                    VDialog::User3,  VDialog::User2,   VDialog::User1,   VDialog::Yes,
                                                    VDialog::No,     VDialog::Ok,      VDialog::Apply,   VDialog::Try,
                                                    VDialog::Cancel, VDialog::Close};
        while (QLayoutItem *item = buttonLayout->takeAt(0)) {
            delete item;
        }
        bool stretched = false;
        for (VDialog::ButtonCode code : order) {
            if (!(buttonCodes & code)) {
                continue;
            }
            if (!stretched && code != VDialog::Help && code != VDialog::Default) {
                buttonLayout->addStretch(1);
                stretched = true;
            }
            auto *button = new VPushButton(buttonBox);
            standardItem(code).apply(button);
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, q, [this, code]() { q->slotButtonClicked(code); });
            buttonLayout->addWidget(button);
            buttons.insert(code, button);
        }
        if (!stretched) {
            buttonLayout->addStretch(1);
        }
        applyDefault();
    }

    void applyDefault()
    {
        for (QPushButton *button : qAsConst(buttons)) {
            button->setDefault(false);
        }
        VDialog::ButtonCode code = defaultButton;
        if (code == VDialog::NoDefault) {
            code = (buttonCodes & VDialog::Ok) ? VDialog::Ok : VDialog::None;
        }
        if (QPushButton *button = buttons.value(code)) {
            button->setDefault(true);
        }
    }
};

VDialog::VDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , d(new VDialogPrivate)
{
    d->q = this;
    d->layout = new QVBoxLayout(this);
    d->separator = new QFrame(this);
    d->separator->setFrameShape(QFrame::HLine);
    d->separator->setFrameShadow(QFrame::Sunken);
    d->separator->hide();
    d->buttonBox = new QWidget(this);
    d->buttonLayout = new QHBoxLayout(d->buttonBox);
    d->buttonLayout->setContentsMargins(0, 0, 0, 0);
    d->layout->addWidget(d->separator);
    d->layout->addWidget(d->buttonBox);
    setButtons(ButtonCodes(Ok | Cancel));
}

VDialog::~VDialog() = default;

QString VDialog::makeStandardCaption(const QString &caption)
{
    const QString app = QApplication::applicationDisplayName();
    return caption.isEmpty() || app.isEmpty() ? (caption.isEmpty() ? app : caption)
                                              : caption + QStringLiteral(" \u2013 ") + app;
}

void VDialog::setCaption(const QString &caption)
{
    d->caption = caption;
    setWindowTitle(makeStandardCaption(caption));
}

void VDialog::setPlainCaption(const QString &caption)
{
    d->caption = caption;
    setWindowTitle(caption);
}

QString VDialog::caption() const
{
    return d->caption;
}

void VDialog::setButtons(ButtonCodes buttons)
{
    d->buttonCodes = buttons;
    d->rebuildButtons();
    d->buttonBox->setVisible(buttons != ButtonCodes(None));
}

VDialog::ButtonCodes VDialog::buttons() const
{
    return d->buttonCodes;
}

QPushButton *VDialog::button(ButtonCode id) const
{
    return d->buttons.value(id);
}

void VDialog::setDefaultButton(ButtonCode id)
{
    d->defaultButton = id;
    d->applyDefault();
}

VDialog::ButtonCode VDialog::defaultButton() const
{
    if (d->defaultButton != NoDefault) {
        return d->defaultButton;
    }
    return (d->buttonCodes & Ok) ? Ok : NoDefault;
}

void VDialog::setEscapeButton(ButtonCode id)
{
    d->escapeButton = id;
}

void VDialog::setButtonGuiItem(ButtonCode id, const VGuiItem &item)
{
    item.apply(button(id));
}

void VDialog::setButtonText(ButtonCode id, const QString &text)
{
    if (QPushButton *b = button(id)) {
        b->setText(text);
    }
}

QString VDialog::buttonText(ButtonCode id) const
{
    QPushButton *b = button(id);
    return b ? b->text() : QString();
}

void VDialog::setButtonIcon(ButtonCode id, const QIcon &icon)
{
    if (QPushButton *b = button(id)) {
        b->setIcon(icon);
    }
}

void VDialog::setButtonToolTip(ButtonCode id, const QString &text)
{
    if (QPushButton *b = button(id)) {
        b->setToolTip(text);
    }
}

void VDialog::setButtonWhatsThis(ButtonCode id, const QString &text)
{
    if (QPushButton *b = button(id)) {
        b->setWhatsThis(text);
    }
}

void VDialog::enableButton(ButtonCode id, bool state)
{
    if (QPushButton *b = button(id)) {
        b->setEnabled(state);
    }
}

void VDialog::enableButtonOk(bool state)
{
    enableButton(Ok, state);
}
void VDialog::enableButtonApply(bool state)
{
    enableButton(Apply, state);
}
void VDialog::enableButtonCancel(bool state)
{
    enableButton(Cancel, state);
}

bool VDialog::isButtonEnabled(ButtonCode id) const
{
    QPushButton *b = button(id);
    return b && b->isEnabled();
}

void VDialog::showButton(ButtonCode id, bool state)
{
    if (QPushButton *b = button(id)) {
        b->setVisible(state);
    }
}

void VDialog::showButtonSeparator(bool state)
{
    d->separator->setVisible(state);
}

void VDialog::setButtonFocus(ButtonCode id)
{
    if (QPushButton *b = button(id)) {
        b->setFocus();
    }
}

void VDialog::setMainWidget(QWidget *widget)
{
    if (d->mainWidget == widget) {
        return;
    }
    delete d->mainWidget;
    d->mainWidget = widget;
    if (widget) {
        widget->setParent(this);
        d->layout->insertWidget(0, widget, 1);
    }
}

QWidget *VDialog::mainWidget()
{
    if (!d->mainWidget) {
        setMainWidget(new QWidget(this));
    }
    return d->mainWidget;
}

void VDialog::setInitialSize(const QSize &size)
{
    d->initialSize = size;
    resize(size);
}

QSize VDialog::sizeHint() const
{
    return d->initialSize.isValid() ? d->initialSize.expandedTo(minimumSizeHint()) : QDialog::sizeHint();
}

namespace
{
QString sizeKey(const char *what, const QWidget *dialog)
{
    const QRect desk = VGlobalSettings::desktopGeometry(dialog);
    return QStringLiteral("%1 %2")
        .arg(QLatin1String(what))
        .arg(qstrcmp(what, "Width") == 0 ? desk.width() : desk.height());
}
}

void VDialog::restoreDialogSize(const VConfigGroup &config)
{
    const QSize hint = sizeHint();
    const int width = config.readEntry(sizeKey("Width", this), hint.width());
    const int height = config.readEntry(sizeKey("Height", this), hint.height());
    if (width > 0 && height > 0) {
        resize(width, height);
    }
}

void VDialog::saveDialogSize(VConfigGroup &config) const
{
    config.writeEntry(sizeKey("Width", this), width());
    config.writeEntry(sizeKey("Height", this), height());
}

int VDialog::marginHint()
{
    return QApplication::style()->pixelMetric(QStyle::PM_DefaultChildMargin);
}

int VDialog::spacingHint()
{
    return QApplication::style()->pixelMetric(QStyle::PM_DefaultLayoutSpacing);
}

int VDialog::groupSpacingHint()
{
    return QApplication::fontMetrics().lineSpacing();
}

int VDialog::exec()
{
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::Dialog;
        request.variant = QLatin1String(metaObject()->className());
        request.caption = d->caption.isEmpty() ? windowTitle() : d->caption;
        for (QPushButton *b : qAsConst(d->buttons)) {
            request.buttons << b->text();
        }
        request.parent = parentWidget();
        request.dialog = this;
        // The answer may delete the dialog, as a parent going away would.
        QPointer<VDialog> guard(this);
        const VDialogResponder::Answer answer = responder->respond(request);
        if (guard)
            setResult(answer.result);
        return answer.result;
    }
    return QDialog::exec();
}

void VDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && d->escapeButton != None) {
        QPushButton *escape = button(d->escapeButton);
        if (escape && escape->isEnabled()) {
            event->accept();
            slotButtonClicked(d->escapeButton);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void VDialog::slotButtonClicked(int button)
{
    const ButtonCode code = ButtonCode(button);
    emit buttonClicked(code);
    switch (code) {
    case Ok:
        emit okClicked();
        accept();
        break;
    case Apply:
        emit applyClicked();
        break;
    case Try:
        emit tryClicked();
        break;
    case User3:
        emit user3Clicked();
        break;
    case User2:
        emit user2Clicked();
        break;
    case User1:
        emit user1Clicked();
        break;
    case Yes:
        emit yesClicked();
        done(Yes);
        break;
    case No:
        emit noClicked();
        done(No);
        break;
    case Cancel:
        emit cancelClicked();
        reject();
        break;
    case Close:
        emit closeClicked();
        reject();
        break;
    case Help:
        emit helpClicked();
        break;
    case Default:
        emit defaultClicked();
        break;
    case Reset:
        emit resetClicked();
        break;
    default:
        break;
    }
}

void VDialog::setHelp(const QString &anchor, const QString &appName)
{
    d->helpAnchor = anchor;
    d->helpApplication = appName;
}

QString VDialog::helpAnchor() const
{
    return d->helpAnchor;
}

QString VDialog::helpApplication() const
{
    return d->helpApplication;
}
