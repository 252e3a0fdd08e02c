// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTransform>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace qm {

// Stands in for a Canvas's 2D context: the window's own chart drawing code draws
// into it exactly as it draws on screen, and the drawing is kept as vectors
// (a QPicture) that a report plays back sharp at the paper's resolution.
// Only what the chart code uses is here: paths, fill and stroke, text, the
// transform stack.
class ChartRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant fillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(QVariant strokeStyle READ strokeStyle WRITE setStrokeStyle)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(QString font READ font WRITE setFont)
    Q_PROPERTY(QString textAlign READ textAlign WRITE setTextAlign)
    Q_PROPERTY(QString textBaseline READ textBaseline WRITE setTextBaseline)

public:
    ChartRecorder(qreal width, qreal height, QObject *parent = nullptr);
    ~ChartRecorder() override;

    QVariant fillStyle() const { return m_state.fill; }
    void setFillStyle(const QVariant &style);
    QVariant strokeStyle() const { return m_state.stroke; }
    void setStrokeStyle(const QVariant &style);
    qreal lineWidth() const { return m_state.lineWidth; }
    void setLineWidth(qreal width);
    QString font() const { return m_fontText; }
    void setFont(const QString &font);
    QString textAlign() const { return m_state.align; }
    void setTextAlign(const QString &align) { m_state.align = align; }
    QString textBaseline() const { return m_state.baseline; }
    void setTextBaseline(const QString &baseline) { m_state.baseline = baseline; }

    Q_INVOKABLE void reset();
    Q_INVOKABLE void save();
    Q_INVOKABLE void restore();
    Q_INVOKABLE void translate(qreal x, qreal y);
    Q_INVOKABLE void rotate(qreal radians);
    Q_INVOKABLE void beginPath();
    Q_INVOKABLE void closePath();
    Q_INVOKABLE void moveTo(qreal x, qreal y);
    Q_INVOKABLE void lineTo(qreal x, qreal y);
    Q_INVOKABLE void rect(qreal x, qreal y, qreal w, qreal h);
    Q_INVOKABLE void fill();
    Q_INVOKABLE void stroke();
    Q_INVOKABLE void fillText(const QString &text, qreal x, qreal y);
    Q_INVOKABLE QVariantMap measureText(const QString &text) const;

    QSizeF size() const { return m_size; }
    // Ends the recording; later calls draw nothing.
    const QPicture &picture();

    // A CSS colour as the chart code writes it: a name, #rgb/#rrggbb, rgb() or rgba().
    static QColor cssColor(const QVariant &value);

private:
    struct State
    {
        QColor fill = Qt::black;
        QColor stroke = Qt::black;
        qreal lineWidth = 1;
        QFont font;
        QString align = QStringLiteral("start");
        QString baseline = QStringLiteral("alphabetic");
        QTransform transform;
    };

    QSizeF m_size;
    QPicture m_picture;
    std::unique_ptr<QPainter> m_painter;
    State m_state;
    std::vector<State> m_saved;
    QString m_fontText;
    QPainterPath m_path;
};

} // namespace qm
