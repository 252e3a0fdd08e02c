// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/casesession.h"

#include "app/startup.h"
#include "app/windowplacement.h"
#include "core/identity.h"
#include "models/beir/beir.h"
#include "models/dvh/dvh.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QQmlContext>
#include <QQuickView>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

namespace qm {

namespace {

// Keeps track of the case file behind the open calculator's inputs, and runs the dialogs and
// questions for opening and saving. Opening goes in two steps: check() reads a case and tries it
// on a scratch object, then applyChecked() takes that stored case, resets the calculator and
// writes the inputs into the new object. Whether the case is modified is not stored but worked
// out, by comparing the input history's revision with the one noted at the last open or save.
// Hence watch() has to attach a history before a revision is noted. Successful opens and saves
// both end in setSaved(), and updateTitle() tells the window of the new state.
const QString kRecentKey = QStringLiteral("cases/recent");
constexpr int kRecentCount = 8;
const QString kFilter = QStringLiteral("Quillometry cases (*.qmcase)");

// The report dialog's case fields, with its labels.
const std::pair<const char *, const char *> kFields[] = {
    {"patient", "Patient name or ID"}, {"birthDate", "Date of birth"}, {"physician", "Physician"}, {"comment", "Comment"}};

// A dialog over the window: the window is not a widget, so the dialog is tied
// to it while open and the window takes the keyboard back after.
void ownedBy(QWidget &dialog, QQuickView *view)
{
    if (!view)
        return;
    // Asking for the window id makes Qt create the native window. Before that windowHandle() is
    // null and there would be nothing to set the parent on.
    dialog.winId();
    if (QWindow *handle = dialog.windowHandle())
        handle->setTransientParent(view);
}

void giveBack(QQuickView *view)
{
    // The zero timer puts the activation off until control is back in the event loop. The view is
    // the timer's context object, so the call is dropped if the view is destroyed first.
    if (view)
        QTimer::singleShot(0, view, [view] {
            if (!view->isActive())
                view->requestActivate();
        });
}

QString documents()
{
    // Falls back to the home folder where the platform names no documents folder, or names one
    // that does not exist.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

const Registered *calculatorOfViewer(const QString &viewer)
{
    // Entries without a catalogue are skipped, so a caller may use the catalogue of a non-null
    // result without testing it.
    for (const Registered &entry : registry())
        if (entry.catalogue && entry.catalogue->viewer == viewer)
            return &entry;
    return nullptr;
}

} // namespace

CaseSession::CaseSession(Session &session, QQuickView *view) : m_session(session), m_view(view)
{
    m_settingsUsable = settingsAreFiles(QStringLiteral("the recent cases are not remembered"));
    // Where the settings cannot be used the list starts empty and lasts only for this run, since
    // remember() then skips its write too.
    if (m_settingsUsable)
        m_recent = QSettings().value(kRecentKey).toStringList();
    // Close events of the window reach eventFilter() only through this registration.
    if (m_view)
        m_view->installEventFilter(this);
    updateTitle();
}

QString CaseSession::fileName() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
}

int CaseSession::revision() const
{
    const InputHistory *history = InputHistory::of(calculator());
    return history ? history->revision() : 0;
}

bool CaseSession::modified() const
{
    // Tested for inequality, not for growth: with 5 noted at the save, revision 6 counts as
    // modified, and a return to 5 would count as unmodified again.
    return !m_viewer.isEmpty() && revision() != m_savedRevision;
}

QString CaseSession::title() const
{
    const QString program = QStringLiteral(QM_APPLICATION_NAME);
    // A calculator with no case and untouched inputs shows the program's name alone; "Unsaved
    // case" appears with the first change. A changed case with changed files reads "a.qmcase*
    // (file changed since the case was saved)", then the dash and the program's name.
    if (m_viewer.isEmpty() || (m_path.isEmpty() && !modified()))
        return program;
    QString name = m_path.isEmpty() ? QStringLiteral("Unsaved case") : fileName();
    if (modified())
        name += QLatin1Char('*');
    if (m_fileChanged)
        name += QStringLiteral(" (file changed since the case was saved)");
    return name + QStringLiteral(" \u2014 ") + program;
}

void CaseSession::updateTitle()
{
    if (m_view)
        m_view->setTitle(title());
    emit stateChanged();
}

QObject *CaseSession::calculator() const
{
    // Looked up on each call instead of being kept, so after a reset the same call gives the
    // object now published under that context name. Null when no viewer is set or there is no
    // window.
    const Registered *entry = calculatorOfViewer(m_viewer);
    if (!entry || !m_view)
        return nullptr;
    return m_view->rootContext()->contextProperty(QString::fromLatin1(entry->contextName)).value<QObject *>();
}

void CaseSession::watch()
{
    // Drops the connection to the previous history first. Without this, watching the same history
    // again would run updateTitle() twice for each change, and an old one still alive would go on
    // reporting. The guarded pointer is null if that history is already gone.
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    InputHistory *history = InputHistory::attach(calculator());
    m_watched = history;
    if (history)
        connect(history, &InputHistory::changed, this, &CaseSession::updateTitle);
}

void CaseSession::calculatorOpened(const QString &viewer)
{
    m_viewer = viewer;
    m_path.clear();
    m_checksum.clear();
    m_fileChanged = false;
    m_caseFields.clear();
    // The history is attached before its revision is noted as the baseline, and m_viewer is set
    // before both because calculator() looks the object up by it. The calculator therefore starts
    // out unmodified.
    watch();
    m_savedRevision = revision();
    updateTitle();
}

void CaseSession::setSaved(const QString &path, const QString &checksum)
{
    // Made absolute so that the path still holds if the working directory changes, and so that one
    // file named in two relative ways is not listed twice.
    m_path = QFileInfo(path).absoluteFilePath();
    m_checksum = checksum;
    // From here on modified() is false until the history's revision moves away from this value.
    m_savedRevision = revision();
    remember(m_path);
    updateTitle();
}

void CaseSession::remember(const QString &path)
{
    // Removing before prepending moves a known path to the front instead of listing it twice. With
    // eight paths listed, a ninth pushes out the one at the end, the least recently used.
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > kRecentCount)
        m_recent.removeLast();
    // Paths only: what a case holds stays in its file.
    if (m_settingsUsable)
        QSettings().setValue(kRecentKey, m_recent);
    emit recentChanged();
}

// ---------------------------------------------------------------- opening

QString CaseSession::chooseToOpen()
{
    if (!m_scriptedPath.isEmpty())
        return m_scriptedPath;
    // Where the last case was, else the documents.
    const QString last = !m_path.isEmpty() ? m_path : m_recent.value(0);
    // With neither a current nor a recent case, or when the last folder has since been removed,
    // the dialog starts in documents().
    const QString folder = !last.isEmpty() && QFileInfo(last).dir().exists() ? QFileInfo(last).path() : documents();
    QFileDialog dialog(nullptr, tr("Open case"), folder, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    ownedBy(dialog, m_view);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    giveBack(m_view);
    return chosen ? dialog.selectedFiles().value(0) : QString();
}

QVariantMap CaseSession::check(const QString &path)
{
    // The case from an earlier check is dropped before anything can fail, so a failed check leaves
    // nothing for applyChecked() to apply.
    m_checked.reset();
    QString error;
    std::optional<Case> c = readCase(path, &error);
    if (c) {
        // The figures are compared once they are final: the BEIR interval is
        // computed inside the check rather than on its own threads.
        const bool background = Beir::runsInBackground();
        // Both switches are shared by all objects of their class, so their present values are
        // noted here and put back after the scratch run, whether or not the case was accepted.
        const bool reads = Dvh::readsInBackground();
        Beir::setRunsInBackground(false);
        Dvh::setReadsInBackground(false);
        const std::unique_ptr<QObject> scratch = checkedOnScratch(*c, &error);
        Beir::setRunsInBackground(background);
        Dvh::setReadsInBackground(reads);
        // A case that was read but refused is dropped, so that both kinds of failure leave through
        // the one message below, with the reason in error.
        if (!scratch)
            c.reset();
    }
    if (!c)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), QStringLiteral("Could not open ") + error}};
    QVariantMap answer{{QStringLiteral("ok"), true},
                       {QStringLiteral("viewer"), c->calculator->catalogue->viewer},
                       {QStringLiteral("warnings"), c->fileWarnings()}};
    // Moved only after the answer is built, since the answer is read from c.
    m_checked = std::move(c);
    return answer;
}

bool CaseSession::confirmChangedFiles(const QStringList &warnings)
{
    // In scripted mode every answer but "open" refuses the case.
    if (!m_scriptedAnswer.isEmpty())
        return m_scriptedAnswer == QLatin1String("open");
    QMessageBox box(QMessageBox::Warning, tr("Open case"),
                    tr("A file the case names is not as it was saved:"), QMessageBox::Open | QMessageBox::Cancel);
    box.setInformativeText(warnings.join(QLatin1Char('\n'))
                           + tr("\n\nOpened anyway, the figures follow the file as it is now, and the window is marked "
                                "\"file changed since the case was saved\"."));
    // Plain text, so that characters in a file's name that look like markup are shown as they are.
    box.setTextFormat(Qt::PlainText);
    // Enter pressed without reading cancels; opening a case whose files changed takes a deliberate
    // choice.
    box.setDefaultButton(QMessageBox::Cancel);
    ownedBy(box, m_view);
    const bool open = box.exec() == QMessageBox::Open;
    giveBack(m_view);
    return open;
}

QVariantMap CaseSession::applyChecked()
{
    if (!m_checked)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), QStringLiteral("No case was checked.")}};
    // Taken out and cleared, so one check allows one application. A second call without a new
    // check() is answered with "No case was checked."
    const Case c = std::move(*m_checked);
    m_checked.reset();
    const QString viewer = c.calculator->catalogue->viewer;
    // A fresh object, as start-up makes it, watched from its first write.
    if (!m_session.resetCalculator(viewer))
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("message"), QStringLiteral("Could not open %1: the calculator is not available.")
                                                .arg(QFileInfo(c.path).fileName())}};
    // Has to be set before watch(), because calculator() finds the new object by its viewer path.
    m_viewer = viewer;
    watch();
    QObject *model = calculator();
    const QString refused = applyCase(*model, c);
    if (!refused.isEmpty()) // checked on a scratch object first: not expected
        return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), QStringLiteral("Could not open ") + refused}};
    // The background interval of BEIR is still running here: the comparison was
    // made on the scratch object, from the same inputs.
    QStringList differences;
    {
        // The figures must be complete when they are compared, so a second scratch object computes
        // them in the foreground while the window's own object keeps its background work. The
        // switches are put back before the block ends.
        const bool background = Beir::runsInBackground();
        const bool reads = Dvh::readsInBackground();
        Beir::setRunsInBackground(false);
        Dvh::setReadsInBackground(false);
        const std::unique_ptr<QObject> scratch = c.calculator->create();
        applyCase(*scratch, c);
        differences = differingResults(*scratch, c);
        Beir::setRunsInBackground(background);
        Dvh::setReadsInBackground(reads);
    }
    // The fields and the flag are set before setSaved(), whose signal makes the window read them.
    // It also has to come after applyCase(): the writes made there move the revision, and noting
    // it earlier would show a case just opened as modified.
    m_caseFields = c.caseFields;
    m_fileChanged = !c.fileWarnings().isEmpty();
    setSaved(c.path, c.checksum);
    return {{QStringLiteral("ok"), true}, {QStringLiteral("differences"), differences}};
}

// ---------------------------------------------------------------- saving

QString CaseSession::saveTo(const QString &path, const QVariantMap &caseFields)
{
    // Assumed failed until the write has succeeded, so each early return below leaves the flag set
    // for lastSaveFailed() and settleUnsaved().
    m_saveFailed = true;
    QObject *model = calculator();
    if (!model)
        return QStringLiteral("Could not save the case: no calculator is open.");
    // A DVH's files read on another thread: its results are not yet those of its inputs.
    if (model->property("FileReading").toBool())
        return QStringLiteral("Could not save the case: the DVH files are still being read; save it once they are.");
    // A calculator without a FileReading property gets here too, as the missing value reads as
    // false.
    const QString failed = saveCase(*model, path, caseFields);
    if (!failed.isEmpty())
        return failed;
    // The case's state changes only after a successful write; a failed save keeps the earlier
    // path, fields and baseline, and the inputs still count as modified. The checksum is taken
    // from the file just written, for reportCase() to compare with later.
    m_saveFailed = false;
    m_caseFields = caseFields;
    m_fileChanged = false;
    setSaved(path, fileChecksum(path));
    return QStringLiteral("Case saved to ") + QDir::toNativeSeparators(m_path);
}

QString CaseSession::save()
{
    if (m_path.isEmpty())
        return saveAs();
    return saveTo(m_path, m_caseFields);
}

QString CaseSession::saveAs()
{
    // Cleared first, so a cancelled dialog returns an empty notice without counting as a failure.
    // saveTo() sets the flag anew if it is reached.
    m_saveFailed = false;
    if (!calculator())
        return QString();
    if (!m_scriptedPath.isEmpty())
        return saveTo(m_scriptedPath, m_caseFields);
    // Not null here: calculator() above already found this entry, and calculatorOfViewer() returns
    // only entries with a catalogue.
    const Registered *entry = calculatorOfViewer(m_viewer);
    QString suggested = m_path;
    if (suggested.isEmpty()) {
        QString stem = entry->catalogue->title + QLatin1Char(' ') + entry->catalogue->description;
        // Each run of other characters becomes a single hyphen, so "Dose / volume" gives
        // "Dose-volume". This keeps slashes and spaces out of the suggested file name.
        stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("-"));
        suggested = QDir(documents()).filePath(stem + QLatin1Char('-') + QDate::currentDate().toString(Qt::ISODate)
                                               + QStringLiteral(".qmcase"));
    }
    QFileDialog dialog(nullptr, tr("Save case"), suggested, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets this one, which checkOptions() requires of a case named
    // on the command line.
    dialog.setDefaultSuffix(QStringLiteral("qmcase"));
    // The case fields sit in the dialog itself, which the platform's own dialog would not allow.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *box = new QGroupBox(tr("Include case fields"));
    box->setObjectName(QStringLiteral("includeCaseFields"));
    box->setCheckable(true);
    // Ticked beforehand only when the case already holds fields, so saving it again keeps them,
    // while a new case gets personal data only if the user ticks the box.
    box->setChecked(!m_caseFields.isEmpty());
    auto *form = new QFormLayout(box);
    auto *note = new QLabel(tr("The file then holds personal data: it is made readable by you only. Hand it on "
                               "only as your rules for patient data allow."));
    note->setWordWrap(true);
    form->addRow(note);
    std::vector<std::pair<QString, QLineEdit *>> edits;
    for (const auto &[key, label] : kFields) {
        auto *edit = new QLineEdit(m_caseFields.value(QLatin1String(key)).toString());
        edit->setObjectName(QStringLiteral("case_") + QLatin1String(key));
        edit->setCompleter(nullptr);
        form->addRow(tr(label) + QLatin1Char(':'), edit);
        edits.emplace_back(QLatin1String(key), edit);
    }
    // rowCount() is the index just past the last row, so the box goes below the dialog's own
    // widgets and spans all its columns.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    // Room for the folder's files above the case fields, within a small screen.
    dialog.resize(720, 560);
    ownedBy(dialog, m_view);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    giveBack(m_view);
    if (!chosen)
        return QString();
    // Fields left blank or holding only spaces are omitted. With the box unticked the map stays
    // empty, and as saveTo() keeps what it was given, a later plain save() writes no fields
    // either.
    QVariantMap fields;
    if (box->isChecked())
        for (const auto &[key, edit] : edits)
            if (!edit->text().trimmed().isEmpty())
                fields.insert(key, edit->text().trimmed());
    return saveTo(dialog.selectedFiles().value(0), fields);
}

bool CaseSession::settleUnsaved()
{
    if (!modified())
        return true;
    // A scripted answer and a pressed button are brought to the same three words, so the decisions
    // below serve both.
    QString answer = m_scriptedAnswer;
    if (answer.isEmpty()) {
        QMessageBox box(QMessageBox::Question, tr("Unsaved case"),
                        m_path.isEmpty() ? tr("The calculator's inputs are not saved in a case.")
                                         : tr("The changes to %1 are not saved.").arg(fileName()),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setInformativeText(tr("Save them before they go?"));
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Save);
        ownedBy(box, m_view);
        const int button = box.exec();
        giveBack(m_view);
        // Whatever is neither Save nor Discard counts as cancel, including the box being closed
        // with Escape.
        answer = button == QMessageBox::Save      ? QStringLiteral("save")
                 : button == QMessageBox::Discard ? QStringLiteral("discard")
                                                  : QStringLiteral("cancel");
    }
    if (answer == QLatin1String("discard"))
        return true;
    if (answer != QLatin1String("save"))
        return false;
    const QString notice = save();
    // An empty notice means the save dialog was cancelled. That has to stop the caller just as a
    // failure does, or the unsaved inputs would be lost.
    if (notice.isEmpty() || m_saveFailed) {
        if (m_saveFailed && m_scriptedAnswer.isEmpty())
            QMessageBox::warning(nullptr, tr("Unsaved case"), notice);
        return false;
    }
    return true;
}

void CaseSession::listDifferences(const QString &name, const QStringList &differences)
{
    m_listedDifferences = differences;
    if (differences.isEmpty() || !m_scriptedAnswer.isEmpty())
        return;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("caseDifferences"));
    dialog.setWindowTitle(tr("Recomputed figures differ"));
    auto *layout = new QVBoxLayout(&dialog);
    // The count is filled in before the name, so a "%1" inside a file's name is not taken for a
    // placeholder.
    auto *intro = new QLabel(differences.size() == 1
                                 ? tr("One figure recomputed from the inputs of %1 differs from the one saved with it:")
                                       .arg(name)
                                 : tr("%1 figures recomputed from the inputs of %2 differ from those saved with it:")
                                       .arg(differences.size())
                                       .arg(name));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // Plain, read-only text: scrolled, selected and copied from the keyboard too.
    auto *list = new QPlainTextEdit(differences.join(QLatin1Char('\n')));
    list->setObjectName(QStringLiteral("differenceList"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(list);
    auto *note = new QLabel(tr("The window shows the figures as they are now. A newer version of the program or "
                               "a changed table can give other figures from the same inputs."));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton *copy = buttons->addButton(tr("Copy all"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyDifferences"));
    connect(copy, &QPushButton::clicked, &dialog, [differences] {
        QGuiApplication::clipboard()->setText(differences.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    });
    // The Close button has the reject role, so the button box only reports rejected(); this
    // connection is what closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Within a small screen.
    dialog.resize(640, 420);
    // Gives the list the keyboard at once, so it can be scrolled and selected without a click.
    list->setFocus();
    ownedBy(dialog, m_view);
    dialog.exec();
    giveBack(m_view);
}

QVariantMap CaseSession::reportCase() const
{
    // The file is read again on each call, so one altered on disk since it was opened or saved no
    // longer counts as the source of the inputs. That test stands last, so the file is not read
    // when a simpler one already fails.
    if (m_path.isEmpty() || modified() || m_fileChanged || m_checksum.isEmpty() || fileChecksum(m_path) != m_checksum)
        return {};
    return {{QStringLiteral("name"), fileName()}, {QStringLiteral("sha256"), m_checksum}};
}

bool CaseSession::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the window with unsaved changes asks first.
    if (watched == m_view && event->type() == QEvent::Close && !settleUnsaved()) {
        // Ignoring the event keeps the window open, and returning true keeps the view from
        // handling it. When settleUnsaved() agrees, the event goes on and the window closes.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qm
