// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QQuickWindow;
class QSettings;

namespace qm {

// Whether the settings files are regular files (or absent): QSettings reads
// them as it is made, and a named pipe there would hold the start-up for ever.
// Otherwise one line on standard error ends with `otherwise`.
bool settingsAreFiles(const QString &otherwise);

// Where the window opens and what it remembers: its size, position and
// maximised state, in the per-user settings, and nothing else (inputs are
// never kept: the next person must not see another patient's figures).
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // The first window on a desk of 1920 x 1080 or more.
    static constexpr QSize preferredSize{1280, 800};

    // Uses the default per-user settings (organisation and application name).
    explicit WindowPlacement(QQuickWindow *window);
    ~WindowPlacement() override;

    // Shows the window as it was left, or fitted and centred on the primary
    // screen the first time.
    void show();
    // Stores the geometry; runs by itself when the window closes or the program quits.
    void save();

    // The first start: the preferred size but never larger than the available
    // area (nor smaller than the window's minimum), centred in it.
    static QRect firstStart(const QRect &available, const QSize &minimum);
    // A remembered frame position and size on the current screens (their
    // available areas, the primary first): the size is cut down to fit, and a
    // position from which the title bar cannot be reached is dropped for the
    // centre of the primary screen.
    static QRect restored(const QPoint &framePosition, const QSize &size, const QList<QRect> &screens,
                          const QSize &minimum);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void track();
    bool fillsScreen(QSize size) const;

    QQuickWindow *m_window;
    QSettings *m_settings;
    // The last two sizes and positions seen while neither maximised nor full
    // screen: a window manager may report the maximised size before the state.
    QRect m_normal;
    QRect m_previous;
};

} // namespace qm
