#ifndef PERUSA_EXECUTOR_JOSS_H
#define PERUSA_EXECUTOR_JOSS_H

#include <QString>

namespace Perusa
{

class DocumentPrivate;
class ExecutorJossPrivate;

// Runs the JavaScript of one open document in an interpreter of its own,
// whose global object is the document. Owned by the document's script runner.
class ExecutorJoss
{
public:
    explicit ExecutorJoss(DocumentPrivate *document);
    ~ExecutorJoss();

    // The outcome goes to the debug stream only.
    void execute(const QString &script);

private:
    ExecutorJoss(const ExecutorJoss &) = delete;
    ExecutorJoss &operator=(const ExecutorJoss &) = delete;

    ExecutorJossPrivate *const d;
};

}

#endif
