#!/usr/bin/env python3
"""Writes every picture of the windows as an SVG file next to this script, and the
resource list resources/pictures.qrc. Run it again after changing a drawing:
    python3 resources/pictures/make_pictures.py

The drawings keep to what Qt's SVG renderer draws (no clip paths, masks or filters),
and use no text, so that they look the same on every machine.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = {}  # file name -> (width, height, body)

PANEL = '#d8e4f8'
INK = '#1f3a66'


def picture(name, w, h, body):
    PICTURES[name] = (w, h, body)


def f(v):
    """A number as short SVG text."""
    return ('%.2f' % v).rstrip('0').rstrip('.')


def pts(points):
    return ' '.join(f'{f(x)},{f(y)}' for x, y in points)


def poly(points, fill, extra=''):
    return f'<polygon points="{pts(points)}" fill="{fill}" {extra}/>'


def rect(x, y, w, h, fill, extra=''):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="{fill}" {extra}/>'


def star(cx, cy, r, n=5, inner=0.4, rot=-90):
    out = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


# ---------------------------------------------------------------------------- flags
# 32 x 24, a thin dark edge around each so that white fields stand out on white.

def union_jack(x, y, w, h):
    """The British flag drawn into the box (x, y, w, h), without clipping."""
    L = math.hypot(w, h)
    out = [rect(x, y, w, h, '#012169')]

    def saltire(t, colour):
        a, b = t * L / h, t * L / w
        out.append(poly([(x, y), (x + a, y), (x + w, y + h - b), (x + w, y + h),
                         (x + w - a, y + h), (x, y + b)], colour))
        out.append(poly([(x + w, y), (x + w, y + b), (x + a, y + h), (x, y + h),
                         (x, y + h - b), (x + w - a, y)], colour))
    saltire(h * 0.1, '#ffffff')
    saltire(h * 0.035, '#c8102e')
    cw = h / 3
    out.append(rect(x + (w - cw) / 2, y, cw, h, '#ffffff'))
    out.append(rect(x, y + (h - cw) / 2, w, cw, '#ffffff'))
    rw = h / 5
    out.append(rect(x + (w - rw) / 2, y, rw, h, '#c8102e'))
    out.append(rect(x, y + (h - rw) / 2, w, rw, '#c8102e'))
    return ''.join(out)


def vertical(*colours):
    w = 32 / len(colours)
    return ''.join(rect(i * w, 0, w + 0.01, 24, c) for i, c in enumerate(colours))


def horizontal(*parts):
    """parts: (colour, share) from the top."""
    total = sum(s for _, s in parts)
    out, y = [], 0.0
    for c, s in parts:
        hh = 24 * s / total
        out.append(rect(0, y, 32, hh + 0.01, c))
        y += hh
    return ''.join(out)


MAPLE = [(5, 0), (5.7, 1.4), (6.6, 1.0), (6.2, 3.5), (7.6, 2.2), (7.9, 3.0), (9.5, 2.6),
         (9.0, 4.1), (9.7, 4.5), (7.2, 6.5), (7.5, 7.3), (5.3, 7.0), (5.35, 9.4), (4.65, 9.4),
         (4.7, 7.0), (2.5, 7.3), (2.8, 6.5), (0.3, 4.5), (1.0, 4.1), (0.5, 2.6), (2.1, 3.0),
         (2.4, 2.2), (3.8, 3.5), (3.4, 1.0), (4.3, 1.4)]


def maple(cx, cy, size, colour):
    k = size / 10
    return poly([(cx + (px - 5) * k, cy + (py - 4.9) * k) for px, py in MAPLE], colour)


def usa():
    out = []
    edges = [round(i * 24 / 13) for i in range(14)]
    for i in range(13):
        out.append(rect(0, edges[i], 32, edges[i + 1] - edges[i],
                        '#b22234' if i % 2 == 0 else '#ffffff'))
    out.append(rect(0, 0, 14, edges[7], '#3c3b6e'))
    for row in range(4):
        for col in range(5):
            dx = 0.0 if row % 2 == 0 else 1.3
            cx = 1.8 + col * 2.6 + dx
            if cx > 13:
                continue
            out.append(f'<circle cx="{f(cx)}" cy="{f(1.8 + row * 3.0)}" r="0.65" fill="#ffffff"/>')
    return ''.join(out)


def australia():
    out = [rect(0, 0, 32, 24, '#012169'), union_jack(0, 0, 16, 12)]
    out.append(poly(star(8, 18, 3.4, 7, 0.45), '#ffffff'))
    for cx, cy, r in [(24, 4.5, 1.9), (19.5, 11, 1.9), (28.5, 9.5, 1.9), (24, 20, 2.1), (26.4, 13.2, 1.1)]:
        out.append(poly(star(cx, cy, r, 7 if r > 1.5 else 5, 0.45), '#ffffff'))
    return ''.join(out)


def switzerland():
    return (rect(0, 0, 32, 24, '#d52b1e') + rect(13.5, 5, 5, 14, '#ffffff')
            + rect(9, 9.5, 14, 5, '#ffffff'))


def spain():
    out = horizontal(('#aa151b', 1), ('#f1bf00', 2), ('#aa151b', 1))
    # A small plain shield on the hoist side.
    out += ('<path d="M7,8.5 h5 v4.5 a2.5,2.5 0 0 1 -5,0 z" fill="#aa151b" stroke="#8a6d00" '
            'stroke-width="0.5"/>' + rect(9.1, 9.2, 0.8, 5.6, '#f1bf00'))
    return out


def canada():
    return (rect(0, 0, 32, 24, '#ffffff') + rect(0, 0, 8, 24, '#d52b1e')
            + rect(24, 0, 8, 24, '#d52b1e') + maple(16, 12, 12.5, '#d52b1e'))


def no_flag():
    return ('<rect x="0.5" y="0.5" width="31" height="23" rx="2" fill="#f2f5fa" stroke="#9aa7bd" '
            'stroke-dasharray="2,1.5"/>'
            '<g fill="none" stroke="#9aa7bd" stroke-width="1">'
            '<circle cx="16" cy="12" r="7"/><ellipse cx="16" cy="12" rx="3" ry="7"/>'
            '<line x1="9" y1="12" x2="23" y2="12"/>'
            '<path d="M10.2,8.2 Q16,10 21.8,8.2 M10.2,15.8 Q16,14 21.8,15.8"/></g>')


EDGE = '<rect x="0.25" y="0.25" width="31.5" height="23.5" fill="none" stroke="#000000" stroke-opacity="0.35" stroke-width="0.5"/>'
FLAGS = {
    'france': vertical('#0055a4', '#ffffff', '#ef4135'),
    'germany': horizontal(('#000000', 1), ('#dd0000', 1), ('#ffce00', 1)),
    'australia': australia(),
    'austria': horizontal(('#ed2939', 1), ('#ffffff', 1), ('#ed2939', 1)),
    'belgium': vertical('#000000', '#fae042', '#ed2939'),
    'canada': canada(),
    'spain': spain(),
    'usa': usa(),
    'ireland': vertical('#169b62', '#ffffff', '#ff883e'),
    'italy': vertical('#009246', '#ffffff', '#ce2b37'),
    'netherlands': horizontal(('#ae1c28', 1), ('#ffffff', 1), ('#21468b', 1)),
    'uk': union_jack(0, 0, 32, 24),
    'switzerland': switzerland(),
}
for name, body in FLAGS.items():
    picture('flag_' + name, 32, 24, body + EDGE)
picture('flag_none', 32, 24, no_flag())


# ---------------------------------------------------------------------------- faces
# 32 x 32 yellow faces, from the lowest rating band to the highest.

FACE_INK = '#5b3a0a'


def face(features, skin='#ffd43b', rim='#d99a00'):
    return (f'<circle cx="16" cy="16" r="14.5" fill="{skin}" stroke="{rim}" stroke-width="1.2"/>'
            '<ellipse cx="12" cy="8.5" rx="6" ry="3" fill="#ffffff" fill-opacity="0.35"/>'
            + features)


def eyes(y=12.5, r=1.8):
    return (f'<ellipse cx="11" cy="{y}" rx="{r * 0.85}" ry="{r * 1.15}" fill="{FACE_INK}"/>'
            f'<ellipse cx="21" cy="{y}" rx="{r * 0.85}" ry="{r * 1.15}" fill="{FACE_INK}"/>')


def mouth(d, width=1.8, fill='none'):
    return (f'<path d="{d}" fill="{fill}" stroke="{FACE_INK}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def heart(cx, cy, s, colour):
    return (f'<path d="M{f(cx)},{f(cy + s)} C{f(cx - 2.2 * s)},{f(cy - 0.2 * s)} '
            f'{f(cx - 0.9 * s)},{f(cy - 1.6 * s)} {f(cx)},{f(cy - 0.5 * s)} '
            f'C{f(cx + 0.9 * s)},{f(cy - 1.6 * s)} {f(cx + 2.2 * s)},{f(cy - 0.2 * s)} '
            f'{f(cx)},{f(cy + s)} z" fill="{colour}"/>')


FACES = {
    'crying': face(
        mouth('M8,10 L13,11.5 M24,10 L19,11.5', 1.3)
        + eyes(13.5, 1.5)
        + mouth('M10.5,24.5 Q16,18 21.5,24.5', 2)
        + '<path d="M9.5,16 Q7.5,20 9.5,21.5 Q11.5,20 9.5,16 z" fill="#3b8fe8"/>'
        + '<path d="M22.5,16 Q20.5,20 22.5,21.5 Q24.5,20 22.5,16 z" fill="#3b8fe8"/>'),
    'grimacing': face(
        eyes(12, 1.7)
        + '<rect x="9" y="18.5" width="14" height="6" rx="2" fill="#ffffff" stroke="#5b3a0a" stroke-width="1.3"/>'
        + mouth('M9.5,21.5 H22.5 M12.5,18.8 V24.2 M16,18.8 V24.2 M19.5,18.8 V24.2', 0.9)),
    'cross': face(
        mouth('M7.5,9 L13.5,11.5 M24.5,9 L18.5,11.5', 1.8)
        + eyes(14, 1.6)
        + mouth('M10.5,23.5 Q16,19.5 21.5,23.5', 2),
        skin='#ffa94d', rim='#d9480f'),
    'frowning': face(eyes() + mouth('M10.5,23 Q16,19 21.5,23', 1.9)),
    'neutral': face(eyes() + mouth('M10.5,21.5 H21.5', 1.9)),
    'smiling': face(eyes() + mouth('M9.5,19.5 Q16,26 22.5,19.5', 1.9)),
    'laughing': face(
        mouth('M8.5,13 Q11,9.5 13.5,13 M18.5,13 Q21,9.5 23.5,13', 1.8)
        + '<path d="M8,17.5 H24 Q23,27 16,27 Q9,27 8,17.5 z" fill="#7a1f1f" stroke="#5b3a0a" stroke-width="1.3" stroke-linejoin="round"/>'
        + '<path d="M9,18.3 H23 Q22.6,20.4 22,20.6 H10 Q9.4,20.4 9,18.3 z" fill="#ffffff"/>'
        + '<path d="M11.5,25 Q16,22 20.5,25 Q18.5,26.6 16,26.6 Q13.5,26.6 11.5,25 z" fill="#ff6b6b"/>'),
    'heart_eyes': face(
        heart(11, 12.5, 3, '#e03131') + heart(21, 12.5, 3, '#e03131')
        + '<path d="M9,19 H23 Q22,26.5 16,26.5 Q10,26.5 9,19 z" fill="#7a1f1f" stroke="#5b3a0a" stroke-width="1.3" stroke-linejoin="round"/>'
        + '<path d="M10,19.8 H22 Q21.7,21.3 21.2,21.5 H10.8 Q10.3,21.3 10,19.8 z" fill="#ffffff"/>'),
}
for name, body in FACES.items():
    picture('face_' + name, 32, 32, body)

# ------------------------------------------------------------------- PowerSeller badge
picture('badge_powerseller', 32, 32,
        '<path d="M9,18 L5,30 L10,27.5 L12.5,31.5 L15,20 z" fill="#1c7ed6"/>'
        '<path d="M23,18 L27,30 L22,27.5 L19.5,31.5 L17,20 z" fill="#1864ab"/>'
        + poly(star(16, 13, 12.5, 12, 0.82), '#f59f00')
        + '<circle cx="16" cy="13" r="8.6" fill="#ffd43b" stroke="#e67700" stroke-width="1"/>'
        + poly(star(16, 13.4, 6, 5, 0.45), '#e67700')
        + poly(star(16, 13.1, 4.8, 5, 0.45), '#fff3bf'))


# ---------------------------------------------------------------------------- buttons
# Each button is drawn on a 32-unit square and scaled to its size. Three looks: normal,
# hover (the same drawing a little larger on a lit square) and disabled (greyed).

NORMAL = dict(blue='#1c7ed6', blue_dark='#1864ab', green='#2f9e44', green_dark='#237032',
              red='#e03131', red_dark='#a51d1d', paper='#ffffff', line='#495057',
              gold='#f59f00', light='#e7f5ff')
HOVER = dict(blue='#339af0', blue_dark='#1c7ed6', green='#40c057', green_dark='#2f9e44',
             red='#fa5252', red_dark='#c92a2a', paper='#ffffff', line='#343a40',
             gold='#fcc419', light='#e7f5ff')
DISABLED = dict(blue='#adb5bd', blue_dark='#929aa2', green='#adb5bd', green_dark='#929aa2',
                red='#adb5bd', red_dark='#929aa2', paper='#f1f3f5', line='#adb5bd',
                gold='#ced4da', light='#f1f3f5')


def arrow_ring(c, cx=16, cy=16, r=9.5, width=4.2):
    """A circular arrow going clockwise, three quarters of a turn."""
    a1, a0 = math.radians(40), math.radians(300)   # from a1, clockwise, to the head at a0
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    body = (f'<path d="M{f(x1)},{f(y1)} A{r},{r} 0 1 1 {f(x0)},{f(y0)}" fill="none" '
            f'stroke="{c}" stroke-width="{width}" stroke-linecap="round"/>')
    # Arrow head at the end (x0, y0), pointing along the turn.
    tx, ty = -math.sin(a0), math.cos(a0)          # tangent, clockwise
    nx, ny = math.cos(a0), math.sin(a0)           # outward normal
    head = [(x0 + nx * 5.2, y0 + ny * 5.2), (x0 - nx * 5.2, y0 - ny * 5.2),
            (x0 + tx * 6.5, y0 + ty * 6.5)]
    return body + poly(head, c)


def icon_refresh(p):
    return arrow_ring(p['green'])


def icon_refresh_all(p):
    lines = ''.join(rect(11, y, 10, 2, p['blue_dark'], 'rx="1"') for y in (11.5, 15, 18.5))
    return arrow_ring(p['green'], r=11, width=3.6) + lines


def trash(p, x=0.0, y=0.0, k=1.0):
    g = f'<g transform="translate({f(x)},{f(y)}) scale({f(k)})">'
    g += (f'<path d="M8.5,10 H23.5 L22,28 Q21.8,29.5 20.3,29.5 H11.7 Q10.2,29.5 10,28 z" '
          f'fill="{p["red"]}" stroke="{p["red_dark"]}" stroke-width="1.2" stroke-linejoin="round"/>')
    g += (f'<path d="M12.6,13.5 L13.1,26 M16,13.5 V26 M19.4,13.5 L18.9,26" stroke="{p["paper"]}" '
          'stroke-width="1.5" stroke-linecap="round" stroke-opacity="0.85"/>')
    g += (f'<rect x="6.5" y="6.5" width="19" height="3.4" rx="1.2" fill="{p["red_dark"]}"/>'
          f'<path d="M13,6.5 V4.6 Q13,3.5 14.1,3.5 H17.9 Q19,3.5 19,4.6 V6.5" fill="none" '
          f'stroke="{p["red_dark"]}" stroke-width="1.4"/>')
    return g + '</g>'


def icon_delete(p):
    return trash(p)


def icon_delete_all(p):
    # Two bins, one behind the other.
    back = trash(dict(p, red=p['red_dark'], red_dark=p['red_dark']), x=-4.5, y=1.5, k=0.82)
    return back + trash(p, x=7, y=5, k=0.8)


def icon_view(p):
    out = (f'<circle cx="14" cy="14" r="10.5" fill="{p["light"]}" stroke="{p["blue"]}" stroke-width="2"/>'
           f'<g fill="none" stroke="{p["blue"]}" stroke-width="1.3">'
           '<ellipse cx="14" cy="14" rx="4.5" ry="10.5"/><line x1="3.5" y1="14" x2="24.5" y2="14"/>'
           '<path d="M5.2,8.5 Q14,11 22.8,8.5 M5.2,19.5 Q14,17 22.8,19.5"/></g>')
    # A pointer on the globe: the page opens in the browser.
    out += (f'<path d="M18,17 L18,30 L21.2,26.8 L23.6,31.5 L26,30.3 L23.6,25.7 L28,25.5 z" '
            f'fill="{p["paper"]}" stroke="{p["line"]}" stroke-width="1.2" stroke-linejoin="round"/>')
    return out


def round_badge(p, key, inner):
    return (f'<circle cx="16" cy="16" r="14" fill="{p[key]}" stroke="{p[key + "_dark"]}" stroke-width="1.5"/>'
            '<ellipse cx="16" cy="9.5" rx="9" ry="5" fill="#ffffff" fill-opacity="0.25"/>' + inner)


def icon_validate(p):
    return round_badge(p, 'green',
                       '<path d="M9,16.5 L14,21.5 L23.5,11" fill="none" stroke="#ffffff" '
                       'stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_cancel(p):
    return round_badge(p, 'red',
                       '<path d="M10.5,10.5 L21.5,21.5 M21.5,10.5 L10.5,21.5" fill="none" '
                       'stroke="#ffffff" stroke-width="3.6" stroke-linecap="round"/>')


def icon_add(p):
    return round_badge(p, 'green',
                       '<path d="M16,8.5 V23.5 M8.5,16 H23.5" fill="none" stroke="#ffffff" '
                       'stroke-width="4" stroke-linecap="round"/>')


def icon_save(p):
    # A speech bubble with a pencil: keep the comment.
    out = (f'<path d="M4,5.5 Q4,3.5 6,3.5 H26 Q28,3.5 28,5.5 V19 Q28,21 26,21 H13 L7,27 V21 H6 '
           f'Q4,21 4,19 z" fill="{p["paper"]}" stroke="{p["blue"]}" stroke-width="1.8" stroke-linejoin="round"/>'
           f'<path d="M8.5,9 H23.5 M8.5,12.5 H19 M8.5,16 H15" stroke="{p["line"]}" stroke-width="1.5" '
           'stroke-linecap="round" stroke-opacity="0.7"/>')
    out += (f'<g transform="rotate(45 23 22)">'
            f'<rect x="20.5" y="12" width="5" height="13" fill="{p["gold"]}" stroke="{p["line"]}" stroke-width="0.9"/>'
            f'<rect x="20.5" y="10" width="5" height="2.5" fill="{p["red"]}" stroke="{p["line"]}" stroke-width="0.9"/>'
            f'<path d="M20.5,25 L23,30 L25.5,25 z" fill="#f8d9a0" stroke="{p["line"]}" stroke-width="0.9" stroke-linejoin="round"/>'
            f'<path d="M22.3,28.6 L23,30 L23.7,28.6 z" fill="{p["line"]}"/></g>')
    return out


BUTTONS = {  # name: (drawing, normal and disabled size, hover size)
    'refresh': (icon_refresh, 32, 34),
    'delete': (icon_delete, 32, 34),
    'view': (icon_view, 32, 33),
    'refresh_all': (icon_refresh_all, 32, 34),
    'delete_all': (icon_delete_all, 32, 34),
    'validate': (icon_validate, 29, 32),
    'cancel': (icon_cancel, 29, 32),
    'add': (icon_add, 29, 30),
    'save': (icon_save, 32, 34),
}


def scaled(size, body, margin=0.0):
    k = (size - 2 * margin) / 32
    return f'<g transform="translate({f(margin)},{f(margin)}) scale({f(k)})">{body}</g>'


for name, (draw, size, hover) in BUTTONS.items():
    picture('button_' + name, size, size, scaled(size, draw(NORMAL)))
    lit = (f'<rect x="0.5" y="0.5" width="{hover - 1}" height="{hover - 1}" rx="4" '
           'fill="#ffffff" fill-opacity="0.7" stroke="#74a4e8" stroke-width="1"/>')
    picture('button_' + name + '_hover', hover, hover, lit + scaled(hover, draw(HOVER), 0.5))
    picture('button_' + name + '_disabled', size, size,
            f'<g opacity="0.8">{scaled(size, draw(DISABLED))}</g>')


# ------------------------------------------------------------ default auction picture
def auction_default():
    w, h = 220, 185
    out = ['<defs>'
           '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#a5d8ff"/><stop offset="1" stop-color="#e7f5ff"/></linearGradient>'
           '<linearGradient id="box" x1="0" y1="0" x2="1" y2="1">'
           '<stop offset="0" stop-color="#e3b778"/><stop offset="1" stop-color="#c98f45"/></linearGradient>'
           '<radialGradient id="fade" cx="110" cy="92.5" r="125" gradientUnits="userSpaceOnUse">'
           '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0"/>'
           '<stop offset="0.92" stop-color="#ffffff" stop-opacity="1"/></radialGradient>'
           '</defs>']
    out.append(rect(0, 0, w, h, 'url(#sky)'))
    out.append('<circle cx="170" cy="45" r="16" fill="#ffe066"/>')
    out.append('<path d="M0,130 Q55,95 110,122 T220,112 V185 H0 z" fill="#8ce99a"/>')
    out.append('<path d="M0,150 Q70,125 140,146 T220,140 V185 H0 z" fill="#69db7c"/>')
    # A parcel with its string and tag: something to bid on.
    out.append('<path d="M70,92 L110,78 L150,92 L110,106 z" fill="#f0c987" stroke="#a0662a" stroke-width="1.2"/>')
    out.append('<path d="M70,92 L110,106 V150 L70,136 z" fill="url(#box)" stroke="#a0662a" stroke-width="1.2"/>')
    out.append('<path d="M150,92 L110,106 V150 L150,136 z" fill="#b97d36" stroke="#a0662a" stroke-width="1.2"/>')
    out.append('<path d="M90,85 L130,99 V143 M130,85 L90,99 V143" fill="none" stroke="#c92a2a" stroke-width="3.5"/>')
    out.append('<path d="M110,92 Q98,76 92,82 Q90,90 110,92 Q122,76 128,82 Q130,90 110,92" '
               'fill="#fa5252" stroke="#c92a2a" stroke-width="1.5"/>')
    out.append('<path d="M150,112 L168,106 L176,114 L172,128 L154,134 z" fill="#fff9db" stroke="#a0662a" stroke-width="1.2"/>')
    out.append('<circle cx="168" cy="113" r="2" fill="#a0662a"/>')
    out.append('<path d="M150,118 Q140,120 136,114" fill="none" stroke="#a0662a" stroke-width="1"/>')
    out.append(rect(0, 0, w, h, 'url(#fade)'))
    return ''.join(out)


picture('auction_default', 220, 185, auction_default())


# --------------------------------------------------------------------------- tabs
def tab(w, h, selected):
    if selected:
        fill, stroke = 'url(#sel)', '#7a9cd3'
        grad = ('<linearGradient id="sel" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d8e4f8"/></linearGradient>')
    else:
        fill, stroke = 'url(#uns)', '#9fb2d0'
        grad = ('<linearGradient id="uns" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="#c9d6ec"/><stop offset="1" stop-color="#b3c4e0"/></linearGradient>')
    top = 0.5 if selected else 2.5
    body = (f'<defs>{grad}</defs>'
            f'<path d="M0.5,{h} V{top + 5} Q0.5,{top} 5.5,{top} H{w - 5.5} Q{w - 0.5},{top} {w - 0.5},{top + 5} V{h}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="1"/>')
    if selected:
        body += f'<path d="M1.5,{top + 0.5} M4,{top + 0.7} H{w - 4}" stroke="#f59f00" stroke-width="2" stroke-linecap="round"/>'
    else:
        body += f'<line x1="0" y1="{h - 0.5}" x2="{w}" y2="{h - 0.5}" stroke="#7a9cd3" stroke-width="1"/>'
    return body


picture('tab_action_selected', 164, 24, tab(164, 24, True))
picture('tab_action_unselected', 164, 24, tab(164, 24, False))
picture('tab_list_selected', 396, 24, tab(396, 24, True))
picture('tab_list_unselected', 396, 24, tab(396, 24, False))


# ------------------------------------------------------------------ update picture
def update(lit):
    c, d = ('#f76707', '#c23d00') if lit else ('#ffc078', '#e8590c')
    glow = '<circle cx="16" cy="16" r="15.5" fill="#ffd8a8" fill-opacity="0.8"/>' if lit else ''
    return (glow + f'<circle cx="16" cy="16" r="12.5" fill="{c}" stroke="{d}" stroke-width="1.5"/>'
            '<path d="M16,8 V19 M10.5,14.5 L16,20 L21.5,14.5" fill="none" stroke="#ffffff" '
            'stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round"/>'
            + rect(10, 22, 12, 2.6, '#ffffff', 'rx="1.3"'))


picture('update_on', 32, 32, update(True))
picture('update_off', 32, 32, update(False))


# ------------------------------------------------------------------ start-up window
def slider(to_left):
    w, h = 72, 13
    a, b = ('0', '1') if not to_left else ('1', '0')
    body = (f'<defs><linearGradient id="g" x1="{a}" y1="0" x2="{b}" y2="0">'
            '<stop offset="0" stop-color="#4dabf7" stop-opacity="0.15"/>'
            '<stop offset="1" stop-color="#1c5fb8"/></linearGradient></defs>'
            f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6" fill="url(#g)"/>')
    for i in range(3):
        x = w - 14 - i * 7 if not to_left else 14 + i * 7
        d = 3 if not to_left else -3
        body += (f'<path d="M{x - d},3 L{x + d},6.5 L{x - d},10" fill="none" stroke="#ffffff" '
                 'stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>')
    return body


def close_button(size, hover, border='#1f3a66'):
    k = size / 16
    fill, cross, ring = ('#e03131', '#ffffff', '#a51d1d') if hover else ('#ffffff', border, border)
    return (f'<g transform="scale({f(k)})"><circle cx="8" cy="8" r="7.3" fill="{fill}" '
            f'fill-opacity="{1 if hover else 0.75}" stroke="{ring}" stroke-width="1"/>'
            f'<path d="M5.3,5.3 L10.7,10.7 M10.7,5.3 L5.3,10.7" stroke="{cross}" stroke-width="1.8" '
            'stroke-linecap="round"/></g>')


def logo(x, y, s):
    """The program's mark: a clock face with an auction gavel; s is its size."""
    k = s / 64
    return (f'<g transform="translate({f(x)},{f(y)}) scale({f(k)})">'
            '<circle cx="32" cy="32" r="30" fill="#1c7ed6" stroke="#0b4f9c" stroke-width="2.5"/>'
            '<circle cx="32" cy="32" r="21" fill="#ffffff"/>'
            '<path d="M32,30 V15 M32,30 L21,24" fill="none" stroke="#1f3a66" stroke-width="5" '
            'stroke-linecap="round"/>'
            '<g transform="translate(43,41) rotate(-45)">'
            '<rect x="-2.8" y="4" width="5.6" height="20" rx="2.4" fill="#c06a1f" stroke="#6b3a0f" stroke-width="1.5"/>'
            '<rect x="-11" y="-5.5" width="22" height="11" rx="3" fill="#f59f00" stroke="#8a5300" stroke-width="2"/>'
            '<rect x="-11" y="-5.5" width="4" height="11" rx="1.5" fill="#e67700"/>'
            '<rect x="7" y="-5.5" width="4" height="11" rx="1.5" fill="#e67700"/>'
            '</g></g>')


def window_background(w, h, band):
    """A light window with a soft top band where the window writes its title."""
    return ('<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#eef4fd"/><stop offset="1" stop-color="#d8e4f8"/></linearGradient>'
            '<linearGradient id="band" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#c5d8f5"/><stop offset="1" stop-color="#eef4fd"/></linearGradient></defs>'
            + rect(0, 0, w, h, 'url(#bg)')
            + (rect(0, 0, w, band, 'url(#band)') + rect(0, band - 1, w, 1.5, '#5b7fb8') if band else '')
            + f'<path d="M0,{h} Q{w * 0.4},{h - 22} {w},{h - 8} V{h} z" fill="#c5d6f2"/>'
            + f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="none" stroke="#5b7fb8"/>')


picture('startup_slider_right', 72, 13, slider(False))
picture('startup_slider_left', 72, 13, slider(True))
picture('startup_close', 16, 16, close_button(16, False))
picture('startup_close_hover', 16, 16, close_button(16, True))
picture('startup_background', 345, 216, window_background(345, 216, 44) + logo(285, 8, 28))


# ------------------------------------------------------------------ notification pop-up
def popup_arrow(to_left, state):
    colours = {'normal': ('#1c7ed6', '#ffffff', '#1864ab'), 'hover': ('#4dabf7', '#ffffff', '#1c7ed6'),
               'disabled': ('#dee2e6', '#adb5bd', '#ced4da')}
    fill, ink, ring = colours[state]
    k = 17 / 16
    pts_ = [(10, 4.5), (5.5, 8), (10, 11.5)] if to_left else [(6, 4.5), (10.5, 8), (6, 11.5)]
    return (f'<g transform="scale({f(k)})"><circle cx="8" cy="8" r="7.3" fill="{fill}" stroke="{ring}" stroke-width="1"/>'
            f'<polyline points="{pts(pts_)}" fill="none" stroke="{ink}" stroke-width="2" '
            'stroke-linecap="round" stroke-linejoin="round"/></g>')


picture('popup_close', 17, 17, close_button(17, False))
picture('popup_close_hover', 17, 17, close_button(17, True))
for side, left in (('previous', True), ('next', False)):
    picture(f'popup_{side}', 17, 17, popup_arrow(left, 'normal'))
    picture(f'popup_{side}_hover', 17, 17, popup_arrow(left, 'hover'))
    picture(f'popup_{side}_disabled', 17, 17, popup_arrow(left, 'disabled'))
picture('popup_no_picture', 120, 96,
        '<rect x="1" y="1" width="118" height="94" rx="6" fill="#f1f5fb" stroke="#a9b8d3" stroke-width="2"/>'
        '<path d="M30,30 H90 Q94,30 94,34 V70 Q94,74 90,74 H30 Q26,74 26,70 V34 Q26,30 30,30 z" fill="#dde6f4" stroke="#8ea2c5" stroke-width="2"/>'
        '<circle cx="45" cy="45" r="6" fill="#8ea2c5"/>'
        '<path d="M28,72 L50,52 L62,62 L74,50 L92,72 z" fill="#8ea2c5"/>'
        '<line x1="20" y1="82" x2="100" y2="18" stroke="#c0ccdf" stroke-width="3" stroke-linecap="round"/>')
picture('popup_background', 352, 163, window_background(352, 163, 0))


# ------------------------------------------------------------------ other pictures
picture('busy_background', 601, 95, window_background(601, 95, 0) + logo(556, 8, 36))
picture('settings', 32, 32,
        poly(star(16, 16, 14, 8, 0.78, -90 + 22.5 / 2), '#5c7cfa', 'stroke="#364fc7" stroke-width="1.2" stroke-linejoin="round"')
        + '<circle cx="16" cy="16" r="5" fill="#ffffff" stroke="#364fc7" stroke-width="1.2"/>')
picture('maker_site', 120, 32,
        '<rect x="0.5" y="0.5" width="119" height="31" rx="6" fill="#ffffff" stroke="#7a9cd3"/>'
        + logo(4, 4, 24)
        # An address bar with a globe: the maker's web site.
        + '<rect x="33.5" y="9.5" width="81" height="13" rx="6.5" fill="#eef4fd" stroke="#7a9cd3"/>'
        '<g fill="none" stroke="#1c7ed6" stroke-width="0.9"><circle cx="41" cy="16" r="4.2"/>'
        '<ellipse cx="41" cy="16" rx="1.8" ry="4.2"/><line x1="36.8" y1="16" x2="45.2" y2="16"/></g>'
        '<path d="M50,16 H84 M88,16 H106" stroke="#5b7fb8" stroke-width="2" stroke-linecap="round"/>')
picture('rating_bar', 126, 19,
        '<defs><linearGradient id="bar" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#69db7c"/><stop offset="0.45" stop-color="#2f9e44"/>'
        '<stop offset="1" stop-color="#237032"/></linearGradient></defs>'
        + rect(0, 0, 126, 19, 'url(#bar)')
        + rect(0, 1, 126, 4, '#ffffff', 'fill-opacity="0.3"'))
picture('notice_close_box', 21, 21,
        '<rect x="0.5" y="0.5" width="20" height="20" rx="3" fill="#e03131" stroke="#a51d1d"/>'
        '<path d="M6.5,6.5 L14.5,14.5 M14.5,6.5 L6.5,14.5" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round"/>')
picture('notice_tray', 48, 48,
        '<rect x="2" y="30" width="44" height="14" rx="3" fill="#343a40"/>'
        + logo(27, 32, 10)
        + '<circle cx="20" cy="37" r="3" fill="#868e96"/><circle cx="12" cy="37" r="3" fill="#868e96"/>'
        '<path d="M26,4 H44 Q46,4 46,6 V18 Q46,20 44,20 H38 L32,26 L33,20 H26 Q24,20 24,18 V6 Q24,4 26,4 z" fill="#ffffff" stroke="#1f3a66" stroke-width="1.2"/>'
        '<path d="M28,9 H42 M28,12.5 H40 M28,16 H36" stroke="#1f3a66" stroke-width="1.3" stroke-linecap="round"/>')
picture('app_icon', 64, 64, logo(0, 0, 64))
picture('tray_icon', 64, 64, logo(0, 0, 64))


def write_all():
    for old in os.listdir(HERE):
        if old.endswith('.svg'):
            os.remove(os.path.join(HERE, old))
    for name, (w, h, body) in sorted(PICTURES.items()):
        with open(os.path.join(HERE, name + '.svg'), 'w', encoding='utf-8') as out:
            out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                      f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')
    with open(os.path.join(HERE, '..', 'pictures.qrc'), 'w', encoding='utf-8') as qrc:
        qrc.write('<RCC>\n  <qresource prefix="/">\n')
        for name in sorted(PICTURES):
            qrc.write(f'    <file>pictures/{name}.svg</file>\n')
        qrc.write('  </qresource>\n</RCC>\n')


if __name__ == '__main__':
    write_all()
