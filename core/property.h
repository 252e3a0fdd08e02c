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
// is included before the class body.
//
// QM_CONSTANT(Type, Name) is a read-only constant property backed by m_Name.

#include <cstdio>

#define QM_PROPERTY(Type, Name)                                                        \
    Q_PROPERTY(Type Name READ Name WRITE Set##Name NOTIFY Name##Changed)               \
public:                                                                                \
    Type Name() const { return m_##Name; }                                             \
    Q_SLOT bool Set##Name(Type value)                                                  \
    {                                                                                  \
        if (m_##Name == value)                                                         \
            return false;                                                              \
        m_##Name = value;                                                              \
        emit Name##Changed(m_##Name);                                                  \
        return true;                                                                   \
    }                                                                                  \
    Q_SIGNAL void Name##Changed(Type value);                                           \
                                                                                       \
protected:                                                                             \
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

// Where error lines go instead of standard error, when set (the window limits
// how often it repeats one); null for standard error.
using ErrorSink = void (*)(const char *text);
inline ErrorSink &errorSink()
{
    static ErrorSink sink = nullptr;
    return sink;
}

// A model's one-line error report: the text, a line feed, and a flush so the line
// is never lost or interleaved when the program is killed or piped.
inline void errorLine(const char *text)
{
    if (ErrorSink sink = errorSink()) {
        sink(text);
        return;
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace qm
