// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/catalogue/casefile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QQuickView;

namespace qm {

class Session;

// The window's case file (published as _cases): which file the open calculator's
// inputs came from or were saved to, whether they changed since, the recent
// cases (paths only, in the settings), the file dialogs and the questions
// ("Save / Discard / Cancel", "open anyway?"). The case itself is read, checked
// and written by models/catalogue/casefile.h, as the tool does.
//
// The window tells it which calculator is open (calculatorOpened, with its
// viewer path); opening a case gives that calculator a fresh object (as "Reset
// calculator" does) and applies the case to it, so nothing of the inputs before
// stays.
class CaseSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY stateChanged)
    Q_PROPERTY(bool modified READ modified NOTIFY stateChanged)
    Q_PROPERTY(bool fileChanged READ fileChanged NOTIFY stateChanged)
    Q_PROPERTY(QStringList recent READ recent NOTIFY recentChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // The case fields the case file holds (written only when the user asked):
    // the report's dialog starts from them.
    Q_PROPERTY(QVariantMap caseFields READ caseFields NOTIFY stateChanged)
    // For tests: when set, the file dialogs answer with this path and the
    // questions with this answer ("save", "discard", "cancel", "open") instead
    // of showing themselves.
    Q_PROPERTY(QString scriptedPath MEMBER m_scriptedPath)
    Q_PROPERTY(QString scriptedAnswer MEMBER m_scriptedAnswer)

public:
    CaseSession(Session &session, QQuickView *view);

    QString path() const { return m_path; }
    QString fileName() const;
    bool modified() const;
    bool fileChanged() const { return m_fileChanged; }
    QStringList recent() const { return m_recent; }
    QString title() const;
    QVariantMap caseFields() const { return m_caseFields; }

    // The window opened (or reset) the calculator with this viewer path: a
    // case not yet saved. An empty path: no calculator is open.
    Q_INVOKABLE void calculatorOpened(const QString &viewer);

    // The file to open (a dialog), or "" when cancelled.
    Q_INVOKABLE QString chooseToOpen();
    // Reads and checks a case: { ok, message, viewer, warnings: [text] }. The
    // checked case waits for applyChecked().
    Q_INVOKABLE QVariantMap check(const QString &path);
    // Asks whether to open a case whose files changed; true to open it.
    Q_INVOKABLE bool confirmChangedFiles(const QStringList &warnings);
    // Applies the case check() accepted to a fresh object of its calculator:
    // { ok, message, differences: [text] }.
    Q_INVOKABLE QVariantMap applyChecked();

    // "Save case": to the case's file, or as "Save case as…" when it has none.
    // Returns the notice to show ("" when cancelled); sets lastSaveFailed.
    Q_INVOKABLE QString save();
    Q_INVOKABLE QString saveAs();
    Q_INVOKABLE bool lastSaveFailed() const { return m_saveFailed; }
    // Writes the open calculator's case to `path` (the case fields only when given).
    Q_INVOKABLE QString saveTo(const QString &path, const QVariantMap &caseFields = {});

    // Before the open calculator's inputs go (closing, another calculator, a
    // case opened, the window closed): with unsaved changes asks "Save /
    // Discard / Cancel". True to go on.
    Q_INVOKABLE bool settleUnsaved();

    // Lists every recomputed figure of the case `name` that differs from the one
    // saved, in a dialog whose text can be scrolled, selected and copied (the
    // notice names only the first few). Test mode (scriptedAnswer set): not
    // shown, only kept in listedDifferences.
    Q_INVOKABLE void listDifferences(const QString &name, const QStringList &differences);
    Q_PROPERTY(QStringList listedDifferences MEMBER m_listedDifferences)

    // The case file for the report, { name, sha256 }, while the inputs are those
    // of a saved, unchanged case; else empty.
    Q_INVOKABLE QVariantMap reportCase() const;

signals:
    void stateChanged();
    void recentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *calculator() const;
    int revision() const;
    void watch();
    void setSaved(const QString &path, const QString &checksum);
    void remember(const QString &path);
    void updateTitle();

    Session &m_session;
    QQuickView *m_view;
    QString m_viewer;
    QString m_path;
    QString m_checksum; // of the file as last read or written
    int m_savedRevision = 0;
    bool m_fileChanged = false;
    bool m_saveFailed = false;
    QVariantMap m_caseFields; // kept from the file opened, written back by "Save case"
    QStringList m_recent;
    // False where the settings file is no regular file (see settingsAreFiles).
    bool m_settingsUsable = true;
    std::optional<Case> m_checked;
    QPointer<QObject> m_watched;
    QString m_scriptedPath;
    QString m_scriptedAnswer;
    QStringList m_listedDifferences;
};

} // namespace qm
