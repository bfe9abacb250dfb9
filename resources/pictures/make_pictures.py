#!/usr/bin/env python3
"""Writes every picture of the windows as an SVG file next to this script, and the
resource list resources/pictures.qrc. Run it again after changing a drawing:
    python3 resources/pictures/make_pictures.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = {}  # file name -> (width, height, body)


def picture(name, w, h, body):
    PICTURES[name] = (w, h, body)


def placeholder(name, w, h, colour):
    label = name.split('_')[-1][:3]
    picture(name, w, h,
            f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="3" fill="{colour}" stroke="#334"/>'
            f'<text x="{w/2}" y="{h/2+3}" font-size="8" text-anchor="middle" font-family="sans-serif">{label}</text>')


FLAGS = ['france', 'germany', 'australia', 'austria', 'belgium', 'canada', 'spain', 'usa',
         'ireland', 'italy', 'netherlands', 'uk', 'switzerland', 'none']
for f in FLAGS:
    placeholder('flag_' + f, 32, 24, '#ddd')
for f in ['crying', 'grimacing', 'cross', 'frowning', 'neutral', 'smiling', 'laughing', 'heart_eyes']:
    placeholder('face_' + f, 32, 32, '#fd3')
placeholder('badge_powerseller', 32, 32, '#48c')
SIZES = {'refresh': (32, 34), 'delete': (32, 34), 'view': (32, 33), 'refresh_all': (32, 34),
         'delete_all': (32, 34), 'validate': (29, 32), 'cancel': (29, 32), 'add': (29, 30),
         'save': (32, 34)}
for b, (n, hv) in SIZES.items():
    placeholder('button_' + b, n, n, '#9c6')
    placeholder('button_' + b + '_hover', hv, hv, '#bf8')
    placeholder('button_' + b + '_disabled', n, n, '#bbb')
placeholder('auction_default', 220, 185, '#eee')
placeholder('tab_action_selected', 164, 24, '#fff')
placeholder('tab_action_unselected', 164, 24, '#ccd')
placeholder('tab_list_selected', 396, 24, '#fff')
placeholder('tab_list_unselected', 396, 24, '#ccd')
placeholder('update_on', 32, 32, '#f80')
placeholder('update_off', 32, 32, '#fc8')
for n in ['startup_slider_right', 'startup_slider_left']:
    placeholder(n, 72, 13, '#48c')
placeholder('startup_close', 16, 16, '#c44')
placeholder('startup_close_hover', 16, 16, '#f66')
placeholder('startup_background', 345, 217, '#d8e4f8')
for n in ['close', 'previous', 'next']:
    placeholder('popup_' + n, 16, 16, '#48c')
    placeholder('popup_' + n + '_hover', 16, 16, '#6ae')
for n in ['previous', 'next']:
    placeholder('popup_' + n + '_disabled', 16, 16, '#bbb')
placeholder('popup_no_picture', 120, 100, '#eee')
placeholder('popup_background', 354, 166, '#d8e4f8')
placeholder('busy_background', 601, 95, '#d8e4f8')
placeholder('settings', 32, 32, '#99a')
placeholder('maker_site', 120, 32, '#48c')
placeholder('rating_bar', 126, 19, '#4a4')
placeholder('notice_close_box', 21, 21, '#c44')
placeholder('notice_tray', 48, 48, '#48c')
placeholder('app_icon', 64, 64, '#48c')
placeholder('tray_icon', 64, 64, '#48c')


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
