// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The notifying property every model is built from.
//
// QM_PROPERTY(float, Age) declares, in one line:
//   - the Q_PROPERTY "Age" (read, write, notify),
//   - the getter  float Age() const,
//   - the slot    bool SetAge(float): stores only when the value differs and then
//                 emits AgeChanged(float) with the stored value; returns whether it changed,
//   - the signal  void AgeChanged(float),
//   - the member  m_Age (value-initialised; constructors assign the defaults).
//
// "Differs" is !(old == new): a NaN on either side always counts as a change and
// lists compare by length and element. moc expands this macro because the header
// is included before the class body. The change signal is emitted inside a
// qm::WriteScope, so the routines it starts may put off their work until the
// write has finished (qm::deferredWhileWriting).
//
// QM_RESULT(Type, Name) is the same for a value the model computes: readable and
// notifying, but with no WRITE (neither a page nor quillometry-calc can write
// it) and not STORED, which is how the tools tell a result from an input
// (qm::isResult). Its setter is protected: only the model's routines store it.
//
// QM_CONSTANT(Type, Name) is a read-only constant property backed by m_Name.

#include <QObject>
#include <QPointer>

#include <cstdio>
#include <vector>

namespace qm {

namespace detail {

struct Deferred
{
    QPointer<QObject> object;
    void (*run)(QObject *);
};

// The property writes in progress on this thread (a write's routines may write
// further properties) and the routines put off until the outermost one ends.
struct Writes
{
    int depth = 0;
    bool running = false;
    std::vector<Deferred> pending;
};

inline Writes &writes()
{
    thread_local Writes w;
    return w;
}

void defer(QObject *object, void (*run)(QObject *));
void runDeferred();

} // namespace detail

// One property write: from the change signal to the last routine it starts.
// When the outermost write of the thread ends, the routines put off during it
// run, each once, in the order they were first put off.
class WriteScope
{
public:
    WriteScope() { ++detail::writes().depth; }
    ~WriteScope()
    {
        detail::Writes &w = detail::writes();
        if (--w.depth == 0 && !w.pending.empty())
            detail::runDeferred();
    }
    WriteScope(const WriteScope &) = delete;
    WriteScope &operator=(const WriteScope &) = delete;
};

// For a routine whose results no other routine reads (a chart series): during a
// property write, puts the routine off until the write has ended and returns
// true; the routine then returns at once. A write whose change reaches several
// of the routine's inputs, one after another (a range and then the step that
// follows it, a dose and then each BED that follows it), then computes it once,
// from the final inputs, instead of once per input. Outside any write it returns
// false and the routine runs now.
template <auto Routine, typename Object>
bool deferredWhileWriting(Object *object)
{
    if (detail::writes().depth == 0)
        return false;
    detail::defer(object, [](QObject *o) { (static_cast<Object *>(o)->*Routine)(); });
    return true;
}

} // namespace qm

#define QM_PROPERTY(Type, Name)                                                        \
    Q_PROPERTY(Type Name READ Name WRITE Set##Name NOTIFY Name##Changed)               \
public:                                                                                \
    Type Name() const { return m_##Name; }                                             \
    Q_SLOT bool Set##Name(Type value)                                                  \
    {                                                                                  \
        if (m_##Name == value)                                                         \
            return false;                                                              \
        m_##Name = value;                                                              \
        const qm::WriteScope write;                                                    \
        emit Name##Changed(m_##Name);                                                  \
        return true;                                                                   \
    }                                                                                  \
    Q_SIGNAL void Name##Changed(Type value);                                           \
                                                                                       \
protected:                                                                             \
    Type m_##Name {};                                                                  \
                                                                                       \
private:

// QM_CHECKED_PROPERTY(Type, Name) is QM_PROPERTY for an input the window writes
// without a bound field (the chart's pixel width): its setter takes only a value
// inside the input's declared fixed range (core/declared.h) and says so in an
// error line otherwise, so a NaN or an infinity never reaches the model.
#define QM_CHECKED_PROPERTY(Type, Name)                                                \
    Q_PROPERTY(Type Name READ Name WRITE Set##Name NOTIFY Name##Changed)               \
public:                                                                                \
    Type Name() const { return m_##Name; }                                             \
    Q_SLOT bool Set##Name(Type value)                                                  \
    {                                                                                  \
        if (m_##Name == value || !qm::acceptsDeclared(staticMetaObject, #Name, double(value))) \
            return false;                                                              \
        m_##Name = value;                                                              \
        const qm::WriteScope write;                                                    \
        emit Name##Changed(m_##Name);                                                  \
        return true;                                                                   \
    }                                                                                  \
    Q_SIGNAL void Name##Changed(Type value);                                           \
                                                                                       \
protected:                                                                             \
    Type m_##Name {};                                                                  \
                                                                                       \
private:

#define QM_RESULT(Type, Name)                                                          \
    Q_PROPERTY(Type Name READ Name NOTIFY Name##Changed STORED false)                  \
public:                                                                                \
    Type Name() const { return m_##Name; }                                             \
    Q_SIGNAL void Name##Changed(Type value);                                           \
                                                                                       \
protected:                                                                             \
    bool Set##Name(Type value)                                                         \
    {                                                                                  \
        if (m_##Name == value)                                                         \
            return false;                                                              \
        m_##Name = value;                                                              \
        const qm::WriteScope write;                                                    \
        emit Name##Changed(m_##Name);                                                  \
        return true;                                                                   \
    }                                                                                  \
    Type m_##Name {};                                                                  \
                                                                                       \
private:

#define QM_CONSTANT(Type, Name)                                                        \
    Q_PROPERTY(Type Name READ Name CONSTANT)                                           \
public:                                                                                \
    Type Name() const { return m_##Name; }                                             \
                                                                                       \
protected:                                                                             \
    Type m_##Name {};                                                                  \
                                                                                       \
private:

namespace qm {

// Whether `value` lies in the fixed range declared for `meta`'s input `name`
// (true when nothing is declared); prints an error line when it does not.
bool acceptsDeclared(const QMetaObject &meta, const char *name, double value);

// Where error lines go instead of standard error, when set (the window limits
// how often it repeats one); null for standard error.
using ErrorSink = void (*)(const char *text);
inline ErrorSink &errorSink()
{
    static ErrorSink sink = nullptr;
    return sink;
}

namespace detail {

// The lines printed so far while an ErrorLinesOnce lives on this thread.
struct LinesOnce
{
    int depth = 0;
    int count = 0;
    const char *address[8] = {}; // where each line was read from, to find a repeat quickly
    char printed[8][128] = {};
};

inline LinesOnce &linesOnce()
{
    thread_local LinesOnce lines;
    return lines;
}

// Whether `text` was printed already while an ErrorLinesOnce lives; records it if not.
bool repeatedLine(const char *text);

} // namespace detail

// While one lives, each distinct error line is printed once. A chart evaluates
// the same invalid choice at every point: one line says it, and printing it for
// each of hundreds of points would cost far more than the chart.
class ErrorLinesOnce
{
public:
    ErrorLinesOnce()
    {
        detail::LinesOnce &lines = detail::linesOnce();
        if (lines.depth++ == 0)
            lines.count = 0;
    }
    ~ErrorLinesOnce() { --detail::linesOnce().depth; }
    ErrorLinesOnce(const ErrorLinesOnce &) = delete;
    ErrorLinesOnce &operator=(const ErrorLinesOnce &) = delete;
};

// How many MutedErrorLines live on this thread.
inline int &mutedErrorLines()
{
    thread_local int depth = 0;
    return depth;
}

// While one lives, this thread's error lines are dropped: a model made only to
// read its defaults (qm::defaultValue) says nothing about the user's inputs.
class MutedErrorLines
{
public:
    MutedErrorLines() { ++mutedErrorLines(); }
    ~MutedErrorLines() { --mutedErrorLines(); }
    MutedErrorLines(const MutedErrorLines &) = delete;
    MutedErrorLines &operator=(const MutedErrorLines &) = delete;
};

// A line about one value rather than about the inputs (a table without a value
// at an age): printed at every call, also while an ErrorLinesOnce lives, since
// each point may or may not lack its value.
inline void errorLineEachTime(const char *text)
{
    if (mutedErrorLines() > 0)
        return;
    if (ErrorSink sink = errorSink()) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

// A model's one-line error report: the text and a line feed in one write, then a
// flush, so the line is never lost or interleaved when the program is killed or piped.
inline void errorLine(const char *text)
{
    if (detail::linesOnce().depth > 0 && detail::repeatedLine(text))
        return;
    errorLineEachTime(text);
}

} // namespace qm
