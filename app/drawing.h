// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QQuickItem>

class QQmlEngine;

namespace qm {

// The window's two soft effects computed on the processor, so that Qt Quick's
// software renderer (which runs no shaders) draws them as OpenGL did, and the
// window needs no OpenGL driver at all.

// The pixels of RectangularGlow's shader for a rectangle of `size` (logical
// pixels) at `scale` device pixels per pixel: `margin` is how far the glow
// reaches beyond the rectangle on each side, `image` covers the rectangle grown
// by it. Pure, so the tests can compare it with the shader's formula.
struct GlowPixels
{
    QImage image;
    qreal margin = 0;
};
GlowPixels rectangularGlow(QSizeF size, qreal glowRadius, qreal spread, qreal cornerRadius, const QColor &color,
                           qreal scale);

// A drop-in for QtGraphicalEffects' RectangularGlow (same properties, same
// reach beyond the item, same pixels).
class RectangularShadow : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(qreal glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit RectangularShadow(QQuickItem *parent = nullptr);

    qreal glowRadius() const { return m_glowRadius; }
    qreal spread() const { return m_spread; }
    qreal cornerRadius() const { return m_cornerRadius; }
    QColor color() const { return m_color; }
    void setGlowRadius(qreal value);
    void setSpread(qreal value);
    void setCornerRadius(qreal value);
    void setColor(const QColor &value);

signals:
    void glowRadiusChanged();
    void spreadChanged();
    void cornerRadiusChanged();
    void colorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Stores a differing value and redraws; returns whether it differed.
    template <typename T>
    bool change(T &field, const T &value);

    qreal m_glowRadius = 0;
    qreal m_spread = 0;
    qreal m_cornerRadius = 0;
    QColor m_color = Qt::white;
    bool m_dirty = true;
};

// ColorOverlay's formula on one image: every pixel takes `color`, mixed by the
// colour's alpha with the pixel's own colour, and keeps its own alpha.
QImage tinted(const QImage &source, const QColor &color);

// "image://tinted/<icon>/<aarrggbb>": an icon of the image folder (bare name,
// letters, digits, '_' and '-' only), recoloured by tinted().
class TintedIconProvider : public QQuickImageProvider
{
public:
    TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// Publishes the image providers the documents use on `engine`.
void addImageProviders(QQmlEngine &engine);

} // namespace qm
