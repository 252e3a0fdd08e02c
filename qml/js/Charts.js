.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// Line and bar chart drawing on a 2D canvas. The layout arithmetic is kept in
// small functions of plain numbers so it can be checked without a canvas.

var LINE = 3;
var BAR = 1;

// Axis, grid and label colours on the window's dark chart and on paper.
var INK = {
    screen: { axis: "rgba(255,255,255,.28)", grid: "rgba(255,255,255,.08)", label: "#A9BACB",
              shade: "rgba(255,255,255,.07)", caption: "#8797A8" },
    paper: { axis: "#333333", grid: "#DDDDDD", label: "#333333", shade: "rgba(0,0,0,.08)", caption: "#555555" }
};
var GRID_LINE_WIDTH = 1;

// One style per series, told apart without colour: a colour-blind-safe
// palette (Okabe & Ito) whose entries also differ in lightness, and for each
// series its own dash and marker. The window's dark chart takes the light
// members of each hue, paper the dark ones.
var SERIES_STYLES = [
    { screen: "#56B4E9", paper: "#0072B2", dash: [], marker: "circle" },
    { screen: "#F0E442", paper: "#E69F00", dash: [9, 5], marker: "square" },
    { screen: "#CC79A7", paper: "#CC79A7", dash: [2, 4], marker: "diamond" },
    // Charts of many series (a plan's structures): the rest of the palette, each
    // with a dash and marker of its own among its neighbours.
    { screen: "#2FD5A8", paper: "#009E73", dash: [12, 4, 2, 4], marker: "square" },
    { screen: "#FF8C4A", paper: "#D55E00", dash: [], marker: "diamond" },
    { screen: "#F4B63F", paper: "#B07800", dash: [2, 4], marker: "circle" },
    { screen: "#9BCBF0", paper: "#004D80", dash: [9, 5], marker: "diamond" },
    { screen: "#E0E0E0", paper: "#555555", dash: [12, 4, 2, 4], marker: "circle" }
];
var MARKER_SIZE = 7;
// Markers closer than this are thinned out, so a dense curve stays a line.
var MARKER_GAP = 28;

function seriesStyle(index, paper) {
    var style = SERIES_STYLES[Math.max(0, index) % SERIES_STYLES.length];
    return { color: paper ? style.paper : style.screen, dash: style.dash, marker: style.marker };
}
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

// Every how many slots a horizontal label is written, so that no two touch: a
// label takes its width along the axis when level, about its height turned.
function labelStep(rotation, spacing, widestLabel, fontSize) {
    var footprint = (rotation === 0 ? widestLabel : rotation === 45 ? fontSize / SIN45 : fontSize) + 4;
    if (!(spacing > 0))
        return 1;
    return Math.max(1, Math.ceil(footprint / spacing));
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
        labelEvery: labelStep(rotation, spacing, X, fontSize),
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

// Series in drawing order, the first series last so it stays on top; each
// { index: series number from 0, color, dash, marker }. A chart's legend
// lists its series from the last to the first, so series i takes the style
// of legend entry count - 1 - i.
function seriesOrder(count, paper) {
    var order = [];
    var n = Math.max(1, count);
    for (var i = n - 1; i >= 0; --i) {
        var style = seriesStyle(n - 1 - i, paper);
        order.push({ index: i, color: style.color, dash: style.dash, marker: style.marker });
    }
    return order;
}

// Round ticks for a value axis that must hold [low, high]: a step of 1, 2,
// 2.5 or 5 x 10^k giving about `target` intervals, and the axis's ends on
// multiples of it. { start, step, count }.
function niceStep(span, target) {
    var raw = span / Math.max(1, target);
    if (!(raw > 0) || !isFinite(raw))
        return 1;
    var magnitude = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10));
    var candidates = [1, 2, 2.5, 5];
    for (var i = 0; i < candidates.length; ++i)
        if (candidates[i] * magnitude >= raw * (1 - 1e-9))
            return Number((candidates[i] * magnitude).toPrecision(12));
    return Number((10 * magnitude).toPrecision(12));
}

function niceTicks(low, high, target) {
    if (!isFinite(low) || !isFinite(high))
        return { start: 0, step: 1, count: Math.max(1, target) };
    if (high < low) {
        var t = low; low = high; high = t;
    }
    if (high - low <= 0)
        high = low + (low !== 0 ? Math.abs(low) : 1);
    var step = niceStep(high - low, target);
    var start = Math.floor(low / step + 1e-9) * step;
    var count = Math.max(1, Math.ceil((high - start) / step - 1e-9));
    return { start: Number(start.toPrecision(12)), step: step, count: count };
}

// The tick labels of nice ticks, with the decimals the step needs (2.5 has 1).
function tickLabels(ticks) {
    var decimals = Math.min(20, decimalsOf(ticks.step));
    var labels = [];
    for (var i = 1; i <= ticks.count; ++i)
        labels.push(Number((ticks.start + ticks.step * i).toPrecision(12)).toFixed(decimals));
    return labels;
}

// Where on the horizontal axis (in label slots from 0) a value falls, the
// labels being numbers evenly spaced; NaN when they are not numbers.
function slotOf(labels, value) {
    var n = labels.length;
    if (n < 2)
        return NaN;
    var first = Number(labels[0]);
    var last = Number(labels[n - 1]);
    if (!isFinite(first) || !isFinite(last) || first === last)
        return NaN;
    return (value - first) / (last - first) * (n - 1);
}

// The parts of the horizontal axis outside the model's input range
// [min, max], in label slots: [{ from, to }], empty when all is inside.
function outsideSpans(labels, min, max) {
    var n = labels.length;
    var spans = [];
    if (n < 2 || !isFinite(min) || !isFinite(max))
        return spans;
    var low = slotOf(labels, min);
    var high = slotOf(labels, max);
    if (!isFinite(low) || !isFinite(high))
        return spans;
    if (low > high) {
        var t = low; low = high; high = t;
    }
    if (low > 0)
        spans.push({ from: 0, to: Math.min(low, n - 1) });
    if (high < n - 1)
        spans.push({ from: Math.max(high, 0), to: n - 1 });
    return spans.filter(function (span) { return span.to > span.from; });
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

// The finite extremes of the series' values, or null when none is finite.
function dataExtent(series) {
    var low = Infinity, high = -Infinity;
    for (var k = 0; k < series.length; ++k) {
        var data = series[k].data || [];
        for (var i = 0; i < data.length; ++i) {
            if (!isFinite(data[i]))
                continue;
            low = Math.min(low, data[i]);
            high = Math.max(high, data[i]);
        }
    }
    return low <= high ? { low: low, high: high } : null;
}

// The value axis the drawing uses: round ticks over the scale the calculator
// asked for, widened to any value outside it so no point is pinned to an edge.
function valueAxis(config) {
    var low = config.start;
    var high = config.start + config.steps * config.stepValue;
    var extent = dataExtent(config.series || []);
    if (extent) {
        low = Math.min(low, extent.low);
        high = Math.max(high, extent.high);
    }
    return niceTicks(low, high, config.steps);
}

// Draws a chart. config: { type, width, height, fontSize, fontFamily, labels,
// series (in drawing order, { data, color, dash, marker }), steps, stepValue,
// start, solid, barValueSpacing, barDatasetSpacing, paper (light ink for a
// light background), range ({ min, max } of the model's input on the
// horizontal axis, optional), rangeCaption }.
function draw(ctx, config) {
    var s = config.fontSize;
    ctx.reset();
    ctx.font = "normal " + s + "px " + config.fontFamily;
    var labels = config.labels || [];
    if (labels.length === 0 || config.steps <= 0)
        return;
    var ticks = valueAxis(config);
    var drawn = {};
    for (var key in config)
        drawn[key] = config[key];
    drawn.start = ticks.start;
    drawn.stepValue = ticks.step;
    drawn.steps = ticks.count;
    // No finite value: a grid without numbers, no scale for nothing.
    drawn.scaleLabels = dataExtent(config.series || []) ? tickLabels(ticks) : [];
    drawn.ink = config.paper ? INK.paper : INK.screen;
    var g = layout(drawn.type, drawn.width, drawn.height, s, labels.length,
                   widest(ctx, labels), widest(ctx, drawn.scaleLabels), drawn.steps);
    if (drawn.type !== BAR && drawn.range)
        drawOutside(ctx, drawn, g);
    if (drawn.type === BAR)
        drawBars(ctx, drawn, g);
    else
        drawLines(ctx, drawn, g);
    if (drawn.type !== BAR && drawn.marks)
        drawMarks(ctx, drawn, g);
    if (drawn.type === BAR && drawn.verticals)
        drawVerticals(ctx, drawn, g);
    drawScale(ctx, drawn, g);
}

// The x of a position along a bar chart's slots: slot k's left edge at k, the
// right edge of the last slot at the slot count, fractions between.
function slotX(g, slot) {
    return g.x0 + slot * g.spacing;
}

// Vertical lines over a bar chart ({ slot, index }): at a position along the
// slots (slotX), in the colour and dash of series `index`, as its legend entry
// shows it, from the axis to the top of the scale. A position off the axis is
// left out.
function drawVerticals(ctx, config, g) {
    var lines = config.verticals || [];
    var count = config.labels.length;
    var top = g.y0 - config.steps * g.stepHeight;
    for (var i = 0; i < lines.length; ++i) {
        var v = lines[i];
        if (!isFinite(v.slot) || v.slot < 0 || v.slot > count)
            continue;
        var style = null;
        for (var k = 0; k < config.series.length; ++k)
            if (config.series[k].index === v.index)
                style = config.series[k];
        if (!style)
            continue;
        var x = slotX(g, v.slot);
        ctx.lineWidth = LINE_WIDTH;
        ctx.strokeStyle = style.color;
        strokeRun(ctx, [{ x: x, y: g.y0 }, { x: x, y: top }], style.dash);
    }
}

// Points over a line chart ({ dose, volume, passed: true, false or null, text } in
// the axes' own units): a ring, crossed where it failed, with its text beside it.
// A point off the horizontal axis is left out.
function drawMarks(ctx, config, g) {
    var marks = config.marks || [];
    var count = config.labels.length;
    for (var i = 0; i < marks.length; ++i) {
        var m = marks[i];
        var slot = slotOf(config.labels, m.dose);
        if (!isFinite(slot) || slot < 0 || slot > count - 1 || !isFinite(m.volume))
            continue;
        var x = g.x0 + slot * g.spacing;
        var y = pointY(config, g, m.volume);
        var r = MARKER_SIZE;
        ctx.lineWidth = LINE_WIDTH;
        ctx.strokeStyle = m.passed === false ? (config.paper ? "#B2182B" : "#FF6F6F")
                                             : (config.paper ? INK.paper.label : INK.screen.label);
        ctx.beginPath();
        for (var k = 0; k <= 12; ++k) {
            var a = k * Math.PI / 6;
            if (k === 0)
                ctx.moveTo(x + r, y);
            else
                ctx.lineTo(x + r * Math.cos(a), y + r * Math.sin(a));
        }
        ctx.stroke();
        if (m.passed === false) {
            ctx.beginPath();
            ctx.moveTo(x - r, y - r);
            ctx.lineTo(x + r, y + r);
            ctx.moveTo(x - r, y + r);
            ctx.lineTo(x + r, y - r);
            ctx.stroke();
        }
        if (m.text) {
            ctx.fillStyle = ctx.strokeStyle;
            ctx.textAlign = "left";
            ctx.textBaseline = "bottom";
            ctx.fillText(String(m.text), x + r + 2, y - 2);
        }
    }
}

function pointY(config, g, value) {
    return valueY(value, g.y0, config.steps, g.stepHeight, config.start, config.stepValue);
}

// The shaded parts of the plot outside the model's input range, with the
// caption in the widest of them (turned upright where it is narrow).
function drawOutside(ctx, config, g) {
    var spans = outsideSpans(config.labels, config.range.min, config.range.max);
    if (spans.length === 0)
        return;
    var top = g.y0 - config.steps * g.stepHeight;
    var widestSpan = null;
    ctx.fillStyle = config.ink.shade;
    for (var i = 0; i < spans.length; ++i) {
        var left = g.x0 + spans[i].from * g.spacing;
        var right = g.x0 + spans[i].to * g.spacing;
        ctx.beginPath();
        ctx.rect(left, top, right - left, g.y0 - top);
        ctx.fill();
        if (!widestSpan || right - left > widestSpan.right - widestSpan.left)
            widestSpan = { left: left, right: right };
    }
    var caption = config.rangeCaption || "outside the model's input range";
    var size = config.fontSize;
    ctx.fillStyle = config.ink.caption;
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    var middle = (widestSpan.left + widestSpan.right) / 2;
    if (ctx.measureText(caption).width + 8 <= widestSpan.right - widestSpan.left) {
        ctx.fillText(caption, middle, top + size);
    } else {
        ctx.save();
        ctx.translate(middle, (top + g.y0) / 2);
        ctx.rotate(-Math.PI / 2);
        ctx.fillText(caption, 0, 0);
        ctx.restore();
    }
}

// Runs of finite points of a series: [[{x, y}, ...], ...].
function runsOf(config, g, data, count) {
    var runs = [];
    var run = [];
    for (var i = 0; i < Math.min(data.length, count); ++i) {
        if (!isFinite(data[i])) {
            if (run.length > 0)
                runs.push(run);
            run = [];
            continue;
        }
        run.push({ x: g.x0 + i * g.spacing, y: pointY(config, g, data[i]) });
    }
    if (run.length > 0)
        runs.push(run);
    return runs;
}

// A polyline, solid or in the dash pattern [on, off, ...], carried across
// corners so the pattern runs on along the curve.
function strokeRun(ctx, points, dash) {
    ctx.beginPath();
    if (!dash || dash.length === 0) {
        ctx.moveTo(points[0].x, points[0].y);
        for (var i = 1; i < points.length; ++i)
            ctx.lineTo(points[i].x, points[i].y);
        ctx.stroke();
        return;
    }
    var part = 0;
    var left = dash[0];
    var on = true;
    ctx.moveTo(points[0].x, points[0].y);
    for (var j = 1; j < points.length; ++j) {
        var ax = points[j - 1].x, ay = points[j - 1].y;
        var dx = points[j].x - ax, dy = points[j].y - ay;
        var length = Math.sqrt(dx * dx + dy * dy);
        var done = 0;
        while (length - done > left) {
            done += left;
            var x = ax + dx * done / length, y = ay + dy * done / length;
            if (on)
                ctx.lineTo(x, y);
            else
                ctx.moveTo(x, y);
            on = !on;
            part = (part + 1) % dash.length;
            left = dash[part];
        }
        left -= length - done;
        if (on)
            ctx.lineTo(points[j].x, points[j].y);
        else
            ctx.moveTo(points[j].x, points[j].y);
    }
    ctx.stroke();
}

function drawMarker(ctx, kind, x, y) {
    var r = MARKER_SIZE / 2;
    ctx.beginPath();
    if (kind === "square") {
        ctx.rect(x - r, y - r, 2 * r, 2 * r);
    } else if (kind === "diamond") {
        var d = r * Math.SQRT2;
        ctx.moveTo(x, y - d);
        ctx.lineTo(x + d, y);
        ctx.lineTo(x, y + d);
        ctx.lineTo(x - d, y);
        ctx.closePath();
    } else {
        for (var i = 0; i < 12; ++i) {
            var a = i * Math.PI / 6;
            if (i === 0)
                ctx.moveTo(x + r, y);
            else
                ctx.lineTo(x + r * Math.cos(a), y + r * Math.sin(a));
        }
        ctx.closePath();
    }
    ctx.fill();
}

// Every how many points a marker goes, so markers keep MARKER_GAP apart.
function markerEvery(spacing) {
    return spacing > 0 ? Math.max(1, Math.ceil(MARKER_GAP / spacing)) : 1;
}

function drawLines(ctx, config, g) {
    var count = config.labels.length;
    var every = markerEvery(g.spacing);
    for (var k = 0; k < config.series.length; ++k) {
        var serie = config.series[k];
        // A missing value (not a finite number) leaves a gap: no point is made up.
        var runs = runsOf(config, g, serie.data || [], count);
        ctx.fillStyle = serie.color;
        ctx.strokeStyle = serie.color;
        for (var r = 0; r < runs.length; ++r) {
            var points = runs[r];
            if (config.solid) {
                ctx.beginPath();
                ctx.moveTo(points[0].x, g.y0);
                for (var i = 0; i < points.length; ++i)
                    ctx.lineTo(points[i].x, points[i].y);
                ctx.lineTo(points[points.length - 1].x, g.y0);
                ctx.closePath();
                ctx.fill();
            }
            ctx.lineWidth = LINE_WIDTH;
            strokeRun(ctx, points, serie.dash);
        }
        if (config.solid || !serie.marker)
            continue;
        // Markers on every few points, at the same slots for every series'
        // first point, shifted by series so they do not sit on each other.
        var data = serie.data || [];
        for (var p = 0; p < Math.min(data.length, count); ++p) {
            if (!isFinite(data[p]) || (p + serie.index) % every !== 0)
                continue;
            drawMarker(ctx, serie.marker, g.x0 + p * g.spacing, pointY(config, g, data[p]));
        }
    }
}

function drawBars(ctx, config, g) {
    // A series without data (one drawn as vertical lines) takes no room in the slot.
    var barred = config.series.filter(function (serie) { return (serie.data || []).length > 0; });
    var n = Math.max(1, barred.length);
    var width = barWidth(g.spacing, GRID_LINE_WIDTH, config.barValueSpacing,
                         config.barDatasetSpacing, BAR_STROKE_WIDTH, n);
    ctx.lineWidth = BAR_STROKE_WIDTH;
    for (var k = 0; k < barred.length; ++k) {
        var data = barred[k].data || [];
        ctx.fillStyle = barred[k].color;
        ctx.strokeStyle = barred[k].color;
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
    var ink = config.ink || INK.screen;
    ctx.strokeStyle = ink.axis;
    ctx.beginPath();
    ctx.moveTo(g.x0 - 5, g.y0);
    ctx.lineTo(xEnd + 5, g.y0);
    ctx.stroke();

    ctx.fillStyle = ink.label;
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = g.rotation > 0 ? "right" : "center";
    var every = g.labelEvery || 1;
    for (var i = 0; i < labels.length; ++i) {
        var x = g.x0 + i * g.spacing + (bar ? g.spacing / 2 : 0);
        if (i % every !== 0) {
            // Thinned: only the grid line of this slot.
        } else if (g.rotation > 0) {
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
            ctx.strokeStyle = ink.grid;
            ctx.beginPath();
            ctx.moveTo(gx, g.y0 + 3);
            ctx.lineTo(gx, 5);
            ctx.stroke();
        }
    }

    // Vertical axis with its value labels and the horizontal grid.
    ctx.strokeStyle = ink.axis;
    ctx.beginPath();
    ctx.moveTo(g.x0, g.y0 + 5);
    ctx.lineTo(g.x0, 5);
    ctx.stroke();
    ctx.textAlign = "right";
    ctx.textBaseline = "middle";
    for (var j = 0; j < config.steps; ++j) {
        var y = g.y0 - (j + 1) * g.stepHeight;
        ctx.strokeStyle = ink.grid;
        ctx.beginPath();
        ctx.moveTo(g.x0 - 3, y);
        ctx.lineTo(xEnd + 5, y);
        ctx.stroke();
        if (j < config.scaleLabels.length)
            ctx.fillText(config.scaleLabels[j], g.x0 - 8, y);
    }
}

// The drawn parts of a dash pattern over a length: [{ from, to }].
function dashSegments(dash, length) {
    if (!dash || dash.length === 0)
        return [{ from: 0, to: length }];
    var parts = [];
    var at = 0;
    for (var i = 0; at < length; i = (i + 1) % dash.length) {
        var end = Math.min(length, at + dash[i]);
        if (i % 2 === 0)
            parts.push({ from: at, to: end });
        at = end;
    }
    return parts;
}
