#!/bin/bash
# Remakes the picture-variant corpus in tests/fixtures/pictures: small BMP, JPEG and GIF files in the
# layouts users' tools write, each beside the pixels ImageMagick decodes from it ("NAME.expected.png";
# a GIF's frames as a viewer shows them, "NAME.N.expected.png"). Layouts ImageMagick does not write
# (RLE4, 32-bit without alpha, rows top first, an Exif orientation) are derived from its files by the
# Python below.
# Needs ImageMagick (Debian: imagemagick) and python3; the tests need neither.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A 16 x 8 pattern with no symmetry, so that any flip, turn or row order shows.
convert -size 16x8 gradient:red-blue \( -size 8x16 gradient:yellow-black -rotate 90 \) \
  -compose blend -define compose:args=50 -composite -fill lime -draw 'point 0,0' -fill white \
  -draw 'rectangle 1,0 2,1' -alpha off -depth 8 PNG24:src.png

convert src.png -colors 2 -type palette -compress none BMP3:bmp1.bmp
convert src.png -colors 16 -type palette -compress none BMP3:bmp4.bmp
convert src.png -colors 100 -type palette -compress none BMP3:bmp8.bmp
convert src.png -colors 100 -type palette -compress RLE BMP3:bmp8rle.bmp
convert src.png -type truecolor -define bmp:subtype=RGB565 BMP:bmp16_565.bmp
convert src.png -type truecolor -define bmp:subtype=RGB555 BMP:bmp16_555.bmp
convert src.png -type truecolor BMP3:bmp24.bmp
convert src.png -alpha set -channel A -fx '(i+1)/16' +channel BMP:bmp32alpha.bmp
convert src.png -type truecolor BMP2:bmp24os2.bmp
convert src.png -colors 16 -type palette BMP2:bmp4os2.bmp

python3 - <<'PY'
import struct
def rd(name):
    return bytearray(open(name, 'rb').read())
def wr(name, d):
    struct.pack_into('<I', d, 2, len(d))
    open(name, 'wb').write(bytes(d))

# 24-bit rows bottom first -> the same picture with rows top first (negative height).
d = rd('bmp24.bmp'); off = struct.unpack_from('<I', d, 10)[0]
w, h = struct.unpack_from('<ii', d, 18); row = (w * 3 + 3) // 4 * 4
rows = [d[off + i * row: off + (i + 1) * row] for i in range(h)]
struct.pack_into('<i', d, 22, -h)
wr('bmp24topdown.bmp', d[:off] + b''.join(reversed(rows)))

# 24-bit -> 32-bit without alpha (BI_RGB, the fourth byte unused and zero).
out = bytearray()
for r in rows:
    for x in range(w):
        out += r[x * 3: x * 3 + 3] + b'\0'
d2 = d[:off]; struct.pack_into('<i', d2, 22, h); struct.pack_into('<HI', d2, 28, 32, 0); struct.pack_into('<I', d2, 34, len(out))
wr('bmp32.bmp', d2 + out)

# 4-bit palette -> RLE4: even rows in encoded runs, odd rows in absolute mode.
d = rd('bmp4.bmp'); off = struct.unpack_from('<I', d, 10)[0]
w, h = struct.unpack_from('<ii', d, 18); row = (w * 4 + 31) // 32 * 4
out = bytearray()
for y in range(h):
    r = d[off + y * row: off + (y + 1) * row]
    px = [(r[x // 2] >> (4 if x % 2 == 0 else 0)) & 15 for x in range(w)]
    if y % 2 == 0:
        x = 0
        while x < w:
            n = 1
            while x + n < w and px[x + n] == px[x] and n < 255:
                n += 1
            out += bytes([n, px[x] << 4 | px[x]]); x += n
    else:
        nib = px + [0] * (len(px) % 2)
        data = bytes(nib[i] << 4 | nib[i + 1] for i in range(0, len(nib), 2))
        if len(data) % 2: data += b'\0'
        out += bytes([0, w]) + data
    out += b'\0\0'
out[-2:] = b'\0\1'
d2 = d[:off]; struct.pack_into('<I', d2, 30, 2); struct.pack_into('<I', d2, 34, len(out))
wr('bmp4rle.bmp', d2 + out)
PY

convert src.png -quality 92 -sampling-factor 1x1 jpeg_baseline.jpg
convert src.png -quality 92 -interlace Plane jpeg_progressive.jpg
convert src.png -quality 92 -colorspace Gray jpeg_grey.jpg
convert src.png -quality 92 -colorspace CMYK jpeg_cmyk.jpg

# Phone pictures: the pixels as the sensor read them plus an Exif orientation. The stored pixels are
# the upright picture turned back, so every file shows src.png once turned upright.
undo=( "" "" "-flop" "-rotate 180" "-flip" "-transpose" "-rotate 90" "-transverse" "-rotate 270" )
for o in 2 3 4 5 6 7 8; do
  # shellcheck disable=SC2086  # the transformation is options
  convert src.png ${undo[$o]} -quality 92 -sampling-factor 1x1 raw.jpg
  python3 - "$o" <<'PY'
import struct, sys
o = int(sys.argv[1])
d = open('raw.jpg', 'rb').read()
# A little-endian TIFF block holding one entry: Orientation (0x0112), SHORT, 1 value.
tiff = b'II*\0' + struct.pack('<I', 8) + struct.pack('<H', 1) + struct.pack('<HHIHH', 0x0112, 3, 1, o, 0) + struct.pack('<I', 0)
app1 = b'Exif\0\0' + tiff
open('jpeg_exif%d.jpg' % o, 'wb').write(d[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + d[2:])
if o == 6:  # many cameras write the block big-endian
    tiff = b'MM\0*' + struct.pack('>I', 8) + struct.pack('>H', 1) + struct.pack('>HHIHH', 0x0112, 3, 1, o, 0) + struct.pack('>I', 0)
    app1 = b'Exif\0\0' + tiff
    open('jpeg_exif6_bigendian.jpg', 'wb').write(d[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + d[2:])
PY
done

rm raw.jpg
for f in *.bmp *.jpg; do
  # ImageMagick reads a 32-bit BI_RGB file's unused byte, and some RLE8 files, as alpha: only the
  # file with an alpha mask has any.
  opts=(-alpha off)
  case $f in jpeg_exif*) opts=(-auto-orient) ;; bmp32alpha.bmp) opts=() ;; esac
  fmt=PNG24; [ "$f" = bmp32alpha.bmp ] && fmt=PNG32
  convert "$f" "${opts[@]}" -strip -define png:exclude-chunks=date,time -depth 8 "$fmt:${f%.*}.expected.png"
done

# GIF: four full-screen frames, each with its own local colour table, one disposal method apiece,
# the second frame with a transparent colour; and the same interlaced.
convert src.png -colors 8 f0.png
convert src.png -flop -colors 8 f1.png
convert src.png -negate -colors 8 -fill red -draw 'rectangle 4,2 9,5' -transparent red f2.png
convert src.png -flip -colors 8 f3.png
convert -dispose None f0.png -dispose Background f1.png -dispose Previous f2.png -dispose Undefined f3.png \
  -set delay 10 gif_disposal.gif
convert gif_disposal.gif -interlace GIF gif_interlaced.gif
# Frames smaller than the screen at their own places, over what the frames before them left: a
# full-screen first frame kept, one with a transparent colour given back to the background, one put
# back as it was before it, one kept; and the same interlaced. Every file begins with a full-screen
# frame: where no frame has painted, ImageMagick's composed frames are not always transparent as a
# viewer's are (the decoder's own tests hold that case).
convert src.png -colors 8 s0.png
convert -size 6x4 xc:yellow -fill green -draw 'point 0,0' -fill red -draw 'rectangle 2,1 3,2' -transparent red s1.png
convert -size 5x3 gradient:white-purple -colors 4 s2.png
convert -size 4x4 xc:cyan -fill black -draw 'point 3,3' s3.png
convert -dispose None s0.png -dispose Background \( s1.png -repage +3+2 \) -dispose Previous \( s2.png -repage +8+4 \) \
  -dispose None \( s3.png -repage +1+1 \) -set delay 10 -repage 16x8 gif_offsets.gif
convert gif_offsets.gif -interlace GIF gif_offsets_interlaced.gif
# The reference frames are those a viewer shows: each composed over the frames before it.
for f in gif_*.gif; do
  convert "$f" -coalesce -strip -define png:exclude-chunks=date,time -depth 8 +adjoin PNG32:"${f%.*}.%d.expected.png"
done

rm -f "$out"/*.bmp "$out"/*.jpg "$out"/*.gif "$out"/*.expected.png
cp ./*.bmp ./*.jpg ./*.gif ./*.expected.png "$out"/
