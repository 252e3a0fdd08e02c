// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for reading case files (models/catalogue/casefile.h): any
// bytes are read whole or refused with one line that names the file. A case
// that reads either applies to a fresh object or is refused the same way; an
// applied case, saved again, reads and applies again to the same inputs, so
// whatever opens can be saved and reopened. The recorded figures are compared
// as the window does. Anything else, a crash, a sanitizer report or a hang
// fails.

#include "models/beir/beir.h"
#include "models/catalogue/casefile.h"
#include "tests/support/samevalue.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_casefile: %s %s\n", what, qPrintable(detail));
    std::abort();
}

const QString kName = QStringLiteral("fuzzed.qmcase");

void checkRefusal(const QString &error)
{
    if (!error.startsWith(kName) || error.contains(QLatin1Char('\n')))
        fail("a refusal that is not one line naming the file:", error);
}

// Every input of the case's calculator as `model` holds it.
QVariantList inputsOf(const QObject &model)
{
    QVariantList values;
    for (const QMetaProperty &input : qm::caseInputs(*model.metaObject()))
        values << input.read(&model);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // BEIR's interval inside the write, as the tool computes it.
    Beir::setRunsInBackground(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QString error;
    const std::optional<qm::Case> c = qm::parseCase(bytes, kName, &error);
    if (!c) {
        checkRefusal(error);
        return 0;
    }
    if (!c->calculator)
        fail("a case read without its calculator");
    const std::unique_ptr<QObject> opened = qm::checkedOnScratch(*c, &error);
    if (!opened) {
        checkRefusal(error);
        return 0;
    }
    for (const QString &line : qm::differingResults(*opened, *c) + c->fileWarnings())
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            fail("a notice of more than one line:", line);

    // Saved again, it reads and opens to the same inputs.
    const QByteArray saved = qm::caseJson(*opened);
    const std::optional<qm::Case> again = qm::parseCase(saved, kName, &error);
    if (!again)
        fail("a case that opened, saved again, is refused:", error);
    const std::unique_ptr<QObject> reopened = qm::checkedOnScratch(*again, &error);
    if (!reopened)
        fail("a case that opened, saved again, does not open:", error);
    const QVariantList before = inputsOf(*opened);
    const QVariantList after = inputsOf(*reopened);
    const QList<QMetaProperty> names = qm::caseInputs(*opened->metaObject());
    for (int i = 0; i < before.size(); ++i)
        if (!qmtest::sameValue(before.at(i), after.at(i)))
            fail("an input saved and reopened differs:", QString::fromLatin1(names.at(i).name()));
    return 0;
}
