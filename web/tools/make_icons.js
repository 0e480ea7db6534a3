// Writes the home-screen icons (PNG) from the pixel grid below, so the icon is a readable text
// file like the game's sprites. Usage: node make_icons.js OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const PALETTE = {'.': [20, 16, 30], 'y': [242, 178, 51], 'o': [214, 106, 40], 'g': [86, 170, 76],
                 'd': [48, 102, 56], 'w': [232, 228, 240], 'k': [10, 8, 16]};
// A runner leaping over a tile, on the game's night background. The border stays background
// colour so that maskable crops keep the figure whole.
const GRID = [
  '................',
  '................',
  '................',
  '.........yy.....',
  '........yyyy....',
  '........ywky....',
  '.........yy.....',
  '.......oyyyyo...',
  '......o.yyyy.o..',
  '........yyyy....',
  '.......yy..yy...',
  '......yy....yy..',
  '................',
  '...gggggggggg...',
  '...dddddddddd...',
  '................',
];

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size) {
  const cell = size / GRID.length;
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3);
    const line = GRID[Math.floor(y / cell)];
    for (let x = 0; x < size; x++) {
      const colour = PALETTE[line[Math.floor(x / cell)]];
      row.set(colour, 1 + x * 3);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), {level: 9})),
                        chunk('IEND', Buffer.alloc(0))]);
}

const out = process.argv[2];
if (!out) {
  console.error('usage: node make_icons.js OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
for (const size of [192, 512]) fs.writeFileSync(path.join(out, `icon-${size}.png`), png(size));
