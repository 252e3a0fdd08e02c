.pragma library
// SPDX-License-Identifier: GPL-3.0-or-later

// Item-tree helpers shared by the main window and the pop-ups.

// The top of an item's visual tree (the window's root item).
function findRoot(item) {
    var node = item;
    while (node && node.parent)
        node = node.parent;
    return node;
}

// Whether an item is part of a copy of a page made only to be read (for a
// report): such a copy shows the model as it is and never writes to it.
function inReadOnlyCopy(item) {
    for (var node = item; node; node = node.parent)
        if (node.readOnlyCopy === true)
            return true;
    return false;
}

// The first item below root (breadth first) with the given objectName.
function findChild(root, objectName) {
    if (!root)
        return null;
    var queue = [root];
    while (queue.length > 0) {
        var node = queue.shift();
        if (node.objectName === objectName)
            return node;
        var children = node.children || [];
        for (var i = 0; i < children.length; ++i)
            queue.push(children[i]);
    }
    return null;
}

// Top-left corner of a pop-up of size (width, height) whose anchor ("topLeft",
// "topRight", "bottomLeft", "bottomRight" or "center") meets the same point of
// the caller's rectangle, moved by the offsets and kept inside the layer.
function popupPosition(anchor, caller, width, height, offsetX, offsetY, layerWidth, layerHeight) {
    var x, y;
    switch (anchor) {
    case "topLeft": x = caller.x; y = caller.y; break;
    case "topRight": x = caller.x + caller.width - width; y = caller.y; break;
    case "bottomLeft": x = caller.x; y = caller.y + caller.height - height; break;
    case "bottomRight": x = caller.x + caller.width - width; y = caller.y + caller.height - height; break;
    default:
        x = caller.x + (caller.width - width) / 2;
        y = caller.y + (caller.height - height) / 2;
    }
    x += offsetX || 0;
    y += offsetY || 0;
    x = Math.max(0, Math.min(x, layerWidth - width));
    y = Math.max(0, Math.min(y, layerHeight - height));
    return { x: Math.round(x), y: Math.round(y) };
}

// Scrolls the nearest vertically scrollable ancestor by a wheel event. Input
// fields pass their wheel events here so that scrolling a page never changes a
// value under the pointer.
function scrollAncestor(item, wheel) {
    var node = item ? item.parent : null;
    while (node && !(node.contentHeight !== undefined && node.flick !== undefined && node.contentY !== undefined))
        node = node.parent;
    if (!node || node.contentHeight <= node.height)
        return;
    var delta = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 120 * 48;
    var top = node.originY !== undefined ? node.originY : 0;
    node.contentY = Math.max(top, Math.min(node.contentY - delta, top + node.contentHeight - node.height));
}

// Whether item lies inside ancestor (or is it).
function isInside(ancestor, item) {
    for (var p = item; p; p = p.parent)
        if (p === ancestor)
            return true;
    return false;
}

// Whether item edits text (the keyboard focus of a number or search field).
function isTextEditor(item) {
    return item !== null && item !== undefined && item.cursorPosition !== undefined
        && item.selectAll !== undefined;
}

// The first visible information panel title below root that is open, or null.
function findOpenPanel(root) {
    if (!root || !root.visible)
        return null;
    if (root.buttonVisible === true && root.iconState === "opened")
        return root;
    var children = root.children;
    for (var i = 0; i < children.length; ++i) {
        var found = findOpenPanel(children[i]);
        if (found)
            return found;
    }
    return null;
}

// A page document's component, or null while the calculator has no such
// document (a stand-in takes its place); any other failure is reported.
function usableComponent(component) {
    // 3 is Component.Error (a library script does not see the Component type).
    if (component.status === 3) {
        if (component.errorString().indexOf("No such file") < 0)
            console.warn(component.errorString());
        return null;
    }
    return component;
}
