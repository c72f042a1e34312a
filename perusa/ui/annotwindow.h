#ifndef ANNOTWINDOW_H
#define ANNOTWINDOW_H

// The note window of one annotation: a title bar with summary, author and
// date, a plain-text editor on the annotation's contents and a size grip.
// Every edit goes to the document as an undoable contents edit that
// remembers the selection; undo and redo from anywhere come back here. A
// child of the page view, which keeps at most one per annotation; closing
// the window deletes it.

#include "latexrenderer.h"

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QPushButton>

#include <memory>

class QLabel;
class QMenu;
class QToolButton;
class VTextEdit;

namespace Perusa
{
class Annotation;
class Document;
}

// The close button of a note's title bar.
class CloseButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CloseButton(QWidget *parent = nullptr);
};

// The title bar of a note: its labels are the handles that move the window.
// Its parent is always the note window.
class MovableTitle : public QWidget
{
    Q_OBJECT
public:
    explicit MovableTitle(QWidget *parent);

    void setTitle(const QString &title);
    void setAuthor(const QString &author);
    void setDate(const QDateTime &date);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *authorLabel() const { return m_authorLabel; }
    QToolButton *latexButton() const { return m_latexButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_titleLabel;
    QLabel *m_dateLabel;
    QLabel *m_authorLabel;
    QPoint m_mousePressPos;
    QToolButton *m_latexButton;
};

class AnnotWindow : public QFrame
{
    Q_OBJECT
public:
    AnnotWindow(QWidget *parent, Perusa::Annotation *annotation, Perusa::Document *document, int page);
    ~AnnotWindow() override;

    Perusa::Annotation *annotation() const;
    int pageNumber() const;
    // Refreshes colour, author and date from the annotation.
    void reloadInfo();
    // How often reloadInfo() ran since construction.
    int reloadCount() const;

    MovableTitle *title() const { return m_title; }
    VTextEdit *textEdit() const { return m_textEdit; }
    // Replaces the LaTeX renderer (taken over); tests use a stand-in.
    void setLatexRenderer(GuiUtils::LatexRenderer *renderer);

Q_SIGNALS:
    void containsLatex(bool latex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotUpdateUndoAndRedoInContextMenu(QMenu *menu);
    void slotsaveWindowText();
    void renderLatex(bool render);
    void slotHandleContentsChangedByUndoRedo(Perusa::Annotation *annot, const QString &contents, int cursorPos,
                                             int anchorPos);

private:
    void connectSaving(bool on);
    // Shows the rendered note, or says why it could not be rendered.
    void latexRendered(GuiUtils::LatexRenderer::Error errorCode, const QString &html, const QString &latexOutput);

    MovableTitle *m_title;
    VTextEdit *m_textEdit;
    QColor m_color;
    std::unique_ptr<GuiUtils::LatexRenderer> m_latexRenderer;
    Perusa::Annotation *m_annot;
    Perusa::Document *m_document;
    int m_page;
    int m_prevCursorPos;
    int m_prevAnchorPos;
    int m_reloads = 0;
};

#endif
