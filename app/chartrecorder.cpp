// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chartrecorder.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <cmath>

namespace qm {

namespace {

// Records canvas-style drawing calls into a QPicture through one painter that stays open from
// construction until picture() is called. Path calls collect points already mapped by the current
// transform, and fill() and stroke() then paint the whole path with the current state. Text is
// instead drawn at once under the transform. save() and restore() stack the drawing state but not
// the path, as on a canvas. Coordinates that are not finite are ignored, so a bad value skips its
// call and does not spoil the path.
bool finite(qreal a, qreal b)
{
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

// A negative or non-finite size becomes 0. The painter is opened on m_picture, which is declared
// before it and so already exists.
ChartRecorder::ChartRecorder(qreal width, qreal height, QObject *parent)
    : QObject(parent),
      m_size(std::isfinite(width) ? qMax<qreal>(0, width) : 0, std::isfinite(height) ? qMax<qreal>(0, height) : 0),
      m_painter(std::make_unique<QPainter>(&m_picture))
{
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_picture.setBoundingRect(QRect(QPoint(0, 0), m_size.toSize()));
    setFont(QStringLiteral("10px Roboto"));
}

// Members are destroyed in reverse order of declaration, so the painter goes before the picture it
// draws on.
ChartRecorder::~ChartRecorder() = default;

QColor ChartRecorder::cssColor(const QVariant &value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    const QString text = value.toString().trimmed();
    static const QRegularExpression functional(
        QStringLiteral("^rgba?\\(\\s*([\\d.]+)\\s*,\\s*([\\d.]+)\\s*,\\s*([\\d.]+)\\s*(?:,\\s*([\\d.]+)\\s*)?\\)$"));
    const QRegularExpressionMatch match = functional.match(text);
    if (match.hasMatch()) {
        auto channel = [&](int i) { return qBound(0, qRound(match.captured(i).toDouble()), 255); };
        // Alpha is given from 0 to 1 and scaled to 255: "rgba(255, 0, 0, 0.5)" gives 127.5,
        // rounded to 128. Without a fourth value the colour is opaque.
        const qreal alpha = match.captured(4).isEmpty() ? 1.0 : qBound(0.0, match.captured(4).toDouble(), 1.0);
        return QColor(channel(1), channel(2), channel(3), qRound(alpha * 255));
    }
    // Text that Qt does not know as a colour ends up black.
    const QColor named(text);
    return named.isValid() ? named : QColor(Qt::black);
}

void ChartRecorder::setFillStyle(const QVariant &style)
{
    m_state.fill = cssColor(style);
}

void ChartRecorder::setStrokeStyle(const QVariant &style)
{
    m_state.stroke = cssColor(style);
}

void ChartRecorder::setLineWidth(qreal width)
{
    if (std::isfinite(width) && width > 0)
        m_state.lineWidth = width;
}

void ChartRecorder::setFont(const QString &font)
{
    // "[style] [weight] <size>px <family>", as the chart code writes it.
    static const QRegularExpression pattern(QStringLiteral("(\\d+(?:\\.\\d+)?)px\\s+(.+)$"));
    // The pattern is tied to the end of the text only, so a style or weight in front is passed
    // over here and looked for by name below. "bold 12px 'Roboto'" gives Roboto at 12 pixels,
    // bold. Text that does not match leaves the font as it was.
    const QRegularExpressionMatch match = pattern.match(font);
    if (!match.hasMatch())
        return;
    QFont f(match.captured(2).trimmed().remove(QLatin1Char('"')).remove(QLatin1Char('\'')));
    f.setPixelSize(qMax(1, qRound(match.captured(1).toDouble())));
    if (font.contains(QLatin1String("bold")))
        f.setBold(true);
    if (font.contains(QLatin1String("italic")))
        f.setItalic(true);
    m_state.font = f;
    m_fontText = font;
}

void ChartRecorder::reset()
{
    // What is already recorded in the picture stays; only the state, the stack and the path start
    // again. A default State has no pixel size in its font, so it is set after.
    m_state = State();
    m_state.font.setPixelSize(10);
    m_saved.clear();
    m_path = QPainterPath();
}

void ChartRecorder::save()
{
    m_saved.push_back(m_state);
}

void ChartRecorder::restore()
{
    // A restore() without a matching save() changes nothing.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void ChartRecorder::translate(qreal x, qreal y)
{
    // The new step is multiplied on the left, so it acts on a point before the earlier ones. After
    // translate(10, 0) and a quarter turn, the point (1, 0) first turns to (0, 1) and then lands
    // at (10, 1).
    if (finite(x, y))
        m_state.transform = QTransform::fromTranslate(x, y) * m_state.transform;
}

void ChartRecorder::rotate(qreal radians)
{
    if (std::isfinite(radians)) {
        QTransform turn;
        turn.rotateRadians(radians);
        m_state.transform = turn * m_state.transform;
    }
}

void ChartRecorder::beginPath()
{
    m_path = QPainterPath();
}

void ChartRecorder::closePath()
{
    m_path.closeSubpath();
}

// Points are placed with the transform of the moment they are given, as on a canvas.
void ChartRecorder::moveTo(qreal x, qreal y)
{
    if (finite(x, y))
        m_path.moveTo(m_state.transform.map(QPointF(x, y)));
}

void ChartRecorder::lineTo(qreal x, qreal y)
{
    if (!finite(x, y))
        return;
    const QPointF point = m_state.transform.map(QPointF(x, y));
    // A line with no point before it starts the path there. Otherwise Qt would draw it from the
    // origin.
    if (m_path.elementCount() == 0)
        m_path.moveTo(point);
    else
        m_path.lineTo(point);
}

void ChartRecorder::rect(qreal x, qreal y, qreal w, qreal h)
{
    // Mapped as a polygon rather than a rectangle, so it keeps its shape when the transform is
    // turned.
    if (finite(x, y) && finite(w, h))
        m_path.addPolygon(m_state.transform.map(QPolygonF(QRectF(x, y, w, h))));
}

void ChartRecorder::fill()
{
    if (!m_painter->isActive())
        return;
    // The path's points were mapped when they were added; leaving a transform on the painter would
    // apply it twice.
    m_painter->setTransform(QTransform());
    m_painter->fillPath(m_path, m_state.fill);
}

void ChartRecorder::stroke()
{
    if (!m_painter->isActive())
        return;
    m_painter->setTransform(QTransform());
    QPen pen(m_state.stroke, m_state.lineWidth);
    // Flat caps and mitred joins are a canvas's defaults, while a QPen starts with square caps and
    // bevelled joins.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->strokePath(m_path, pen);
}

void ChartRecorder::fillText(const QString &text, qreal x, qreal y)
{
    if (!m_painter->isActive() || !finite(x, y))
        return;
    // drawText() takes the left end of the baseline, so other anchors are turned into it. Centred
    // text 40 wide at x = 100 starts at 80; with ascent 9 and descent 3, "middle" lowers y by 3.
    // Values not named here leave x or y unchanged.
    const QFontMetricsF metrics(m_state.font);
    const qreal width = metrics.horizontalAdvance(text);
    const QString &align = m_state.align;
    if (align == QLatin1String("center"))
        x -= width / 2;
    else if (align == QLatin1String("right") || align == QLatin1String("end"))
        x -= width;
    const QString &baseline = m_state.baseline;
    if (baseline == QLatin1String("middle"))
        y += (metrics.ascent() - metrics.descent()) / 2;
    else if (baseline == QLatin1String("top") || baseline == QLatin1String("hanging"))
        y += metrics.ascent();
    else if (baseline == QLatin1String("bottom") || baseline == QLatin1String("ideographic"))
        y -= metrics.descent();
    m_painter->setTransform(m_state.transform);
    m_painter->setFont(m_state.font);
    m_painter->setPen(m_state.fill);
    m_painter->drawText(QPointF(x, y), text);
}

QVariantMap ChartRecorder::measureText(const QString &text) const
{
    return {{QStringLiteral("width"), QFontMetricsF(m_state.font).horizontalAdvance(text)}};
}

const QPicture &ChartRecorder::picture()
{
    // Ending the painter completes the picture. A second call finds it inactive and returns the
    // same recording.
    if (m_painter->isActive())
        m_painter->end();
    return m_picture;
}

} // namespace qm
