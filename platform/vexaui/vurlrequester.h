#ifndef VURLREQUESTER_H
#define VURLREQUESTER_H

// The platform's URL input: a line edit with a button that opens a file
// dialog for the mode and filter set.

#include "vurl.h"

#include <QWidget>

class QPushButton;
class VLineEdit;

class VUrlRequester : public QWidget
{
    Q_OBJECT
public:
    // What the dialog offers.
    enum ModeFlag {
        File = 1,
        Directory = 2,
        Files = 4,
        ExistingOnly = 8,
        LocalOnly = 16,
    };
    Q_DECLARE_FLAGS(Mode, ModeFlag)

    explicit VUrlRequester(QWidget *parent = nullptr);
    ~VUrlRequester() override;

    // The text as a URL: a local path for text without a scheme.
    VUrl url() const;
    void setUrl(const VUrl &url);
    QString text() const;
    void setMode(Mode mode);
    Mode mode() const;
    // "pattern|description" lines, as the file dialog takes them.
    void setFilter(const QString &filter);
    QString filter() const;
    VLineEdit *lineEdit() const;
    QPushButton *button() const;

Q_SIGNALS:
    void textChanged(const QString &text);
    void urlSelected(const VUrl &url);

private Q_SLOTS:
    void slotOpenDialog();

private:
    VLineEdit *m_edit;
    QPushButton *m_button;
    Mode m_mode = File;
    QString m_filter;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VUrlRequester::Mode)

#endif
