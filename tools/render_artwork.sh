#!/usr/bin/env bash
# Renders every artwork source (assets/*.svg, assets/images/*.svg) to PNG
# previews, so the pictures can be looked at outside the program.  Screen
# backgrounds are rendered twice: plain, and with the screen's controls drawn
# over them (outlines and sample texts in the screen's fonts), to check that
# the texts stay readable and nothing stands behind a control.
#
# Usage: tools/render_artwork.sh [OUTPUT_FOLDER]   (default build-art/art-preview)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$repo/build-art/art-preview}
mkdir -p "$out"

tool=$out/.svg_preview
src=$out/.svg_preview.cpp
cat >"$src" <<'CPP'
// svg_preview SOURCE.svg TARGET.png SCALE [OVERLAY]
// OVERLAY lines:  box X Y W H
//                 text X Y W H POINTS BOLD(0/1) ALIGN(l/c/r) #RRGGBB TEXT...
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "usage: svg_preview SRC.svg OUT.png SCALE [OVERLAY]\n");
        return 2;
    }
    QSvgRenderer r(a.at(1));
    if (!r.isValid()) {
        std::fprintf(stderr, "invalid SVG: %s\n", qPrintable(a.at(1)));
        return 1;
    }
    const double scale = a.at(3).toDouble();
    const QSize size = r.defaultSize();
    QImage img(size * scale, QImage::Format_ARGB32);
    img.fill(QColor(255, 0, 255)); // magenta shows transparent parts
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    r.render(&p, QRectF(QPointF(0, 0), size));
    if (a.size() > 4) {
        QFile f(a.at(4));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return 1;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
            if (w.size() >= 5 && w.at(0) == u"box") {
                p.setPen(QPen(QColor(255, 0, 0, 160), 1.0 / scale));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(w.at(1).toDouble(), w.at(2).toDouble(), w.at(3).toDouble(),
                                  w.at(4).toDouble()));
            } else if (w.size() >= 10 && w.at(0) == u"text") {
                const QRectF box(w.at(1).toDouble(), w.at(2).toDouble(), w.at(3).toDouble(),
                                 w.at(4).toDouble());
                QFont font(QStringLiteral("Arial"));
                font.setPixelSize(qRound(w.at(5).toDouble() * 96.0 / 72.0));
                font.setBold(w.at(6) == u"1");
                p.setFont(font);
                p.setPen(QColor(w.at(8)));
                int align = Qt::AlignTop;
                align |= w.at(7) == u"c" ? Qt::AlignHCenter
                       : w.at(7) == u"r" ? Qt::AlignRight : Qt::AlignLeft;
                p.drawText(box, align, w.mid(9).join(u' '));
            }
        }
    }
    p.end();
    return img.save(a.at(2), "PNG") ? 0 : 1;
}
CPP
if [[ ! -x $tool || $src -nt $tool ]]; then
    # shellcheck disable=SC2046
    g++ -std=c++20 -fPIC -O1 -o "$tool" "$src" $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
fi
export QT_QPA_PLATFORM=offscreen

# Controls standing on each background: box = a control, text = a sample text.
overlay() {
    case $1 in
    main_background) cat <<'EOF'
box 8 67.7 97 24
box 8 109.3 97 23.3
box 123.3 67.7 121 24
box 122.7 109.3 113 23.3
box 264 67.7 97 24
box 264 109.3 110 23.3
box 392 67.7 113 24
text 30.7 88 65 17 8.25 0 r #ffffff [ neodjeta ]
text 38.7 128 65 17 8.25 0 r #ffffff [ odjeta ]
text 173.3 88 65 17 8.25 0 r #ffffff [ neodjeta ]
text 168 128 65 17 8.25 0 r #ffffff [ neodjeta ]
text 296 88 65 17 8.25 0 r #ffffff [ neodjeta ]
text 306.7 128 65 17 8.25 0 r #ffffff [ neodjeta ]
text 440 88 65 17 8.25 0 r #ffffff [ neodjeta ]
box 229.3 182.7 184 25
box 10.7 182.7 185 25
box 448 182.7 50.7 25
box 49.3 133.3 346.7 60
text 450 104 57 9 6 1 c #ffffff Uzavřít závod
text 0 210.7 33 9 6.75 1 l #ffffff Reset
text 401.3 0 113 17 8.25 1 r #ffffff 12.12.2025 - 22:54:37
EOF
    ;;
    draw_background) cat <<'EOF'
text 32 68 177 20 12 1 l #ffffff Jaroslav Novotný
text 32 88 177 20 12 1 l #ffffff Petr Dvořák
box 248 176 97 29
box 256 216 81 21.3
text 240 366.7 113 17 12 1 c #ffffff Jan Svoboda
text 368 68 17 20 12 1 l #ffffff  1
text 368 88 17 20 12 1 l #ffffff  2
text 392 68 177 20 12 1 l #ffffff Marie Černá
text 392 88 177 20 12 1 l #ffffff Tomáš Procházka
EOF
    ;;
    heat_background)
        for i in 0 1 2 3 4 5 6 7 8 9; do
            if (( i % 2 == 0 )); then bx=136; px=50.7; dx=112; l6=$(( i < 4 ? 224 : 232 )); l5=288
            else bx=480; px=712; dx=696; l6=568; l5=$(( i == 9 ? 640 : 632 )); fi
            echo "box $bx $((32 + 40 * i)) 209 41"
            echo "box $px $((36 + 40 * i)) 60 33"
            echo "text $dx $((56 + 40 * i)) 17 9 6 1 l #ffffff DNF"
            echo "text $l6 $((72 + 40 * i)) 57 17 8.25 1 r #ffffff Odjeto: 3"
            echo "text $l5 $((72 + 40 * i)) 57 17 8.25 1 r #ffffff Zbývá: 2"
        done
        cat <<'EOF'
box 0 0 129 253.3
text 400 13.3 201 25 15.75 1 c #00ff00 Jízda 3.    5 kol
text 64 416 201 17 8.25 1 l #00ff00 Průběžné pořadí po 2. kole
text 64 432 137 17 8.25 1 l #00ff00 1. Jaroslav Novotný
text 64 448 137 17 8.25 1 l #00ff00 2. Petr Dvořák
text 64 464 137 17 8.25 1 l #00ff00 3.
text 64 480 137 17 8.25 1 l #00ff00 4.
text 64 496 137 17 8.25 1 l #00ff00 5.
text 208 432 137 17 8.25 1 l #00ff00 6.
text 208 496 137 17 8.25 1 l #00ff00 10. DNF - Jan Novák
box 360 416 57 20
text 360 449.3 153 49 32.25 1 c #00ff00 Kolo 3
text 528 449.3 249 49 32.25 1 c #00ff00 01:23:45
box 365.3 454.7 388.7 40.7
text 616 504 161 17 9.75 1 c #ffffff 01:35:79
text 8 516 25 9 6 1 l #ffffff Cancel
EOF
    ;;
    results_background)
        echo "text 24 8 329 33 20.25 1 c #ffffff Výsledky 3. jízdy"
        for k in 0 1 2 3 4 5 6 7 8 9; do
            y=$((64 + 24 * k))
            echo "text 24 $y 17 17 9.75 1 r #ffffff $((k + 1))."
            echo "text 48 $y 97 17 9.75 1 l #ffffff Jaroslav Novotný"
            echo "text 152 $y 129 17 9.75 1 r #ffffff Odstoupil v 3. kole"
            echo "text 288 $y 73 17 9.75 1 r #ffffff + 12:34"
            echo "text 368 $y 57 17 9.75 1 r #ffffff 10"
        done
        echo "box 160 312 145 21.3"
        ;;
    table_background)
        for i in $(seq 1 20); do
            y=$((72 + 16 * (i - 1)))
            echo "text 8 $y 41 17 9.75 1 r #ffffff 12-14."
            echo "text 64 $y 81 17 9.75 1 l #ffffff Petr Dvořák"
            for x in 160 192 224 256; do echo "text $x $y 17 17 9.75 1 r #ffffff 10"; done
            echo "text 288 $y 41 17 9.75 1 r #ffffff 37"
        done
        echo "box 117.3 416 121 21.3"
        echo "box 16 416 121 21.3"
        echo "box 208 416 121 21.3"
        ;;
    startlist_background)
        for k in 0 1 2 3 4 5 6 7 8 9; do
            y=$((56 + 24 * k))
            echo "text 16 $y 25 17 12 1 r #ffffff $((k + 1))."
            echo "text 88 $y 113 17 12 1 l #ffffff Jaroslav Novotný"
            echo "text 280 $y 25 17 12 1 r #ffffff $((k + 11))."
            echo "text 352 $y 113 17 12 1 l #ffffff Tomáš Procházka"
        done
        echo "box 184 312 121 21.3"
        ;;
    champion_background) cat <<'EOF'
text 232 90 297 60 36 1 c #ffff00 Novotný
box 32 260 89 20
EOF
    ;;
    esac
}

shopt -s nullglob
for svg in "$repo"/assets/*.svg "$repo"/assets/images/*.svg; do
    name=$(basename "$svg" .svg)
    w=$(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)".*/\1/p' "$svg" | head -1)
    scale=1
    [[ -n $w ]] && (( ${w%.*} <= 130 )) && scale=3
    "$tool" "$svg" "$out/$name.png" "$scale"
    lay=$(overlay "$name")
    if [[ -n $lay ]]; then
        printf '%s\n' "$lay" >"$out/.$name.overlay"
        "$tool" "$svg" "$out/${name}_controls.png" 2 "$out/.$name.overlay"
    fi
done
# Contact sheet of the small pictures (buttons, icons), each at twice its size.
sheet=$out/.sheet.svg
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="900" height="900" viewBox="0 0 900 900">'
    echo '<rect width="900" height="900" fill="#7f8c8d"/>'
    x=6; y=6; rowh=0
    for svg in "$repo"/assets/*.svg "$repo"/assets/images/*.svg; do
        name=$(basename "$svg" .svg)
        w=$(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)".*/\1/p' "$svg" | head -1)
        h=$(sed -n 's/.*<svg[^>]* height="\([0-9.]*\)".*/\1/p' "$svg" | head -1)
        [[ -z $w || -z $h ]] && continue
        (( ${w%.*} > 400 )) && continue
        W=$(( ${w%.*} * 2 )); H=$(( ${h%.*} * 2 ))
        (( W > 700 )) && { W=$(( W / 2 )); H=$(( H / 2 )); }
        if (( x + W > 894 )); then x=6; y=$(( y + rowh + 8 )); rowh=0; fi
        echo "<image x=\"$x\" y=\"$y\" width=\"$W\" height=\"$H\" xlink:href=\"$svg\"/>"
        x=$(( x + W + 8 )); (( H > rowh )) && rowh=$H
    done
    echo '</svg>'
} >"$sheet"
"$tool" "$sheet" "$out/contact_sheet.png" 1
echo "previews in $out"
