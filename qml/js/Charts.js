.pragma library

// Line and bar chart drawing on a 2D canvas. The layout arithmetic is kept in
// small functions of plain numbers so it can be checked without a canvas.

var LINE = 3;
var BAR = 1;

var AXIS_COLOR = "rgba(0,0,0,.1)";
var GRID_COLOR = "rgba(0,0,0,.05)";
var LABEL_COLOR = "#A9BACB";
var GRID_LINE_WIDTH = 1;
var LINE_WIDTH = 2;
var BAR_STROKE_WIDTH = 2;

var COS45 = Math.cos(Math.PI / 4);
var SIN45 = Math.sin(Math.PI / 4);

// Angle of the horizontal labels: 0, 45 or 90 degrees, turned further the
// less room each label has.
function labelRotation(width, labelCount, widestLabel) {
    var room = width / (labelCount * 1.5);
    if (room >= widestLabel)
        return 0;
    return room < COS45 * widestLabel ? 90 : 45;
}

// Height kept below the horizontal axis for its labels.
function labelReserve(rotation, widestLabel, fontSize) {
    if (rotation === 90)
        return widestLabel;
    if (rotation === 45)
        return SIN45 * widestLabel;
    return fontSize;
}

function plotHeight(height, reserve, fontSize) {
    return height - reserve - 5 - fontSize;
}

function stepHeight(plotH, steps) {
    return Math.floor(plotH / steps);
}

// The whole geometry of one chart. widestX and widestY are the measured widths
// of the widest horizontal and vertical label.
function layout(type, width, height, fontSize, labelCount, widestX, widestY, steps) {
    var X = Math.max(widestX, 1);
    var rotation = labelRotation(width, labelCount, X);
    var reserve = labelReserve(rotation, X, fontSize);
    var H = plotHeight(height, reserve, fontSize);
    var yLabelWidth = Math.max(widestY, 1) + 10;
    var L = width - yLabelWidth - X;
    var spacing;
    if (type === BAR)
        spacing = labelCount > 0 ? Math.floor(L / labelCount) : 0;
    else
        spacing = labelCount > 1 ? Math.floor(L / (labelCount - 1)) : 0;
    return {
        rotation: rotation,
        reserve: reserve,
        plotHeight: H,
        stepHeight: stepHeight(H, steps),
        axisLength: L,
        spacing: spacing,
        x0: width - X / 2 - L,
        y0: H + fontSize / 2
    };
}

function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
}

// Vertical position of a value: values outside the scale sit on its edges.
function valueY(value, y0, steps, stepH, start, stepValue) {
    var top = steps * stepValue;
    var fraction = top > 0 ? clamp((value - start) / top, 0, 1) : 0;
    if (isNaN(fraction))
        fraction = 0;
    return y0 - steps * stepH * fraction;
}

// Width of one bar in a slot that holds one bar per series.
function barWidth(slot, gridWidth, valueSpacing, datasetSpacing, strokeWidth, seriesCount) {
    return (slot - 2 * gridWidth - 2 * valueSpacing - (datasetSpacing * seriesCount - 1)
            - (strokeWidth / 2 * seriesCount - 1)) / seriesCount;
}

// Series in drawing order, each { index: series number from 0, color }.
// palette: { light, dark, darkest }.
function seriesOrder(count, inverted, type, palette) {
    if (count <= 1)
        return [{ index: 0, color: type === BAR ? palette.darkest : palette.dark }];
    if (count === 2)
        return [{ index: 1, color: inverted ? palette.darkest : palette.light },
                { index: 0, color: palette.dark }];
    return [{ index: 2, color: inverted ? palette.darkest : palette.light },
            { index: 1, color: palette.dark },
            { index: 0, color: inverted ? palette.light : palette.darkest }];
}

// Steps of a viewer chart's vertical axis: more as the chart grows taller.
function viewerScaleSteps(height, tall, taller) {
    if (height > taller)
        return 20;
    return height > tall ? 10 : 5;
}

// Decimals written in a number's shortest form (0.012 has 3).
function decimalsOf(value) {
    var text = String(value);
    if (text.indexOf("e-") >= 0)
        return Math.min(20, parseInt(text.split("e-")[1], 10) + decimalsOf(text.split("e-")[0]));
    var dot = text.indexOf(".");
    return dot < 0 ? 0 : text.length - dot - 1;
}

// Value labels of the vertical axis, one per step above the start.
function scaleLabels(start, stepWidth, steps) {
    var decimals = Math.min(20, decimalsOf(stepWidth));
    var labels = [];
    for (var i = 1; i <= steps; ++i)
        labels.push((start + stepWidth * i).toFixed(decimals));
    return labels;
}

// Swipe gesture: a drag becomes horizontal once it has moved more than the
// threshold sideways before moving more than the threshold vertically.
function dragDirection(dx, dy, threshold) {
    if (Math.abs(dy) > threshold)
        return "vertical";
    if (Math.abs(dx) > threshold)
        return "horizontal";
    return "";
}

// Page shown after a swipe released with horizontal movement dx.
function swipeTarget(current, count, dx) {
    if (dx < 0)
        return Math.min(current + 1, count - 1);
    if (dx > 0)
        return Math.max(current - 1, 0);
    return current;
}

function widest(ctx, texts) {
    var w = 0;
    for (var i = 0; i < texts.length; ++i)
        w = Math.max(w, ctx.measureText(String(texts[i])).width);
    return w;
}

// Draws a chart. config: { type, width, height, fontSize, fontFamily, labels,
// series (in drawing order, { data, color }), steps, stepValue, start,
// scaleLabels, solid, barValueSpacing, barDatasetSpacing }.
function draw(ctx, config) {
    var s = config.fontSize;
    ctx.reset();
    ctx.font = "normal " + s + "px " + config.fontFamily;
    var labels = config.labels || [];
    if (labels.length === 0 || config.steps <= 0)
        return;
    var g = layout(config.type, config.width, config.height, s, labels.length,
                   widest(ctx, labels), widest(ctx, config.scaleLabels), config.steps);
    if (config.type === BAR)
        drawBars(ctx, config, g);
    else
        drawLines(ctx, config, g);
    drawScale(ctx, config, g);
}

function pointY(config, g, value) {
    return valueY(value, g.y0, config.steps, g.stepHeight, config.start, config.stepValue);
}

function drawLines(ctx, config, g) {
    var count = config.labels.length;
    for (var k = 0; k < config.series.length; ++k) {
        var data = config.series[k].data || [];
        var n = Math.min(data.length, count);
        if (n === 0)
            continue;
        // A missing value (not a finite number) leaves a gap: no point is made up.
        ctx.beginPath();
        var drawing = false;
        for (var i = 0; i < n; ++i) {
            if (!isFinite(data[i])) {
                drawing = false;
                continue;
            }
            if (drawing)
                ctx.lineTo(g.x0 + i * g.spacing, pointY(config, g, data[i]));
            else
                ctx.moveTo(g.x0 + i * g.spacing, pointY(config, g, data[i]));
            drawing = true;
        }
        ctx.lineWidth = LINE_WIDTH;
        ctx.strokeStyle = config.series[k].color;
        ctx.stroke();
        if (config.solid) {
            ctx.lineTo(g.x0 + (n - 1) * g.spacing, g.y0);
            ctx.lineTo(g.x0, g.y0);
            ctx.closePath();
            ctx.fillStyle = config.series[k].color;
            ctx.fill();
        }
    }
}

function drawBars(ctx, config, g) {
    var n = config.series.length;
    var width = barWidth(g.spacing, GRID_LINE_WIDTH, config.barValueSpacing,
                         config.barDatasetSpacing, BAR_STROKE_WIDTH, n);
    ctx.lineWidth = BAR_STROKE_WIDTH;
    for (var k = 0; k < n; ++k) {
        var data = config.series[k].data || [];
        ctx.fillStyle = config.series[k].color;
        ctx.strokeStyle = config.series[k].color;
        for (var i = 0; i < Math.min(data.length, config.labels.length); ++i) {
            if (!isFinite(data[i]))
                continue;
            var x = g.x0 + config.barValueSpacing + g.spacing * i
                    + k * (width + config.barDatasetSpacing + BAR_STROKE_WIDTH);
            var top = pointY(config, g, data[i]);
            ctx.beginPath();
            ctx.rect(x, top, width, g.y0 - top);
            ctx.fill();
            ctx.stroke();
        }
    }
}

function drawScale(ctx, config, g) {
    var labels = config.labels;
    var s = config.fontSize;
    var bar = config.type === BAR;
    var xEnd = g.x0 + g.axisLength;

    // Horizontal axis.
    ctx.lineWidth = GRID_LINE_WIDTH;
    ctx.strokeStyle = AXIS_COLOR;
    ctx.beginPath();
    ctx.moveTo(g.x0 - 5, g.y0);
    ctx.lineTo(xEnd + 5, g.y0);
    ctx.stroke();

    ctx.fillStyle = LABEL_COLOR;
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = g.rotation > 0 ? "right" : "center";
    for (var i = 0; i < labels.length; ++i) {
        var x = g.x0 + i * g.spacing + (bar ? g.spacing / 2 : 0);
        if (g.rotation > 0) {
            ctx.save();
            ctx.translate(x, g.y0 + s);
            ctx.rotate(-g.rotation * Math.PI / 180);
            ctx.fillText(String(labels[i]), 0, 0);
            ctx.restore();
        } else {
            ctx.fillText(String(labels[i]), x, g.y0 + s + 3);
        }
        // Vertical grid: at every label but the first, or closing every bar slot.
        var gx = bar ? g.x0 + (i + 1) * g.spacing : g.x0 + i * g.spacing;
        if (bar || i > 0) {
            ctx.strokeStyle = GRID_COLOR;
            ctx.beginPath();
            ctx.moveTo(gx, g.y0 + 3);
            ctx.lineTo(gx, 5);
            ctx.stroke();
        }
    }

    // Vertical axis with its value labels and the horizontal grid.
    ctx.strokeStyle = AXIS_COLOR;
    ctx.beginPath();
    ctx.moveTo(g.x0, g.y0 + 5);
    ctx.lineTo(g.x0, 5);
    ctx.stroke();
    ctx.textAlign = "right";
    ctx.textBaseline = "middle";
    for (var j = 0; j < config.steps; ++j) {
        var y = g.y0 - (j + 1) * g.stepHeight;
        ctx.strokeStyle = GRID_COLOR;
        ctx.beginPath();
        ctx.moveTo(g.x0 - 3, y);
        ctx.lineTo(xEnd + 5, y);
        ctx.stroke();
        if (j < config.scaleLabels.length)
            ctx.fillText(config.scaleLabels[j], g.x0 - 8, y);
    }
}
