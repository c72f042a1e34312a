#ifndef ORVIK_VSSTATUSBAR_H
#define ORVIK_VSSTATUSBAR_H

// The status bar of one view space: cursor position, characters count,
// modified state, selection and insertion mode, document name and encoding
// of the space's shown view. A press on it focuses the view; a right click
// opens the "viewspace_popup" menu.

#include <vstatusbar.h>

#include <QPixmap>

class QLabel;
class VSqueezedTextLabel;
class ZazodViewSpace;

namespace Penna
{
class Document;
class View;
}

class ZazodVSStatusBar : public VStatusBar
{
    Q_OBJECT
public:
    explicit ZazodVSStatusBar(ZazodViewSpace *parent);
    ~ZazodVSStatusBar() override;

    // The items, for the view space and for tests.
    QLabel *lineColumnLabel() const { return m_lineColLabel; }
    QLabel *charactersCountLabel() const { return m_charsLabel; }
    QLabel *modifiedLabel() const { return m_modifiedLabel; }
    QLabel *insertModeLabel() const { return m_insertModeLabel; }
    QLabel *selectModeLabel() const { return m_selectModeLabel; }
    QLabel *encodingLabel() const { return m_encodingLabel; }
    VSqueezedTextLabel *documentNameLabel() const { return m_fileNameLabel; }

public Q_SLOTS:
    void updateStatus();
    void viewModeChanged(Penna::View *view);
    void cursorPositionChanged(Penna::View *view);
    void selectionChanged(Penna::View *view);
    void modifiedChanged();
    void documentNameChanged();
    void documentConfigChanged();
    void informationMessage(Penna::View *view, const QString &message);
    void cursorPositionItemVisibilityChanged(bool visible);
    void charactersCountItemVisibilityChanged(bool visible);
    void insertModeItemVisibilityChanged(bool visible);
    void selectModeItemVisibilityChanged(bool visible);
    void encodingItemVisibilityChanged(bool visible);
    void documentNameItemVisibilityChanged(bool visible);
    // The figures of the shown view when its document's text changed.
    void documentTextChanged(Penna::Document *document);

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    virtual void showMenu();

private:
    QLabel *m_lineColLabel;
    QLabel *m_charsLabel;
    QLabel *m_modifiedLabel;
    QLabel *m_insertModeLabel;
    QLabel *m_selectModeLabel;
    QLabel *m_encodingLabel;
    VSqueezedTextLabel *m_fileNameLabel;
    QPixmap m_modPm;
    QPixmap m_modDiscPm;
    QPixmap m_modmodPm;
    ZazodViewSpace *m_viewSpace;
};

#endif
