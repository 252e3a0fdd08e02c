// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowplacement.h"

#include "core/property.h"
#include "core/regularfile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace qm {

namespace {

// Places the window at start-up and stores its frame when it closes or the application quits.
// show() fits the remembered rectangle to the current screens and seeds m_normal and m_previous;
// the geometry signals then update both through track(), and the state signal corrects m_normal
// when a maximised size arrived first. save() writes m_normal, so a maximised window still has a
// normal size to return to. While m_settings is null, nothing is read or written.
const QString positionKey = QStringLiteral("window/position");
const QString sizeKey = QStringLiteral("window/size");
const QString maximizedKey = QStringLiteral("window/maximized");

// Enough of the title bar to grab the window with the mouse.
constexpr int titleHeight = 32;
constexpr QSize grip{64, 16};

QRect centred(QSize size, const QRect &area)
{
    QRect rect(QPoint(), size);
    rect.moveCenter(area.center());
    return rect;
}

// Measures how much of the frame's top strip the screen shows. On a 1920 x 1080 screen at the
// origin, a 1280 wide frame at x = -1240 shows 40 pixels, fewer than the 64 needed, and one at y =
// 1070 shows 10 rows, fewer than 16. A frame narrower than 64 must show its whole width.
bool reachable(const QRect &frame, const QRect &screen)
{
    const QRect title = QRect(frame.topLeft(), QSize(frame.width(), titleHeight)).intersected(screen);
    return title.width() >= qMin(grip.width(), frame.width()) && title.height() >= grip.height();
}

} // namespace

// QSettings reads its files as it is made: a named pipe or a device put where
// one belongs would hold the start-up for ever. Then nothing is remembered.
bool settingsAreFiles(const QString &otherwise)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString organisation = folder + QLatin1Char('/') + QCoreApplication::organizationName();
    for (const QString &file : {organisation + QLatin1Char('/') + QCoreApplication::applicationName()
                                    + QStringLiteral(".conf"),
                                organisation + QStringLiteral(".conf")}) {
        const QFileInfo info(file);
        // exists() follows links, so isSymLink() is needed to catch a link whose target is gone; a
        // file that is simply absent passes.
        if ((info.exists() || info.isSymLink()) && !qm::notRegularFile(file).isEmpty()) {
            qm::errorLine((file + QStringLiteral(": ") + qm::notRegularFile(file)
                           + QStringLiteral("; ") + otherwise)
                              .toUtf8()
                              .constData());
            return false;
        }
    }
    return true;
}


WindowPlacement::WindowPlacement(QQuickWindow *window)
    : m_window(window), m_settings(settingsAreFiles(QStringLiteral("the window's place is not remembered")) ? new QSettings(this) : nullptr)
{
    connect(window, &QWindow::xChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::yChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::widthChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::heightChanged, this, &WindowPlacement::track);
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowNoState)
            return;
        // Still the size it had: that is the one to come back to. Already
        // filling the screen: the maximised size arrived before the state.
        const QRect frame(m_window->framePosition(), m_window->size());
        if (!fillsScreen(frame.size()))
            m_normal = frame;
        else if (fillsScreen(m_normal.size()))
            m_normal = m_previous;
    });
    window->installEventFilter(this);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowPlacement::save);
}

WindowPlacement::~WindowPlacement() = default;

// The minimum is applied last and so wins: with a minimum of 320 x 480, an area of 1366 x 728
// gives 1280 x 728, and one only 400 high still gives a height of 480.
QRect WindowPlacement::firstStart(const QRect &available, const QSize &minimum)
{
    return centred(preferredSize.boundedTo(available.size()).expandedTo(minimum), available);
}

QRect WindowPlacement::restored(const QPoint &framePosition, const QSize &size, const QList<QRect> &screens,
                                const QSize &minimum)
{
    if (screens.isEmpty())
        return QRect(framePosition, size);
    // The first screen that shows enough of the title bar limits the size; the position stays as
    // remembered.
    for (const QRect &screen : screens) {
        if (reachable(QRect(framePosition, size), screen))
            return QRect(framePosition, size.boundedTo(screen.size()).expandedTo(minimum));
    }
    return centred(size.boundedTo(screens.first().size()).expandedTo(minimum), screens.first());
}

void WindowPlacement::show()
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    }

    const QPoint position = m_settings ? m_settings->value(positionKey).toPoint() : QPoint();
    const QSize size = m_settings ? m_settings->value(sizeKey).toSize() : QSize();
    QRect frame;
    // A missing position reads as (0, 0), which is also a real place, so the key itself is
    // checked; a missing size reads as invalid.
    if (m_settings && m_settings->contains(positionKey) && size.isValid())
        frame = restored(position, size, screens, m_window->minimumSize());
    else if (!screens.isEmpty())
        frame = firstStart(screens.first(), m_window->minimumSize());
    else
        frame = QRect(QPoint(), m_window->minimumSize());

    m_window->resize(frame.size());
    m_window->setFramePosition(frame.topLeft());
    // Set after the resize and move, whose signals may already have run track(), and before a
    // maximised show, which needs a normal frame to fall back on.
    m_normal = m_previous = QRect(frame.topLeft(), frame.size());
    if (m_settings && m_settings->value(maximizedKey, false).toBool())
        m_window->showMaximized();
    else
        m_window->show();
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close)
        save();
    return false;
}

// True when the size plus the frame margins covers the available area in both directions: 1916 x
// 1010 with margins totalling 4 and 30 fills 1920 x 1040.
bool WindowPlacement::fillsScreen(QSize size) const
{
    const QMargins frame = m_window->frameMargins();
    const QSize outer = size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    return m_window->screen() && outer.expandedTo(m_window->screen()->availableSize()) == outer;
}

void WindowPlacement::track()
{
    if (m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect frame(m_window->framePosition(), m_window->size());
    // Several signals can report the same frame; skipping the repeats keeps m_previous from being
    // overwritten with the current one.
    if (frame != m_normal) {
        m_previous = m_normal;
        m_normal = frame;
    }
}

void WindowPlacement::save()
{
    // A move or resize just asked for is already the window's geometry, before its signals arrive.
    track();
    if (m_normal.isEmpty() || !m_settings)
        return;
    m_settings->setValue(positionKey, m_normal.topLeft());
    m_settings->setValue(sizeKey, m_normal.size());
    // A minimised window can carry the maximised flag as well, so the flag is tested on its own.
    m_settings->setValue(maximizedKey, bool(m_window->windowStates() & Qt::WindowMaximized));
    m_settings->sync();
}

} // namespace qm
