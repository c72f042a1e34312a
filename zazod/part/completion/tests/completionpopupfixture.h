#ifndef COMPLETIONPOPUPFIXTURE_H
#define COMPLETIONPOPUPFIXTURE_H

// A shown, active and focused view over a few lines, with the editor's own
// word and keyword models taken out of its completion popup, and a source
// model that records every controller call, for the popup's tests and
// benchmarks.

#include "completiontestmodel.h"
#include "orvikcompletionwidget.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orviksnippetglobal.h"
#include "snippetcompletionmodel.h"
#include "orvikkeywordcompletion.h"
#include "orvikview.h"
#include "orvikwordcompletion.h"

#include <penna/document.h>

#include <QApplication>
#include <QTest>

#include <memory>

class RecordingModel : public CompletionTestModel
{
    Q_OBJECT
public:
    explicit RecordingModel(QObject *parent = nullptr)
        : CompletionTestModel(parent)
    {
    }

    // Replaces the rows by one top-level row per name.
    void setNames(const QStringList &names) { resetWith(names); }

    void completionInvoked(Penna::View *, const Penna::Range &range, InvocationType type) override
    {
        invoked << type;
        invokedRanges << range;
        if (announceReset)
            emit waitForReset();
    }
    Penna::Range completionRange(Penna::View *view, const Penna::Cursor &position) override
    {
        ++rangeAsked;
        if (fixedRange.start().line() != -2)
            return fixedRange;
        return CodeCompletionModelControllerInterface4::completionRange(view, position);
    }
    bool shouldStartCompletion(Penna::View *, const QString &insertedText, bool userInsertion,
                               const Penna::Cursor &) override
    {
        startAsked << qMakePair(insertedText, userInsertion);
        return startAnswer;
    }
    bool shouldAbortCompletion(Penna::View *view, const Penna::Range &range, const QString &filter) override
    {
        if (keepRunning)
            return abortAnswer;
        return abortAnswer || CodeCompletionModelControllerInterface4::shouldAbortCompletion(view, range, filter);
    }
    void aborted(Penna::View *) override { ++abortedCount; }
    void executeCompletionItem2(Penna::Document *document, const Penna::Range &word,
                                const QModelIndex &index) const override
    {
        executed << index.sibling(index.row(), Name).data().toString();
        editedOk = document->replaceText(word, index.sibling(index.row(), Name).data().toString() + suffix);
    }

    QList<int> invoked;
    QList<Penna::Range> invokedRanges;
    QList<QPair<QString, bool>> startAsked;
    int rangeAsked = 0;
    int abortedCount = 0;
    bool announceReset = false;
    bool startAnswer = true;
    bool abortAnswer = false;
    // Skips the default abort rule (a range that is not one word).
    bool keepRunning = false;
    // Line -2 asks the default rule.
    Penna::Range fixedRange = Penna::Range(Penna::Cursor(-2, 0), Penna::Cursor(-2, 0));
    QString suffix;
    mutable QStringList executed;
    mutable bool editedOk = false;
};

class PopupFixture
{
public:
    explicit PopupFixture(const QStringList &lines, int width = 400)
        : doc(new ZazodDocument)
    {
        doc->setText(lines.join(QLatin1Char('\n')));
        view = new ZazodView(doc.get(), nullptr);
        view->resize(width, 300);
        view->show();
        view->activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(view), "the view's window did not become active");
        view->setFocus();
        doc->setActiveView(view);
        popup = view->completionWidget();
        view->unregisterCompletionModel(ZazodGlobal::self()->wordCompletionModel());
        view->unregisterCompletionModel(ZazodGlobal::self()->keywordCompletionModel());
        view->unregisterCompletionModel(ZazodGlobal::self()->snippetGlobal()->completionModel());
    }

    // Gives the model those rows, registers it and starts a user completion
    // at the cursor.
    void start(RecordingModel &model, const QStringList &names, const Penna::Cursor &cursor)
    {
        model.setNames(names);
        popup->registerCompletionModel(&model);
        view->setCursorPosition(cursor);
        popup->userInvokedCompletion();
    }

    std::unique_ptr<ZazodDocument> doc;
    // Owned by the document.
    ZazodView *view = nullptr;
    ZazodCompletionWidget *popup = nullptr;
};

#endif
