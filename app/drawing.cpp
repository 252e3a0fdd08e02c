// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drawing.h"

#include <QImageReader>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qm {

namespace {

// GLSL's smoothstep and the glow shader's linearstep; equal edges give a step
// instead of the shaders' undefined result.
float smoothStep(float edge0, float edge1, float x)
{
    // Negated so that a NaN edge lands here too. A side without any falloff comes here with both
    // edges 0 and gives 1 for each pixel.
    if (!(edge1 > edge0))
        return x >= edge1 ? 1.f : 0.f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float linearStep(float edge0, float edge1, float x)
{
    if (!(edge1 > edge0))
        return x >= edge1 ? 1.f : 0.f;
    return std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
}

// A glow larger than an 8K screen, or an icon larger than any control, is
// never asked for by the window: such requests draw nothing rather than
// allocate gigabytes.
constexpr int kMaxSide = 16384;
// 33,177,600 pixels, about 133 MB at four bytes each. The side limit alone would let 16384 x 16384
// through, which is 1 GiB.
constexpr qint64 kMaxGlowPixels = 7680 * 4320;
constexpr int kMaxIconSide = 1024;

// The glow's falloff along one side: `relative` is the ramp's width as a
// fraction of the side, sampled at the centre of each of `pixels` pixels.
std::vector<float> ramp(int pixels, float relative)
{
    std::vector<float> values(static_cast<size_t>(pixels));
    for (int i = 0; i < pixels; ++i) {
        // With 4 pixels the centres lie at 0.125, 0.375, 0.625 and 0.875, so their distances to
        // the nearer end are 0.125, 0.375, 0.375 and 0.125. With `relative` 0.5 the values become
        // 0.156, 0.844, 0.844 and 0.156.
        const float t = (float(i) + 0.5f) / float(pixels);
        values[static_cast<size_t>(i)] = smoothStep(0.f, relative, 0.5f - std::abs(0.5f - t));
    }
    return values;
}

uchar channel(float value)
{
    // Adding 0.5 before the cast rounds to nearest (0.5 gives 128), and the clamp keeps the result
    // within a byte.
    return static_cast<uchar>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
}

} // namespace

GlowPixels rectangularGlow(QSizeF size, qreal glowRadius, qreal spread, qreal cornerRadius, const QColor &color,
                           qreal scale)
{
    const qreal width = std::max<qreal>(0, size.width());
    const qreal height = std::max<qreal>(0, size.height());
    const qreal radius = glowRadius > 0 ? glowRadius : 0;
    // Zero or less and NaN all become 0 here. A corner can be no larger than half the shorter side
    // plus the glow's radius.
    const qreal corner = std::clamp<qreal>(cornerRadius > 0 ? cornerRadius : 0, 0, std::min(width, height) / 2 + radius);
    GlowPixels glow;
    glow.margin = radius + corner;
    const qreal outerWidth = width + 2 * glow.margin;
    const qreal outerHeight = height + 2 * glow.margin;
    // From here on, a result without an image still carries its margin. updatePaintNode() takes
    // the null image as nothing to draw.
    if (!(outerWidth > 0) || !(outerHeight > 0) || !(scale > 0) || !std::isfinite(outerWidth * outerHeight * scale))
        return glow;
    const qreal inverseSpread = 1 - spread;
    // For 100 x 40 with radius 10, corner 5 and spread 0, the margin is 15 and the outer size 130
    // x 70. The ramp is (10 + 2 * 5) / 130 = 0.154 of the width and 0.286 of the height: 20 pixels
    // on both axes.
    const float relativeX = float((inverseSpread * inverseSpread * radius + 2 * corner) / outerWidth);
    const float relativeY = float(relativeX * (outerWidth / outerHeight));
    const float halfSpread = float(spread / 2);
    // Tested before the conversion to int below, which a huge size would overflow.
    if (outerWidth * scale > kMaxSide || outerHeight * scale > kMaxSide)
        return glow;
    const int pixelsX = std::max(1, int(std::lround(outerWidth * scale)));
    const int pixelsY = std::max(1, int(std::lround(outerHeight * scale)));
    if (qint64(pixelsX) * pixelsY > kMaxGlowPixels)
        return glow;
    // The falloff is a product of one factor per axis, so the ramps are computed once: 130 + 70
    // samples for a 130 x 70 image instead of 9100.
    const std::vector<float> alongX = ramp(pixelsX, relativeX);
    const std::vector<float> alongY = ramp(pixelsY, relativeY);

    // The shader's colour is premultiplied.
    const float alpha = float(color.alphaF());
    const float red = float(color.redF()) * alpha;
    const float green = float(color.greenF()) * alpha;
    const float blue = float(color.blueF()) * alpha;
    glow.image = QImage(pixelsX, pixelsY, QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its memory could not be allocated. Otherwise its pixels start
    // uninitialised, and the loops below write every one.
    if (glow.image.isNull())
        return glow;
    for (int y = 0; y < pixelsY; ++y) {
        auto *line = reinterpret_cast<QRgb *>(glow.image.scanLine(y));
        for (int x = 0; x < pixelsX; ++x) {
            // Spread 0 leaves the product as it is (edges 0 and 1). Spread 0.5 stretches
            // 0.25..0.75 over the full range, and spread 1 makes a hard step at 0.5.
            const float multiplier =
                linearStep(halfSpread, 1.f - halfSpread, alongX[size_t(x)] * alongY[size_t(y)]);
            const float strength = multiplier * multiplier;
            line[x] = qRgba(channel(red * strength), channel(green * strength), channel(blue * strength),
                            channel(alpha * strength));
        }
    }
    glow.image.setDevicePixelRatio(scale);
    return glow;
}

RectangularShadow::RectangularShadow(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode().
    setFlag(ItemHasContents);
}

template <typename T>
bool RectangularShadow::change(T &field, const T &value)
{
    // An equal value neither redraws nor signals, so setting a property again costs no new glow
    // image.
    if (field == value)
        return false;
    field = value;
    // Both are needed: update() asks for a call of updatePaintNode(), and m_dirty makes that call
    // compute the image instead of keeping the old node.
    m_dirty = true;
    update();
    return true;
}

void RectangularShadow::setGlowRadius(qreal value)
{
    if (change(m_glowRadius, value))
        emit glowRadiusChanged();
}

void RectangularShadow::setSpread(qreal value)
{
    if (change(m_spread, value))
        emit spreadChanged();
}

void RectangularShadow::setCornerRadius(qreal value)
{
    if (change(m_cornerRadius, value))
        emit cornerRadiusChanged();
}

void RectangularShadow::setColor(const QColor &value)
{
    if (change(m_color, value))
        emit colorChanged();
}

void RectangularShadow::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // The pixels depend on the size only, so an item that merely moves keeps its image.
    if (newGeometry.size() != oldGeometry.size()) {
        m_dirty = true;
        update();
    }
}

void RectangularShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A change made while hidden leaves m_dirty set, because updatePaintNode() returns early then.
    // Showing the item has to ask again.
    if (change == ItemVisibleHasChanged && value.boolValue && m_dirty)
        update();
}

QSGNode *RectangularShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    // Hidden surfaces (closed dialogs) are drawn once they show.
    if ((!m_dirty && node) || !isVisible())
        return node;
    // Also reached with m_dirty already false when there is no node to keep; the image is then
    // computed again.
    m_dirty = false;
    const GlowPixels glow = rectangularGlow(size(), m_glowRadius, m_spread, m_cornerRadius, m_color,
                                            window()->effectiveDevicePixelRatio());
    if (glow.image.isNull()) {
        // The old node belongs to this method, so it is deleted before null is returned in its
        // place.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when it gets another or is destroyed, so setTexture() below
        // may be called for each new image.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(window()->createTextureFromImage(glow.image));
    // Like the shader's item, the glow reaches beyond the item on every side.
    node->setRect(QRectF(-glow.margin, -glow.margin, width() + 2 * glow.margin, height() + 2 * glow.margin));
    return node;
}

QImage tinted(const QImage &source, const QColor &color)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const float weight = float(color.alphaF());
    const float red = float(color.redF());
    const float green = float(color.greenF());
    const float blue = float(color.blueF());
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const float alpha = qAlpha(pixel) / 255.f;
            // Undoes the premultiplication. The smallest alpha above zero is 1/255, so the floor
            // of 1/256 acts only on fully transparent pixels and spares them a division by zero.
            const float divisor = std::max(alpha, 1.f / 256.f);
            auto mix = [&](int premultiplied, float target) {
                const float own = premultiplied / 255.f / divisor;
                return channel((own + (target - own) * weight) * alpha);
            };
            line[x] = qRgba(mix(qRed(pixel), red), mix(qGreen(pixel), green), mix(qBlue(pixel), blue), qAlpha(pixel));
        }
    }
    return image;
}

QImage TintedIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The name admits no dot or slash, so an id cannot lead out of the image folder. The colour
    // has 6 or 8 hex digits.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9_-]+)/([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    const QRegularExpressionMatch match = form.match(id);
    if (!match.hasMatch())
        return {};
    QImageReader reader(QStringLiteral(":/qml/img/%1.svg").arg(match.captured(1)));
    const QSize natural = reader.size();
    if (size)
        *size = natural;
    // As Image's sourceSize: one given side keeps the icon's proportions.
    QSize scaled = requestedSize;
    // An icon of 24 x 48 asked for with height 96 alone becomes 24 * 96 / 48 = 48 wide. The
    // natural sides are checked first because they are the divisors.
    if (natural.isValid() && natural.width() > 0 && natural.height() > 0) {
        if (scaled.width() <= 0 && scaled.height() > 0)
            scaled.setWidth(natural.width() * scaled.height() / natural.height());
        else if (scaled.height() <= 0 && scaled.width() > 0)
            scaled.setHeight(natural.height() * scaled.width() / natural.width());
    }
    // Checked after the missing side is filled in, so a derived side is limited too: a 10 x 100
    // icon asked for at width 200 would be 2000 high and is refused.
    if (scaled.width() > kMaxIconSide || scaled.height() > kMaxIconSide)
        return {};
    if (scaled.width() > 0 && scaled.height() > 0)
        reader.setScaledSize(scaled);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // Eight digits put alpha first, and that alpha is the weight of the tint; six digits mean full
    // weight.
    return tinted(image, QColor(QLatin1Char('#') + match.captured(2)));
}

void addImageProviders(QQmlEngine &engine)
{
    // The engine takes ownership of the provider. The name is the host part of the image
    // addresses.
    engine.addImageProvider(QStringLiteral("tinted"), new TintedIconProvider);
}

} // namespace qm
