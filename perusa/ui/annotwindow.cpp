/*
 * Shows a note's text in a small movable window laid over its parent, and passes each edit to the
 * document as it is typed. The editor keeps no undo history: undo and redo go to the document,
 * which reports the restored text back through slotHandleContentsChangedByUndoRedo(). The title
 * bar drags and closes the window and holds the LaTeX button, which appears when containsLatex()
 * says so and switches between source and rendered formulas through renderLatex(). While formulas
 * are shown, saving is disconnected, so the editor's content is the note's own text only in plain
 * mode.
 */
#include "annotwindow.h"

#include "annotations.h"
#include "document.h"
#include "latexrenderer.h"
#include "utils.h"

#include <vglobal.h>
#include <vlocale.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vstandardaction.h>
#include <vtextedit.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Perusa;

CloseButton::CloseButton(QWidget *parent)
    : QPushButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // 14 by 14 pixels is the minimum; a larger global strut in either direction enlarges the
    // button.
    const QSize size = QSize(14, 14).expandedTo(QApplication::globalStrut());
    setFixedSize(size);
    setIcon(style()->standardIcon(QStyle::SP_DockWidgetCloseButton));
    setIconSize(size);
    setToolTip(i18n("Close this note"));
}

MovableTitle::MovableTitle(QWidget *parent)
    : QWidget(parent)
{
    auto *mainLay = new QVBoxLayout(this);
    mainLay->setContentsMargins(0, 0, 0, 0);
    mainLay->setSpacing(0);

    auto *buttonlay = new QHBoxLayout();
    mainLay->addLayout(buttonlay);
    m_titleLabel = new QLabel(this);
    QFont f = m_titleLabel->font();
    f.setWeight(75);
    m_titleLabel->setFont(f);
    m_titleLabel->setCursor(Qt::SizeAllCursor);
    buttonlay->addWidget(m_titleLabel);
    m_dateLabel = new QLabel(this);
    m_dateLabel->setAlignment(Qt::AlignTop | Qt::AlignRight);
    f = m_dateLabel->font();
    // QFontInfo gives a point size even when the font was set in pixels, where QFont::pointSize()
    // would return -1. A 10 point font becomes 8.
    f.setPointSize(QFontInfo(f).pointSize() - 2);
    m_dateLabel->setFont(f);
    m_dateLabel->setCursor(Qt::SizeAllCursor);
    buttonlay->addWidget(m_dateLabel);
    auto *close = new CloseButton(this);
    // The parent is the note window itself, which deletes itself on closing.
    connect(close, &QAbstractButton::clicked, parent, &QWidget::close);
    buttonlay->addWidget(close);

    m_authorLabel = new QLabel(this);
    m_authorLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_authorLabel->setCursor(Qt::SizeAllCursor);
    mainLay->addWidget(m_authorLabel);

    auto *latexlay = new QHBoxLayout();
    mainLay->addLayout(latexlay);
    latexlay->addSpacing(1);
    m_latexButton = new QToolButton(this);
    m_latexButton->setAutoRaise(true);
    const QString latexText = i18n("This annotation may contain LaTeX code.\nClick here to render.");
    m_latexButton->setText(latexText);
    m_latexButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_latexButton->setFixedSize(fontMetrics().boundingRect(rect(), 0, latexText).size() + QSize(8, 8));
    m_latexButton->setCheckable(true);
    m_latexButton->setVisible(false);
    latexlay->addWidget(m_latexButton);
    latexlay->addSpacing(1);
    // The parent is known here only as a QWidget, so these connections go by name and are checked
    // at run time: the parent must have a renderLatex(bool) slot and a containsLatex(bool) signal,
    // and renaming either breaks the button without a compile error.
    connect(m_latexButton, SIGNAL(clicked(bool)), parent, SLOT(renderLatex(bool)));
    connect(parent, SIGNAL(containsLatex(bool)), m_latexButton, SLOT(setVisible(bool)));

    // The labels cover most of the bar and would receive the mouse events themselves, so dragging
    // is handled by filtering theirs.
    m_titleLabel->installEventFilter(this);
    m_dateLabel->installEventFilter(this);
    m_authorLabel->installEventFilter(this);
}

void MovableTitle::setTitle(const QString &title)
{
    m_titleLabel->setText(QStringLiteral(" ") + title);
}

void MovableTitle::setAuthor(const QString &author)
{
    m_authorLabel->setText(QStringLiteral(" ") + author);
}

void MovableTitle::setDate(const QDateTime &date)
{
    m_dateLabel->setText(VGlobal::locale()->formatDateTime(date, VLocale::ShortDate, true) + QLatin1Char(' '));
}

bool MovableTitle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_titleLabel && watched != m_authorLabel && watched != m_dateLabel)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Relative to the label, not to the window; the move below relies on that.
        m_mousePressPos = static_cast<QMouseEvent *>(event)->pos();
        return true;
    case QEvent::MouseButtonRelease:
        m_mousePressPos = QPoint();
        return true;
    case QEvent::MouseMove: {
        QWidget *window = parentWidget();
        // The label travels with the window, so the press position stays the reference throughout
        // the drag. Pressed at (5, 5) and moved to (8, 5), the window goes 3 pixels right, which
        // puts the pointer at (5, 5) on the label again.
        window->move(window->pos() + static_cast<QMouseEvent *>(event)->pos() - m_mousePressPos);
        return true;
    }
    default:
        return false;
    }
}

AnnotWindow::AnnotWindow(QWidget *parent, Annotation *annotation, Document *document, int page)
    : QFrame(parent, Qt::SubWindow)
    , m_annot(annotation)
    , m_document(document)
    , m_page(page)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Closing destroys the window, so a plain pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    const bool canEditAnnotation = m_document->canModifyPageAnnotation(annotation);

    m_textEdit = new VTextEdit(this);
    // Notes are plain text; renderLatex() lifts this only while formulas are shown.
    m_textEdit->setAcceptRichText(false);
    m_textEdit->setPlainText(m_annot->contents());
    m_textEdit->installEventFilter(this);
    // The document holds the undo history. A second one in the editor would step through the same
    // edits separately.
    m_textEdit->document()->setUndoRedoEnabled(false);
    // slotsaveWindowText() needs the cursor as it was before an edit, so the starting position is
    // recorded before the first one.
    m_prevCursorPos = m_textEdit->textCursor().position();
    m_prevAnchorPos = m_textEdit->textCursor().anchor();

    // Comes after setPlainText(), so loading the note does not run the saving slot.
    connectSaving(true);
    connect(m_textEdit, &VTextEdit::aboutToShowContextMenu, this, &AnnotWindow::slotUpdateUndoAndRedoInContextMenu);
    connect(m_document, &Document::annotationContentsChangedByUndoRedo, this,
            &AnnotWindow::slotHandleContentsChangedByUndoRedo);
    if (!canEditAnnotation)
        m_textEdit->setReadOnly(true);

    auto *mainlay = new QVBoxLayout(this);
    mainlay->setContentsMargins(2, 2, 2, 2);
    mainlay->setSpacing(0);
    m_title = new MovableTitle(this);
    mainlay->addWidget(m_title);
    mainlay->addWidget(m_textEdit);
    auto *lowerlay = new QHBoxLayout();
    mainlay->addLayout(lowerlay);
    lowerlay->addItem(new QSpacerItem(5, 5, QSizePolicy::Expanding, QSizePolicy::Fixed));
    auto *sb = new QSizeGrip(this);
    lowerlay->addWidget(sb);

    setLatexRenderer(new GuiUtils::LatexRenderer);
    // Has to follow the creation of the title bar, whose constructor connects the LaTeX button to
    // this signal; emitted earlier, it would leave the button hidden.
    emit containsLatex(GuiUtils::LatexRenderer::mightContainLatex(m_annot->contents()));

    m_title->setTitle(m_annot->window().summary());

    setGeometry(10, 10, 300, 300);

    reloadInfo();
    // The call above only fills the window for the first time, so reloadCount() starts from zero
    // after it.
    m_reloads = 0;
}

AnnotWindow::~AnnotWindow() = default;

Annotation *AnnotWindow::annotation() const
{
    return m_annot;
}

int AnnotWindow::pageNumber() const
{
    return m_page;
}

int AnnotWindow::reloadCount() const
{
    return m_reloads;
}

void AnnotWindow::setLatexRenderer(GuiUtils::LatexRenderer *renderer)
{
    // The window takes ownership. Replacing a renderer destroys the former one, and its connection
    // goes with it.
    m_latexRenderer.reset(renderer);
    connect(renderer, &GuiUtils::LatexRenderer::rendered, this, &AnnotWindow::latexRendered);
}

void AnnotWindow::reloadInfo()
{
    ++m_reloads;
    // An annotation without a valid colour gets a yellow note.
    const QColor newcolor = m_annot->style().color().isValid() ? m_annot->style().color() : Qt::yellow;
    if (newcolor != m_color) {
        m_color = newcolor;
        setPalette(QPalette(m_color));
        QPalette pl = m_textEdit->palette();
        // The editor paints its background with the Base role, so the window's palette alone would
        // not colour the text area.
        pl.setColor(QPalette::Base, m_color);
        m_textEdit->setPalette(pl);
    }
    m_title->setAuthor(m_annot->author());
    m_title->setDate(m_annot->modificationDate());
}

void AnnotWindow::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    m_textEdit->setFocus();
}

bool AnnotWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_textEdit)
        return QFrame::eventFilter(watched, event);

    // Escape is taken at the override stage, before a shortcut bound to the same key can act on
    // it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Returning true keeps the key from the editor, so the document's undo is the only one
        // that runs.
        if (keyEvent->matches(QKeySequence::Undo)) {
            m_document->undo();
            return true;
        }
        if (keyEvent->matches(QKeySequence::Redo)) {
            m_document->redo();
            return true;
        }
    }
    return false;
}

void AnnotWindow::connectSaving(bool on)
{
    if (on) {
        connect(m_textEdit, &QTextEdit::textChanged, this, &AnnotWindow::slotsaveWindowText);
        // Plain cursor moves matter as well: they keep the remembered position and anchor current
        // for the next edit.
        connect(m_textEdit, &QTextEdit::cursorPositionChanged, this, &AnnotWindow::slotsaveWindowText);
    } else {
        disconnect(m_textEdit, &QTextEdit::textChanged, this, &AnnotWindow::slotsaveWindowText);
        disconnect(m_textEdit, &QTextEdit::cursorPositionChanged, this, &AnnotWindow::slotsaveWindowText);
    }
}

void AnnotWindow::slotUpdateUndoAndRedoInContextMenu(QMenu *menu)
{
    if (!menu)
        return;

    QList<QAction *> actionList = menu->actions();
    // The entries are replaced by position, so a menu with fewer than two is left alone.
    if (actionList.count() < 2)
        return;

    QAction *oldUndo = actionList[0];
    QAction *oldRedo = actionList[1];

    QAction *undo = VStandardAction::undo(m_document, SLOT(undo()), menu);
    QAction *redo = VStandardAction::redo(m_document, SLOT(redo()), menu);
    connect(m_document, &Document::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_document, &Document::canRedoChanged, redo, &QAction::setEnabled);
    // The signals only report later changes, so the present state is set by hand.
    undo->setEnabled(m_document->canUndo());
    redo->setEnabled(m_document->canRedo());

    // The old entries mark the places, so they can be removed only after the new ones are in.
    menu->insertAction(oldUndo, undo);
    menu->insertAction(oldRedo, redo);
    menu->removeAction(oldUndo);
    menu->removeAction(oldRedo);
}

void AnnotWindow::slotsaveWindowText()
{
    const QString contents = m_textEdit->toPlainText();
    const int cursorPos = m_textEdit->textCursor().position();
    // Cursor moves come through here too; with the text unchanged, only the remembered positions
    // are updated.
    if (contents != m_annot->contents()) {
        // Carries the cursor from both sides of the edit. Typing "c" at the end of "ab" passes 3
        // as the new position and 2 as the previous position and anchor.
        m_document->editPageAnnotationContents(m_page, m_annot, contents, cursorPos, m_prevCursorPos, m_prevAnchorPos);
        emit containsLatex(GuiUtils::LatexRenderer::mightContainLatex(m_textEdit->toPlainText()));
    }
    // Stored last, because the call above still needs the old values.
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = m_textEdit->textCursor().anchor();
}

void AnnotWindow::renderLatex(bool render)
{
    if (render) {
        m_textEdit->setReadOnly(true);
        // Must be off before rendered content arrives: slotsaveWindowText() would otherwise read
        // the formatted document back as plain text and store it over the LaTeX source.
        connectSaving(false);
        m_textEdit->setAcceptRichText(true);
        // The note stays as it is, and the window answers, while the
        // formulas render; latexRendered() shows them.
        const QString contents = Qt::convertFromPlainText(m_annot->contents(), Qt::WhiteSpacePre);
        // The source was escaped to HTML with its white space kept, so characters such as < in a
        // formula are not taken for tags.
        m_latexRenderer->startRendering(contents, m_textEdit->textColor(), int(m_textEdit->fontPointSize()),
                                        int(Perusa::Utils::dpiX()));
    } else {
        m_latexRenderer->stopRendering();
        m_textEdit->setAcceptRichText(false);
        // The source comes back from the annotation, which rendering never wrote to, and before
        // saving is connected again, so the swap is not handled as an edit.
        m_textEdit->setPlainText(m_annot->contents());
        connectSaving(true);
        // Asks for the permission again instead of simply unlocking, so a note that may not be
        // modified stays read-only after rendering.
        m_textEdit->setReadOnly(!m_document->canModifyPageAnnotation(m_annot));
    }
}

void AnnotWindow::latexRendered(GuiUtils::LatexRenderer::Error errorCode, const QString &html,
                                const QString &latexOutput)
{
    switch (errorCode) {
    case GuiUtils::LatexRenderer::Ok:
        // Saving stays disconnected and the editor read-only until the button is released.
        m_textEdit->setHtml(html);
        return;
    case GuiUtils::LatexRenderer::LatexMissing:
        VMessageBox::sorry(this, i18n("Cannot find latex executable."), i18n("LaTeX rendering failed"));
        break;
    case GuiUtils::LatexRenderer::DvipngMissing:
        VMessageBox::sorry(this, i18n("Cannot find dvipng executable."), i18n("LaTeX rendering failed"));
        break;
    case GuiUtils::LatexRenderer::LatexError:
        VMessageBox::detailedError(this, i18n("A problem occurred during the execution of the 'latex' command."),
                                   latexOutput, i18n("LaTeX rendering failed"));
        break;
    case GuiUtils::LatexRenderer::DvipngError:
        VMessageBox::sorry(this, i18n("A problem occurred during the execution of the 'dvipng' command."),
                           i18n("LaTeX rendering failed"));
        break;
    case GuiUtils::LatexRenderer::ConfinementMissing:
        VMessageBox::detailedError(this,
                                   i18n("The formulas were not rendered: latex and dvipng cannot be confined on "
                                        "this system."),
                                   latexOutput, i18n("LaTeX rendering failed"));
        break;
    }
    // setChecked() does not emit clicked(), the signal that drives renderLatex(), so the return to
    // plain text has to be called explicitly.
    m_title->latexButton()->setChecked(false);
    renderLatex(false);
}

void AnnotWindow::slotHandleContentsChangedByUndoRedo(Annotation *annot, const QString &contents, int cursorPos,
                                                      int anchorPos)
{
    // The document's signal reaches every open note window, and only the one showing this
    // annotation may react.
    if (annot != m_annot)
        return;

    m_textEdit->setPlainText(contents);
    QTextCursor c = m_textEdit->textCursor();
    // The first call moves cursor and anchor together, the second only the cursor. Anchor 2 and
    // cursor 5 select the characters between 2 and 5 again.
    c.setPosition(anchorPos);
    c.setPosition(cursorPos, QTextCursor::KeepAnchor);
    // setPlainText() has already run the saving slot and overwritten both values with the reset
    // cursor, so they are put right here.
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = anchorPos;
    m_textEdit->setTextCursor(c);
    m_textEdit->setFocus();
    emit containsLatex(GuiUtils::LatexRenderer::mightContainLatex(m_annot->contents()));
}
