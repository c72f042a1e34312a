#ifndef VDIALOG_H
#define VDIALOG_H

// The platform's dialog: a caption, a main widget and a row of standard and
// user buttons. exec() passes through the dialog responder, so a headless test
// answers it from a script.

#include "vguiitem.h"

#include <QDialog>
#include <QFlags>
#include <QScopedPointer>

class QPushButton;
class VConfigGroup;
class VDialogPrivate;

class VDialog : public QDialog
{
    Q_OBJECT
public:
    enum ButtonCode {
        None = 0x00000000,
        Help = 0x00000001,
        Default = 0x00000002,
        Ok = 0x00000004,
        Apply = 0x00000008,
        Try = 0x00000010,
        Cancel = 0x00000020,
        Close = 0x00000040,
        No = 0x00000080,
        Yes = 0x00000100,
        Reset = 0x00000200,
        Details = 0x00000400,
        User1 = 0x00001000,
        User2 = 0x00002000,
        User3 = 0x00004000,
        NoDefault = 0x00008000
    };
    Q_DECLARE_FLAGS(ButtonCodes, ButtonCode)
    Q_ENUM(ButtonCode)

    explicit VDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VDialog() override;

    // "caption – application", or either alone when the other is empty;
    // the title setCaption gives a window.
    static QString makeStandardCaption(const QString &caption);
    void setCaption(const QString &caption);
    void setPlainCaption(const QString &caption);
    QString caption() const;

    // Replaces the button row with these buttons (Ok and Cancel when never called).
    void setButtons(ButtonCodes buttons);
    ButtonCodes buttons() const;
    QPushButton *button(ButtonCode id) const;
    void setDefaultButton(ButtonCode id);
    ButtonCode defaultButton() const;
    void setEscapeButton(ButtonCode id);

    void setButtonGuiItem(ButtonCode id, const VGuiItem &item);
    void setButtonText(ButtonCode id, const QString &text);
    QString buttonText(ButtonCode id) const;
    void setButtonIcon(ButtonCode id, const QIcon &icon);
    void setButtonToolTip(ButtonCode id, const QString &text);
    void setButtonWhatsThis(ButtonCode id, const QString &text);
    void enableButton(ButtonCode id, bool state);
    void enableButtonOk(bool state);
    void enableButtonApply(bool state);
    void enableButtonCancel(bool state);
    bool isButtonEnabled(ButtonCode id) const;
    void showButton(ButtonCode id, bool state);
    void showButtonSeparator(bool state);
    void setButtonFocus(ButtonCode id);

    // The widget above the button row; the dialog takes it over.
    void setMainWidget(QWidget *widget);
    // The main widget, created empty on first use.
    QWidget *mainWidget();

    void setInitialSize(const QSize &size);
    QSize sizeHint() const override;

    // The dialog's size, kept per screen size in a configuration group.
    void restoreDialogSize(const VConfigGroup &config);
    void saveDialogSize(VConfigGroup &config) const;

    // Where the Help button leads: an anchor in the handbook of an
    // application (empty: the main component's).
    void setHelp(const QString &anchor, const QString &appName = QString());
    QString helpAnchor() const;
    QString helpApplication() const;

    static int marginHint();
    static int spacingHint();
    static int groupSpacingHint();

    // Runs the dialog modally; with an installed responder it answers instead.
    int exec() override;

Q_SIGNALS:
    void buttonClicked(VDialog::ButtonCode button);
    void okClicked();
    void applyClicked();
    void cancelClicked();
    void closeClicked();
    void helpClicked();
    void defaultClicked();
    void tryClicked();
    void resetClicked();
    void yesClicked();
    void noClicked();
    void user1Clicked();
    void user2Clicked();
    void user3Clicked();

public Q_SLOTS:
    // What a button press does: Ok, Yes and No end the dialog (Accepted, Yes,
    // No), Cancel and Close reject it, the others only emit their signals.
    virtual void slotButtonClicked(int button);

protected:
    // Escape presses the escape button when one is set and enabled.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QScopedPointer<VDialogPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VDialog::ButtonCodes)

#endif
