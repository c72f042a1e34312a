#ifndef VORLAGE_EXCEPTION_H
#define VORLAGE_EXCEPTION_H

#include <QString>

namespace Vorlage
{

// The error codes of the template engine. Templates, exceptions and callers
// compare the numbers, so they never change.
enum Error {
    NoError = 0,
    EmptyVariableError = 1,
    EmptyBlockTagError = 2,
    InvalidBlockTagError = 3,
    UnclosedBlockTagError = 4,
    UnknownFilterError = 5,
    TagSyntaxError = 6
};

// The one error type of the engine: thrown by value while compiling or
// rendering, caught by the template, which records code and message.
class Exception
{
public:
    Exception(Error errorCode, const QString &what)
        : m_errorCode(errorCode)
        , m_what(what)
    {
    }
    virtual ~Exception() = default;

    Error errorCode() const { return m_errorCode; }
    QString what() const { return m_what; }

private:
    Error m_errorCode;
    QString m_what;
};

}

#endif
