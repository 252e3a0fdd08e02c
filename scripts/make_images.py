#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the bundle's generated images into qml/img/.

    /usr/bin/python3 scripts/make_images.py [--icons DIR]

Formula pictures ("beir", "lql", "ntcp", "isodose") are typeset with
matplotlib's mathtext (Debian: python3-matplotlib) in the interface's text
colour on a transparent background; the edge shades are drawn directly.
With --icons DIR (the "filled" folder of the npm package
@material-design-icons/svg, Apache-2.0) the monochrome icons are copied and
recoloured white, since every icon sits on a dark surface.
The program's desktop icon (the "Q" of the window icon, in Roboto Medium on
the application colour) goes to packaging/icons/hicolor/ as a scalable SVG
and PNGs of the usual sizes, for the installed menu entry.

With --screenshots BUILD it instead takes the documentation's pictures from
the program itself: it runs the window tests of the built tree BUILD in a
virtual display at 1280 x 800 (they draw every calculator family as a user
sees it) and copies one picture per family, and the first page of a report,
into docs/ (needs xvfb-run; no matplotlib).

The outputs are committed; rerun only after changing this script.
"""

import argparse
import os
import pathlib
import re
import shutil
import struct
import subprocess
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMG = ROOT / "qml" / "img"
HICOLOR = ROOT / "packaging" / "icons" / "hicolor"
APP_ID = "org.quillometry.Quillometry"
APP_BACKGROUND = "#1D232A"  # Theme App
APP_LETTER = "#FF8484"  # Theme AccentLight
APP_ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

TEXT = "#E8EAED"

ICONS = [
    "add", "arrow_back", "chevron_left", "chevron_right", "close",
    "create", "data_usage", "event", "expand_more", "explore", "file_download",
    "file_upload", "help", "info", "mail", "menu", "more_vert", "print", "refresh",
    "remove", "search", "security", "style", "whatshot",
]

# Each picture is a list of display lines, typeset top to bottom.
FORMULAS = {
    "beir": [
        r"$\mathrm{ERR}\ \mathrm{or}\ \mathrm{EAR} = D\,\beta_s\,e^{\gamma e^*}\left(\frac{a}{60}\right)^{\eta}$"
        r"$\quad\mathrm{(solid\ cancers)}$",
        r"$\mathrm{ERR}\ \mathrm{or}\ \mathrm{EAR} = D\,(1+\theta D)\,\beta_s\,e^{\gamma e^*}"
        r"\left(\frac{t}{25}\right)^{\delta+\phi e^*}$$\quad\mathrm{(leukemia)}$",
        r"$e^* = \min\left\{0,\frac{e-30}{10}\right\},\quad"
        r"e^*_{\mathrm{thyroid}} = \frac{e-30}{10},\quad e^*_{\mathrm{breast}} = \frac{e-25}{10}$",
        r"$\mathrm{EAR}_{T|M} = \mathrm{EAR}_{A|I}\,\frac{\lambda_{T|M}}{\lambda_{T|I}}\,/\,\mathrm{DDREF},\quad"
        r"\mathrm{ERR}_{T|M} = \mathrm{ERR}_{A|I}\,\frac{\lambda_{T|M}}{\lambda_{T|I}}\,/\,\mathrm{DDREF}$",
        r"$w\mathrm{EAR}_T = \exp\left\{w\,\ln\left[\mathrm{EAR}_T(\mathrm{ERR}_A)\right]"
        r" + (1-w)\,\ln\left[\mathrm{EAR}_T(\mathrm{EAR}_A)\right]\right\}$",
        r"$\mathrm{LAR}(e, D) = \sum_{a=e+L}^{100}\ w\mathrm{EAR}_T(a, e, D)\ \frac{S(a)}{S(e)}$",
    ],
    "lql": [
        r"$\mathrm{BED}_{\mathrm{tumor}} = n\,d\left(1+\frac{d\,\Psi}{\alpha/\beta}\right)"
        r" - \theta(T-T_k)\,D_{\mathrm{prol}}\,(T-T_k)\qquad d < d_t$",
        r"$\mathrm{BED}_{\mathrm{tumor}} = n\left[d_t\left(1+\frac{d_t}{\alpha/\beta}\right)"
        r" + \frac{\gamma}{\alpha}(d-d_t)\right] - \theta(T-T_k)\,D_{\mathrm{prol}}\,(T-T_k)\qquad d \geq d_t$",
        r"$\mathrm{BED}_{\mathrm{OAR}} = n\,d\left(1+\frac{d\,\Psi}{\alpha/\beta}\right) - D_{\mathrm{prol}}\,T\qquad d < d_t$",
        r"$\mathrm{BED}_{\mathrm{OAR}} = n\left[d_t\left(1+\frac{d_t}{\alpha/\beta}\right)"
        r" + \frac{\gamma}{\alpha}(d-d_t)\right] - D_{\mathrm{prol}}\,T\qquad d \geq d_t$",
        r"$\Psi = 1 + H_m\ \mathrm{(hyperfractionation)},\qquad \Psi = g\ \mathrm{(LDR\ brachytherapy)}$",
        r"$\mu = \frac{\ln 2}{T_{1/2}},\quad \phi = e^{-\mu\,\Delta t},\quad"
        r"H_m = \frac{2}{m}\,\frac{\phi}{1-\phi}\left(m - \frac{1-\phi^m}{1-\phi}\right),\quad"
        r"g = \frac{2\,(\mu T - 1 + e^{-\mu T})}{(\mu T)^2}$",
        r"$n_{\mathrm{iso}} = \arg\min_{n_2}\,\left|\mathrm{BED}(d, n) - \mathrm{BED}(d_2, n_2)\right|,\quad"
        r"D_{\mathrm{iso}} = d_2\,n_{\mathrm{iso}},\quad \mathrm{EQD}_2 = 2\,n_{\mathrm{iso}}$",
    ],
    "ntcp": [
        r"$\mathrm{EUD} = \left(\sum_i V_i\,D_i^{1/n}\right)^n,\qquad"
        r"TD_{50}(v) = TD_{50}(1)\,v^{-n}$",
        r"$u = \frac{\mathrm{EUD} - TD_{50}(v)}{m\,TD_{50}(v)},\qquad"
        r"\mathrm{NTCP} = \frac{1}{\sqrt{2\pi}}\int_{-\infty}^{u} e^{-t^2/2}\,dt$",
    ],
    "isodose": [
        r"$i_{\mathrm{tol}} = i\ \frac{\alpha/\beta\,\left(\sqrt{\Delta} - n\right)}{2\,d\,n},\qquad"
        r"\Delta = n^2 + \frac{4\,n\,\mathrm{BED}_e}{\alpha/\beta}$",
    ],
}


def typeset(name, lines):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    matplotlib.rcParams["mathtext.fontset"] = "dejavusans"
    size = 15
    line_height = 0.62  # inches per line at this size, room for fractions
    fig = plt.figure(figsize=(9.0, line_height * len(lines) + 0.1), dpi=150)
    for i, line in enumerate(lines):
        fig.text(0.01, 1 - (i + 0.5) / len(lines), line, fontsize=size, color=TEXT,
                 va="center", ha="left")
    fig.savefig(IMG / f"{name}.png", transparent=True, bbox_inches="tight", pad_inches=0.06)
    # Twice the pixels for screens of device pixel ratio 2 (Qt picks "@2x" itself).
    fig.savefig(IMG / f"{name}@2x.png", transparent=True, bbox_inches="tight", pad_inches=0.06, dpi=300)
    plt.close(fig)


def png(path, width, height, pixels):
    """Writes 8-bit RGBA; pixels is a function (x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def shade(t):
    """Opacity of a soft black shade at fraction t (0 at the edge, 1 far away)."""
    return round(255 * 0.30 * (1 - t) ** 2)


def shadows():
    n = 16
    # Below a top edge (a scrolled page under its toolbar).
    png(IMG / "horizontalShadow.png", 1, n, lambda x, y: (0, 0, 0, shade(y / (n - 1))))
    # Right of a left edge (the sidebar over the viewer).
    png(IMG / "verticalShadow.png", n, 1, lambda x, y: (0, 0, 0, shade(x / (n - 1))))
    # Above a bottom edge (the dot bar under swiped charts).
    png(IMG / "bottomShadow.png", 1, n, lambda x, y: (0, 0, 0, shade((n - 1 - y) / (n - 1))))


def icons(source):
    for name in ICONS:
        svg = (pathlib.Path(source) / f"{name}.svg").read_text()
        svg = re.sub(r"<svg ", '<svg fill="#FFFFFF" ', svg, count=1)
        (IMG / f"{name}.svg").write_text(svg.strip() + "\n")


def app_icon_path():
    """The letter's outline on a 256 x 256 canvas, y down, centred as in the window icon."""
    from matplotlib.font_manager import FontProperties
    from matplotlib.textpath import TextPath
    from matplotlib.transforms import Affine2D

    # The installed Roboto (fonts-roboto-unhinted): the bundle carries only the weight it loads.
    font = FontProperties(fname="/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf")
    letter = TextPath((0, 0), "Q", size=100, prop=font)
    box = letter.get_extents()
    scale = 150 / box.height
    letter = letter.transformed(Affine2D().translate(-box.x0 - box.width / 2, -box.y0 - box.height / 2)
                                .scale(scale, -scale).translate(128, 132))
    return letter


def path_data(path):
    """SVG path data of a matplotlib path."""
    from matplotlib.path import Path
    out = []
    for vertices, code in path.iter_segments():
        points = " ".join(f"{v:.2f}" for v in vertices)
        if code == Path.MOVETO:
            out.append(f"M{points}")
        elif code == Path.LINETO:
            out.append(f"L{points}")
        elif code == Path.CURVE3:
            out.append(f"Q{points}")
        elif code == Path.CURVE4:
            out.append(f"C{points}")
        elif code == Path.CLOSEPOLY:
            out.append("Z")
    return " ".join(out)


APP_ICON_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="8" y="8" width="240" height="240" rx="28" fill="{background}"/>
  <path fill="{letter}" fill-rule="nonzero" d="{d}"/>
</svg>
"""


def app_icon():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.patches import FancyBboxPatch, PathPatch

    letter = app_icon_path()
    scalable = HICOLOR / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    (scalable / f"{APP_ID}.svg").write_text(
        APP_ICON_SVG.format(background=APP_BACKGROUND, letter=APP_LETTER, d=path_data(letter)))
    for size in APP_ICON_SIZES:
        fig = plt.figure(figsize=(1, 1), dpi=size)
        ax = fig.add_axes([0, 0, 1, 1])
        ax.set_xlim(0, 256)
        ax.set_ylim(256, 0)
        ax.axis("off")
        ax.add_patch(FancyBboxPatch((8, 8), 240, 240, boxstyle="round,pad=0,rounding_size=28",
                                    facecolor=APP_BACKGROUND, edgecolor="none"))
        ax.add_patch(PathPatch(letter, facecolor=APP_LETTER, edgecolor="none"))
        folder = HICOLOR / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        fig.savefig(folder / f"{APP_ID}.png", dpi=size, transparent=True)
        plt.close(fig)


# The documentation's pictures: docs/<name>.png from the window test's picture
# of that name, drawn by the test that opens the calculator.
SCREENSHOTS = {
    "lql": ("tst_lqlwindow", "lql-dose"),
    "beir": ("tst_beirwindow", "beir-results"),
    "dvh": ("tst_dvhwindow", "dvh-constraints"),
    "reirradiation": ("tst_radiobiologywindow", "reirradiation"),
    "treatment-gaps": ("tst_radiobiologywindow", "treatment-gaps"),
    "breast": ("tst_breastwindow", "breast-fibrosis"),
    "nomogram": ("tst_vizowindow", "vizo-vizoPostRtOral"),
    "report-lql": ("tst_report", "report-lql"),
}


def screenshots(build):
    docs = ROOT / "docs"
    with tempfile.TemporaryDirectory() as shots:
        tests = sorted({test for test, _ in SCREENSHOTS.values()})
        env = dict(os.environ, QM_ARTIFACTS=shots)
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", "ctest", "--test-dir", str(build),
                        "-R", "^(" + "|".join(tests) + ")$"], env=env, check=True)
        for name, (_, shot) in SCREENSHOTS.items():
            shutil.copyfile(pathlib.Path(shots) / f"{shot}.png", docs / f"{name}.png")
            print(f"docs/{name}.png")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", metavar="DIR", help="folder of the Material icon SVGs")
    parser.add_argument("--screenshots", metavar="BUILD", help="take docs/'s pictures with the built tree BUILD")
    args = parser.parse_args()
    if args.screenshots:
        screenshots(pathlib.Path(args.screenshots).resolve())
        return
    IMG.mkdir(parents=True, exist_ok=True)
    for name, lines in FORMULAS.items():
        typeset(name, lines)
    shadows()
    app_icon()
    if args.icons:
        icons(args.icons)


if __name__ == "__main__":
    main()
